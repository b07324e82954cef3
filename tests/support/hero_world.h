#pragma once
// The object world with the hero's pictures (90 x 140, the stand-in counts) and the default key
// bindings: right, left, up, down, jump, fire.
#include <memory>

#include "objects/actor.h"
#include "tests/support/object_world.h"

class THeroWorld {
 public:
  THeroWorld();
  // A hero at the screen point, held in Form1->Hero.
  TActor* Hero(double x = 300, double y = 300);
  void Hold(int binding, bool down = true);
  std::unique_ptr<TObjectWorld> W;
};

inline constexpr int kHeroW = 90, kHeroH = 140;
