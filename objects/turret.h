#pragma once
// Stationary shooters fixed to the level: a wall gun, two barrel guns with a sweeping barrel, a
// bow, a ballista, a bolt thrower and a catapult. They fire on their own timer and cannot be
// destroyed.
#include <array>
#include <cstdint>

#include "engine/animated_sprite.h"
#include "platform/handle.h"
#include "platform/types.h"

class TMehanizmPart;

class TShooterEnemy : public TAnimatedSprite {
 public:
  // At the world position; kind is the map kind minus 650. Kinds 7 to 10 are inert and
  // invisible. A picture the data lacks for a real kind raises EAssertionFailed.
  TShooterEnemy(TSpriteEngine* engine, int32_t kind, int32_t mapIndex, double x, double y, double z);

  int32_t Kind = 0;
  double ShootPeriod = 0;  // seconds
  double ShootTimer = 0;
  double WorldX = 0, WorldY = 0;
  float MuzzleX = 0, MuzzleY = 0;
  std::array<TRef<TMehanizmPart>, 5> Parts;
  std::array<TPoint2, 5> PartOffsets{};
  int32_t PartCount = 0;
  TPoint2 Pivot{};
  TPoint2 BarrelRadius{};
  double BarrelAngle = 0;  // radians
  int32_t SweepDirection = 1;
  uint8_t Fired = 0;

  void Kill() override;
  void DoMove(float dt) override;
  void DoDraw() override;
  void FireOnFrame();
  void Fire();

  bool IsBarrelGun() const { return Kind == 1 || Kind == 5; }
};
