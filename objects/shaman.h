#pragma once
// The boss of the last level: walks its waypoints at its map height, throws a fan of five
// fireballs at a hero in front of it, then pauses; stunned by hits and stomps, beaten after
// four stomps or by one blue shot or kick. Its death completes the level.
#include <cstdint>

#include "objects/enemy.h"

class TShaman : public TEnemy {
 public:
  TShaman(TSpriteEngine* engine, int32_t mapIndex);

  double HitPoints = 100;
  double FrameTimer = 0;  // seconds since the last frame step
  int32_t FrameCount = 0;  // frames of the current image

  void Kill() override;
  void DoMove(float dt) override;
  void DoDraw() override;
  void SetState(uint8_t s) override;
  void TouchHero(float dt) override;
  void Think() override;
  void Recover() override;
  void UpdateAction(float dt) override;
  void SetAnimation(uint8_t s) override;
  void KnockOut() override;

  void TakeDamage(int32_t damage);

 private:
  // Changes the image; a frame index past the new image's frames shows frame 0.
  void Show(const char* image, int32_t frames);
};
