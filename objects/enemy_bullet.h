#pragma once
// The enemies' thrown projectiles, least form until the projectile family exists: they fly
// straight and hit nothing.
#include <cstdint>

#include "engine/sprite_engine.h"

class TEnemyBullet : public TSprite {
 public:
  // At the screen point; speed in pixels per tick is twice the given one.
  TEnemyBullet(TSpriteEngine* engine, int32_t kind, double x, double y, double z, double heading,
               double speed, double gravity, bool rotateWithVelocity);
  int32_t Kind = 0;
  double WorldX = 0, WorldY = 0;
  double Heading = 0, Speed = 0, VX = 0, VY = 0;
  void DoMove(float dt) override;
};
