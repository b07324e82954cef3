#pragma once
// Projectiles: the hero's red fireballs and blue homing balls, and the axes, bolts, arrows,
// stones and fireballs of enemies, the boss and turrets. A projectile flies in ticks of 1/75 s,
// tests what it hits every frame and dies on a hit or off the screen.
#include <array>
#include <cstdint>

#include "engine/particle_system.h"
#include "engine/quad.h"
#include "engine/sprite_engine.h"
#include "platform/handle.h"

class TBullet : public TSprite {
 public:
  // At the screen point (x, y); speed is doubled into pixels per tick, gravity is in pixels
  // per tick squared, the heading in degrees (0 right, 90 down).
  TBullet(TSpriteEngine* engine, int32_t kind, double x, double y, double z, double heading, double speed,
          bool rotateWithVelocity, double gravity);

  int32_t Kind = 0;  // 0 to 13
  TQuad HitQuad{};
  std::array<double, 4> CornerAngles{};  // directions of the corners from the centre at angle 0
  double WorldX = 0, WorldY = 0;
  double Heading = 0;
  double Speed = 0;  // pixels per tick
  double VX = 0, VY = 0;
  TRef<TXParticleSystem> Trail;
  uint8_t HasTrail = 0;
  uint8_t RotateWithVelocity = 0;
  double Gravity = 0;
  uint8_t Homing = 0;
  int32_t TargetIndex = -1;
  double TargetDistance = 0;

  // The trail stops and the hero's shots leave their crush effect on the first call only; a
  // shot hitting several things in one frame is killed once per hit.
  void Kill() override;
  void DoMove(float dt) override;
  void DoDraw() override;
  // Knocks out touched enemies and stops at tiles (no projectile uses this one).
  virtual void CheckHits();
  void UpdateHitQuad();

  // The picture of a projectile kind ("" outside 0..13).
  static const char* KindImage(int32_t kind);

 protected:
  // Ballistic flight for t ticks, then Place.
  void Fly(double t);
  // The screen position from the world position, the trail and the velocity angle.
  void Place();
  // The projectile box test: none outside -50..850 by -50..650.
  void KillOutsideScreen();
};

class TPlayerBullet : public TBullet {
 public:
  // Straight, without gravity; kind 3 homes in on the nearest enemy.
  TPlayerBullet(TSpriteEngine* engine, int32_t kind, double x, double y, double z, double heading, double speed);
  void CheckHits() override;
};

class TEnemyBullet : public TBullet {
 public:
  TEnemyBullet(TSpriteEngine* engine, int32_t kind, double x, double y, double z, double heading, double speed,
               double gravity, bool rotateWithVelocity);
  void DoMove(float dt) override;
  // Nothing once killed.
  void DoDraw() override;
  void CheckHits() override;
};
