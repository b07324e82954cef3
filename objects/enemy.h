#pragma once
// Walking and flying creatures of a level: they patrol their waypoints, wait, charge or throw at
// the hero, land on the level's tiles and are knocked out by stomps, shots and kicks. The boss
// derives from TEnemy.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animated_sprite.h"
#include "engine/quad.h"
#include "levels/map_loader.h"

class TActor;

class TEnemy : public TAnimatedSprite {
 public:
  // Builds the enemy from the map object at that index of the current level's map
  // (Form1->GameLevel) and joins the engine. Raises EAssertionFailed when there is no such map
  // object.
  TEnemy(TSpriteEngine* engine, int32_t mapIndex);

  double Gravity = 4200;
  double MaxFall = 600;   // VY grows only while its magnitude is below this
  double VY = 2000;       // px/s, positive downward
  double LandingVY = 200;
  uint8_t Fired = 0;      // the projectile of the running attack has left
  float WorldX = 0, WorldY = 0;
  double StepX = 0, StepY = 0;  // gathered during one movement step, applied at its end
  uint8_t State = 0;            // 0..9
  uint8_t HorizontalMove = 2;   // flyers: 0 right, 1 left, 2 none
  uint8_t VerticalMove = 2;     // flyers: 0 up, 1 down, 2 none
  float CurrentSpeed = 0;
  float Speed = 0;
  float SuperSpeed = 0;
  uint8_t Charging = 0;
  uint8_t VerticalState = 2;  // 0 on ground, 2 in the air
  int32_t Code = 0;
  int32_t PatrolDirection = 0;  // above 0 the waypoints are walked forward
  std::vector<TCheckPoint> Waypoints;
  int32_t WaypointIndex = 0;
  double ReachSquared = 30;
  TQuad HitQuad{};
  uint8_t Flying = 0;
  uint8_t Stunned = 0;  // only the boss is ever stunned
  double StunTimer = 0;
  double DyingAlpha = 0;
  int32_t AIMode = 0;  // 0 patrol, 1 charge, 2 throw, 3 throw with the wide zone
  float MuzzleX = 0, MuzzleY = 0;
  int32_t ShootPeriod = 0;
  double ShootTimer = 0;
  int32_t AimPeriod = 0;
  double AimTimer = 0;
  uint8_t Waiting = 0;
  double WaitTimer = 0;
  uint8_t Dying = 0;
  double DyingSpeedX = 0;
  uint8_t Kickable = 1;

  void Kill() override;
  void DoMove(float dt) override;
  void DoDraw() override;

  virtual void SetState(uint8_t s);
  virtual void TouchHero(float dt);
  virtual void Think();
  virtual void Recover();
  virtual void UpdateAction(float dt);
  virtual void SetAnimation(uint8_t s);
  virtual void KnockOut();

  void Fire(int32_t attackKind);
  void MoveLeft(double step) { StepX += step; }
  void MoveRight(double step) { StepX += step; }
  void UpdateHitQuad();
  void CheckTerrain(float dt);

  // The image family of the code ("ork1"...), empty for codes without pictures.
  static std::string Family(int32_t code);
  // ReachSquared's square root: how near a waypoint counts as reached.
  double ReachRadius() const;

 protected:
  struct TDeferStart {};
  // For derived classes: reads the map object but leaves the first state and animation to
  // StartEnemy, which the derived constructor calls so that its own SetState and SetAnimation
  // take part.
  TEnemy(TSpriteEngine* engine, int32_t mapIndex, TDeferStart);
  void StartEnemy();
  // Shared with the boss.
  // On the screen at its world place, with no step gathered yet.
  void BeginStep(double cameraX, double cameraY);
  void StartDying();                      // state 4: fades out, then is killed
  void FadeWhileDying(double perSecond);  // in state 4: alpha down by perSecond, killed at 15
  void FaceStateDirection(uint8_t s);     // left-facing states mirror, right-facing ones do not
  // From this one's centre to the hero's, and whether he is on the side it faces.
  bool HeroInFront(const TActor& hero, double& cx, double& cy) const;
  // The throwers' rule: an unhurt hero in front within the zone, once the shot is due, is
  // thrown at when the aim time has run out; otherwise the aim starts over.
  void AimThrow(const TActor* hero, double zoneX, double zoneY);

 private:
  void ReadMapObject(int32_t mapIndex);
  void ArriveAtWaypoint();
  void CountDownWait();
  void ChooseDirection(double dx, double R);
  void NextWaypoint();
  float HitQuadY = 0;  // Y when HitQuad was built
};
