#pragma once
// A small game world for object tests: the form, a sprite engine on the form's image list, a
// level whose map objects a test appends, and pictures that carry only their pattern sizes.
#include <string>

#include "engine/sprite_engine.h"
#include "levels/game_level.h"
#include "levels/map_loader.h"
#include "tests/support/form_scope.h"

class TObjectWorld {
 public:
  // Fresh globals and game generator, FrameTime 1/75 s, difficulty factor 1.
  TObjectWorld();
  ~TObjectWorld();
  TObjectWorld(const TObjectWorld&) = delete;
  TObjectWorld& operator=(const TObjectWorld&) = delete;

  void AddImage(const std::string& name, int patternW, int patternH, int patternCount = 1);
  // Appends the map object and answers its index.
  int32_t AddObject(const TObjectInfo& object);
  // One frame of the engine: move at FrameTime, then free the dead.
  void Frame();

  TFormScope Scope;
  TSpriteEngine* Engine = nullptr;
  TGameLevel* Level = nullptr;
};
