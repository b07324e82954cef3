#pragma once
// The hero: the one sprite the player steers. He keeps no world position; his X and Y are
// screen coordinates and he moves the camera instead of walking far across the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animated_sprite.h"
#include "engine/particle_system.h"
#include "engine/quad.h"
#include "platform/handle.h"
#include "platform/types.h"

// A sprite that walks: after the ordinary move it takes its own walking step.
class TWalking : public TSprite {
 public:
  using TSprite::TSprite;
  void DoMove(float dt) override;
  virtual void DoWalk();
};

class TActor : public TWalking {
 public:
  // At the screen point (x, y) with depth z (rounded half to even); the creator then sets
  // RightScroll and LeftScroll.
  TActor(TSpriteEngine* engine, double x, double y, double z);

  TQuad Quad{};  // collision quad, screen pixels, rebuilt at the start of every update
  std::vector<TRef<TXParticleSystem>> Effects;  // effects that follow the hero
  bool InputEnabled = true;
  uint8_t MoveCode = 1;  // 0/1 standing left/right, 2/3 walking left/right, 11 dying, 16 leaving
  int32_t RightScroll = 0;  // 0 camera at the left end, 1 camera follows, 2 at the right end
  int32_t LeftScroll = 0;
  float WalkSpeed = 320;
  uint8_t VerticalState = 2;  // 0 standing, 1 rising, 2 in the air, 4 on a ladder
  double Gravity = 4200;
  double MaxFall = 600;
  double VY = 2000;  // px/s, negative upward
  double LandingVY = 200;
  double JumpVY = -2060;
  double StepX = 0;  // own horizontal step of this frame when the camera does not take it
  int32_t Health = 100;
  bool Hurt = false;
  double HurtTimer = 0;
  double HurtTime = 200;  // ticks
  bool Blinking = false;
  double BlinkTimer = 0;
  double BlinkTime = 170;  // ticks
  int32_t BlinkDir = 0;
  double DeathDrift = 0;
  bool Dying = false;
  double FireCooldown = 0;
  double AnimTimer = 0;
  double BlinkAlpha = 0;
  double ClampedVY = 0;
  bool Climbing = false;
  bool OnStairs = false;
  double ClimbSpeed = 300;
  uint8_t ClimbDir = 0;  // 0 none, 1 up, 2 down
  bool CanClimbDown = false;
  bool CanClimbUp = false;
  int32_t AnimState = 0;  // 0..11
  bool OnSlope = false;
  bool InAirTube = false;
  bool OnMovingPanel = false;
  double IdleTime = 0;
  bool Teleporting = false;
  bool Arriving = false;
  TPoint2 TeleportTarget{};  // world point
  bool Flying = false;
  int32_t Energy = 100;
  bool RedFire = false;
  bool BlueFire = false;
  int32_t Weapon = -1;  // -1 none, 0 red fire, 1 blue fire, 2 glide
  bool KickFound = false;
  int32_t KickTarget = 0;
  bool LevelEnd = false;

  void Kill() override;
  void DoMove(float dt) override;
  void DoDraw() override;

  // Everything the hero does in one frame.
  void Update(float dt);
  void HandleInput();
  // dx >= 0 and dx <= 0, screen pixels: walk or scroll, by the scroll states.
  void MoveRight(double dx);
  void MoveLeft(double dx);
  void SetMoveDirection(uint8_t code);
  void UpdateCollisionQuad();
  // Places a new screen y inside the band 200..350, the rest going to CameraDeltaY.
  void PlaceInBand(double newY);

  void ResolveCollisions(float dt);
  void Fire();
  void FindKickableEnemy();
  void KickEnemy();
  void Hit(int32_t damage);
  void StartHurt();
  void EndHurt();
  void StartBlink();
  void EndBlink();
  void Die();
  void GiveBonus(int32_t kind);
  void EndBonus();
  void FinishLevel();
  void TeleportTo(double x, double y);
  void AttachParticles(const std::string& name, float x, float y);
  void SetAnimState(int32_t state);
  void StepAnimation();
};
