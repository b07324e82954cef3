#pragma once
// Frame-animated sprites and sprites that move along a heading.
#include <cstdint>
#include <string>

#include "engine/sprite_engine.h"

// Runs an animation over patterns AnimStart .. AnimStart + AnimCount - 1: forward (0),
// backward (1) or back and forth (2), looped or once. AnimPos is an absolute pattern number.
class TAnimatedSprite : public TSprite {
 public:
  explicit TAnimatedSprite(TSpriteEngine* engine);

  uint8_t DoAnimate = 1;  // cleared when a run-once animation ends
  uint8_t Looped = 1;
  int32_t AnimStart = 0;
  int32_t AnimCount = 0;
  float AnimSpeed = 0;  // patterns per second; flips sign at the turns of back-and-forth play
  float AnimPos = 0;
  uint8_t PingPongAtEnd = 0;
  uint8_t PingPongAtStart = 0;
  uint8_t PlayMode = 0;  // 0 forward, 1 backward, 2 back and forth

  // When the value differs, stores it and moves AnimPos to it.
  void SetAnimStart(int32_t start);

  // Copies the animation (DoAnimate, start, count, speed, looped) of an animated source, then
  // the sprite fields.
  void Assign(const TSprite& source) override;
  // Advances AnimPos and selects its pattern (Trunc toward zero) while Moving and DoAnimate.
  void DoMove(float dt) override;
  void DoDraw() override;

  // Looks the image up and stores the animation; AnimPos is kept, so the next move brings it
  // into the new range.
  virtual void SetAnim(const std::string& imageName, int32_t start, int32_t count, float speed, bool looped,
                       bool mirror, bool animate, uint8_t playMode);
  // The same, keeping MirrorX and DoAnimate.
  virtual void SetAnimNoMirror(const std::string& imageName, int32_t start, int32_t count, float speed,
                               bool looped, uint8_t playMode);
};

// cos(2*pi*i/256) for the low eight bits of index, from a table built once.
double Cos256(int32_t index);
// sin of the same heading: the table's entry (index + 192) mod 256.
double Sin256(int32_t index);

// Moves by its velocity each frame. The speed operations recompute the velocity from Speed and
// Direction (1/256 turns; 0 is +x, 64 is +y, down); subclasses may also set it directly.
class TPlayerSprite : public TAnimatedSprite {
 public:
  explicit TPlayerSprite(TSpriteEngine* engine);

  float Speed = 0;
  float Acceleration = 0;
  float MinSpeed = 0, MaxSpeed = 0;
  float VelocityX = 0, VelocityY = 0;
  int32_t Direction = 0;  // only the low eight bits count

  // Clamped to the bounds (above MaxSpeed gives MaxSpeed, else below MinSpeed gives MinSpeed).
  void SetSpeed(float speed);
  // The velocity for the current Speed and Direction.
  void UpdateVelocity();
  // Animation step, then X and Y advance by the velocity times dt.
  void DoMove(float dt) override;

  // Speed up (down) by Acceleration * dt, up to MaxSpeed (down to MinSpeed).
  virtual void Accelerate(float dt);
  virtual void Decelerate(float dt);
};
