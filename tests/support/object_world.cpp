/*
 * Builds a sprite engine and a level by hand and hangs them on the global form, where object code
 * looks for them. A test adds images and map objects, then steps the world with Frame.
 */
#include "tests/support/object_world.h"

#include "platform/random.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/recording_canvas.h"

TObjectWorld::TObjectWorld() {
  ResetGameRandom();
  Engine = new TSpriteEngine();
  Engine->Images = &Form1->Images;
  Form1->SpriteEngine = Engine;
  Level = new TGameLevel(Engine);
  // An empty loader, so a level that starts it loads no pictures.
  Level->StartPictureLoader = [](const std::string&) {};
  Form1->GameLevel = Level;
  Form1->DifficultyFactor = 1.0;
  Form1->WeaponDamage = 20;
  Form1->ContactDamage = 35;
  FrameTime = 1.0f / 75;
}

TObjectWorld::~TObjectWorld() {
  // The form lets go of both before they are deleted, and the level goes before the engine it was
  // built on.
  Form1->GameLevel = nullptr;
  Form1->SpriteEngine = nullptr;
  delete Level;
  delete Engine;
}

void TObjectWorld::AddImage(const std::string& name, int patternW, int patternH, int patternCount) {
  Form1->Images.Add(MakeTestImage(name, patternW, patternH, patternCount));
}

int32_t TObjectWorld::AddObject(const TObjectInfo& object) {
  Level->MapLoader.Objects.push_back(object);
  // Created runs parallel to Objects, so both grow together and one index serves both.
  Level->MapLoader.Created.push_back(0);
  return Level->MapLoader.ObjectCount() - 1;
}

void TObjectWorld::Frame() {
  Engine->Move(FrameTime);
  Engine->FreeDead();
}
