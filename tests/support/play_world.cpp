/*
 * Wires up a playable world on the global form: a recording canvas, an engine, a level with the
 * real object factory and the global particle manager. The canvas is shared by the form, the
 * engine and the particle manager, so one list holds what they all draw.
 */
#include "tests/support/play_world.h"

#include "engine/particle_manager.h"
#include "engine/sprite_engine.h"
#include "levels/game_level.h"
#include "objects/object_factory.h"
#include "platform/random.h"
#include "shell/form1.h"
#include "shell/globals.h"

TPlayWorld::TPlayWorld() {
  ResetGameRandom();
  ResetParticleRandom();
  Form1->MyCanvas = &Canvas;
  Engine = new TSpriteEngine();
  Engine->Images = &Form1->Images;
  Engine->Canvas = &Canvas;
  Form1->SpriteEngine = Engine;
  Level = new TGameLevel(Engine);
  Level->Factory = &GameObjectFactory();
  Form1->GameLevel = Level;
  ParticleManager = new TXParticleManager();
  ParticleManager->Canvas = &Canvas;
  FrameTime = 1.0f / 70.0f;
}

TPlayWorld::~TPlayWorld() {
  Form1->GameLevel = nullptr;
  delete Level;
  delete Engine;
  delete ParticleManager;
  ParticleManager = nullptr;
}

void TPlayWorld::Image(const std::string& name, int w, int h, int patterns) {
  Form1->Images.Add(MakeTestImage(name, w, h, patterns));
}

void TPlayWorld::Effect(const std::string& name) {
  TParticleSettings s = ZeroParticleSettings();
  s.EmitRate = 10;
  s.Duration = 0.5f;
  // Equal bounds leave no spread in a particle's lifetime.
  s.LifeMin = s.LifeMax = 0.5f;
  ParticleManager->AddDefinition(s, name);
}

void TPlayWorld::Frames(int n, float dt) {
  // Only Move runs here; FreeDead is not called between the steps.
  for (int i = 0; i < n; ++i) Engine->Move(dt);
}
