#pragma once
// The hero's shots. Minimal version until the projectiles' issue: a shot flies straight at twice
// its speed in pixels per tick, hits nothing and dies once it leaves the screen.
#include <cstdint>

#include "engine/sprite_engine.h"

class TPlayerBullet : public TSprite {
 public:
  // x, y on the screen; heading in degrees (0 right, 90 down); kind 0 red fire, 3 blue fire.
  TPlayerBullet(TSpriteEngine* engine, int32_t kind, double x, double y, double z, double heading,
                double speed);
  int32_t Kind = 0;
  double WorldX = 0, WorldY = 0;
  double Heading = 0;
  double Speed = 0;  // pixels per tick
  double VX = 0, VY = 0;
  void DoMove(float dt) override;
};
