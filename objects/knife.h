#pragma once
// Hazards that hurt the hero on contact: blades that shoot out and withdraw on a timer, the
// pendulum blade on its arm, the electric arc that switches on and off, and floor spikes.
#include <array>
#include <cstdint>

#include "engine/animated_sprite.h"
#include "engine/particle_system.h"
#include "engine/quad.h"
#include "platform/handle.h"

class TMehanizmPart;

class TKnife : public TAnimatedSprite {
 public:
  // (x, y, z) is the map object's world position and depth; mapIndex its place in the level
  // map, which gives "Period", "OffPeriod", "Amplitude angle" and the pendulum's picture.
  TKnife(TSpriteEngine* engine, int32_t kind, int32_t mapIndex, double x, double y, double z);

  int32_t Kind = 0;
  double WorldX = 0, WorldY = 0;
  uint8_t Active = 0;  // blade out or arc on
  double Timer = 0;    // time in the current phase, 1/15 s
  int32_t Period = 0, OffPeriod = 0;  // active and rest phases, 1/15 s
  double Amplitude = 0;  // pendulum, degrees
  TQuad Quad{};          // the dangerous area, screen coordinates
  TRef<TMehanizmPart> Arm;
  double SwingFactor = 1;
  float BladeHalfWidth = 40, BladeHalfHeight = 20;
  std::array<double, 4> CornerAngles{};  // degrees, of the pendulum blade's box
  TRef<TXParticleSystem> Sparks;
  // The pendulum's swing rate, radians per second; it changes sign at each end.
  double SwingRate = -3.0;

  void DoMove(float dt) override;
  void DoDraw() override;
  void UpdateQuad();
  void CheckHit();

 private:
  bool IsTimed() const { return Kind == 701 || Kind == 703 || Kind == 704; }
  void PlayNearby();
  void Swing(float dt);
};
