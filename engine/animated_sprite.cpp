/*
 * Turns elapsed time into animation patterns and moves sprites along a heading. DoMove advances
 * the fractional position AnimPos and truncates it to the pattern to draw; SetAnim and
 * SetAnimNoMirror change the range without moving that position. TPlayerSprite keeps a velocity
 * derived from Speed and Direction and applies it after the animation step, so a new Direction has
 * no effect until UpdateVelocity runs.
 */
#include "engine/animated_sprite.h"

#include <array>
#include <cmath>

#include "platform/numbers.h"

// ---------------------------------------------------------------------------------------------
// TAnimatedSprite

TAnimatedSprite::TAnimatedSprite(TSpriteEngine* engine) : TSprite(engine) {}

// The early return lets callers repeat the same start without restarting a running animation.
void TAnimatedSprite::SetAnimStart(int32_t start) {
  if (start == AnimStart) return;
  AnimStart = start;
  AnimPos = static_cast<float>(start);
}

void TAnimatedSprite::Assign(const TSprite& source) {
  if (auto* a = dynamic_cast<const TAnimatedSprite*>(&source)) {
    DoAnimate = a->DoAnimate;
    SetAnimStart(a->AnimStart);
    AnimCount = a->AnimCount;
    AnimSpeed = a->AnimSpeed;
    Looped = a->Looped;
  }
  TSprite::Assign(source);
}

void TAnimatedSprite::DoMove(float dt) {
  if (!Moving || !DoAnimate) return;
  const float first = static_cast<float>(AnimStart);
  const float end = static_cast<float>(AnimStart + AnimCount);  // one past the last pattern
  const float last = static_cast<float>(AnimStart + AnimCount - 1);
  float& p = AnimPos;
  switch (PlayMode) {
    case 0:
      p = static_cast<float>(p + double(AnimSpeed) * dt);
      // Compared with end, not last, so that the last pattern gets its full share of time: with
      // start 10 and count 4, 13.9 still shows 13 and 14.1 goes back to 10.
      if (p > end) {
        if (Looped) {
          p = first;
        } else {
          p = last;
          DoAnimate = 0;
        }
      }
      break;
    case 1:
      p = static_cast<float>(p - double(AnimSpeed) * dt);
      if (p < first) {
        if (Looped) {
          p = last;
        } else {
          p = first;
          DoAnimate = 0;
        }
      }
      break;
    case 2:
      p = static_cast<float>(p + double(AnimSpeed) * dt);
      if (Looped) {
        if (p > last || p < first) AnimSpeed = -AnimSpeed;
      } else {
        if (p > end || p < first) AnimSpeed = -AnimSpeed;
        // A single round trip ends at the start, but only after the end was seen. With start 0 and
        // count 4, 4.1 marks the end and turns; on the way back 0.9 truncates to 0 and stops the
        // animation.
        const int32_t at = Trunc(p);
        if (at == AnimStart + AnimCount) PingPongAtEnd = 1;
        if (at == AnimStart && PingPongAtEnd) PingPongAtStart = 1;
        if (PingPongAtEnd && PingPongAtStart) {
          DoAnimate = 0;
          PingPongAtEnd = 0;
          PingPongAtStart = 0;
        }
      }
      break;
    default:
      break;
  }
  PatternIndex = Trunc(p);
  FrameNumber = Trunc(p);
}

void TAnimatedSprite::DoDraw() { TSprite::DoDraw(); }

void TAnimatedSprite::SetAnim(const std::string& imageName, int32_t start, int32_t count, float speed,
                              bool looped, bool mirror, bool animate, uint8_t playMode) {
  SetImageName(imageName);
  AnimStart = start;
  AnimCount = count;
  AnimSpeed = speed;
  Looped = looped ? 1 : 0;
  MirrorX = mirror ? 1 : 0;
  DoAnimate = animate ? 1 : 0;
  PlayMode = playMode;
}

// DoAnimate is left alone, so a finished run-once animation stays stopped.
void TAnimatedSprite::SetAnimNoMirror(const std::string& imageName, int32_t start, int32_t count, float speed,
                                      bool looped, uint8_t playMode) {
  SetImageName(imageName);
  AnimStart = start;
  AnimCount = count;
  AnimSpeed = speed;
  Looped = looped ? 1 : 0;
  PlayMode = playMode;
}

// ---------------------------------------------------------------------------------------------
// Headings

namespace {
// A function-local static, so a call from another file's static initializer still finds the table
// built.
const std::array<double, 256>& CosTable() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = std::cos(2.0 * 3.14159265358979323846 * i / 256.0);
    return t;
  }();
  return table;
}
// Built before main so that no frame pays for it.
[[maybe_unused]] const auto& kCosTableAtStart = CosTable();
}  // namespace

// The unsigned mask wraps negative headings too: -64 reads entry 192.
double Cos256(int32_t index) { return CosTable()[static_cast<uint32_t>(index) & 0xFF]; }
double Sin256(int32_t index) { return CosTable()[(static_cast<uint32_t>(index) + 192u) & 0xFF]; }

// ---------------------------------------------------------------------------------------------
// TPlayerSprite

TPlayerSprite::TPlayerSprite(TSpriteEngine* engine) : TAnimatedSprite(engine) {}

void TPlayerSprite::UpdateVelocity() {
  VelocityX = static_cast<float>(Cos256(Direction) * Speed);
  VelocityY = static_cast<float>(Sin256(Direction) * Speed);
}

void TPlayerSprite::SetSpeed(float speed) {
  // The bounds must be set first: both start at 0, which would clamp any speed to 0.
  if (speed > MaxSpeed)
    speed = MaxSpeed;
  else if (speed < MinSpeed)
    speed = MinSpeed;
  Speed = speed;
  UpdateVelocity();
}

void TPlayerSprite::Accelerate(float dt) {
  // Exact comparison works because the clamp below stores MaxSpeed itself. At top speed the
  // velocity is not recomputed, so a changed Direction needs its own UpdateVelocity call.
  if (Speed == MaxSpeed) return;
  Speed = static_cast<float>(Speed + double(Acceleration) * dt);
  if (Speed > MaxSpeed) Speed = MaxSpeed;
  UpdateVelocity();
}

void TPlayerSprite::Decelerate(float dt) {
  if (Speed == MinSpeed) return;
  Speed = static_cast<float>(Speed - double(Acceleration) * dt);
  if (Speed < MinSpeed) Speed = MinSpeed;
  UpdateVelocity();
}

// Moving and DoAnimate hold back only the animation; the position step runs regardless.
void TPlayerSprite::DoMove(float dt) {
  TAnimatedSprite::DoMove(dt);
  SetX(static_cast<float>(X + double(VelocityX) * dt));
  SetY(static_cast<float>(Y + double(VelocityY) * dt));
}
