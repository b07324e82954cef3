#pragma once
// Particle systems: one emitter that, while its clock runs, gives birth to particles at a set
// rate and moves, scales, turns, animates and colours each one over its life, all from a
// particle definition (engine/particle_def.h). The particle manager creates, updates and frees
// them; owners keep a TRef<TXParticleSystem>, which reads as none once the manager has freed it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/particle_def.h"
#include "platform/canvas.h"
#include "platform/handle.h"
#include "platform/images.h"

class TASDb;

// --- vector helpers (singles) ---
struct TVector2 {
  float x = 0, y = 0;
};
float VecLength(TVector2 v);
TVector2 VecScale(TVector2 v, float s);
// The vector divided by its length; a zero-length (or non-finite) vector gives (0, 0), so one
// particle sitting on its centre does not turn into NaN.
TVector2 VecNormalize(TVector2 v);
TVector2 VecAdd(TVector2 a, TVector2 b);
TVector2 VecSub(TVector2 a, TVector2 b);
TVector2 PointDiff(TVector2 a, TVector2 b);  // a - b
// ArcTan2(b.x - a.x, b.y - a.y): 0 points down the screen, pi/2 to the right.
float PointAngle(TVector2 a, TVector2 b);

// --- smooth colours: four singles, nominally 0..255 ---
struct TSmoothColor {
  float R = 0, G = 0, B = 0, A = 0;
};
// Red, green, blue into 0..255; alpha into 0..254 (never 255). NaN becomes 0.
TSmoothColor ClampSmoothColor(TSmoothColor c);
// Each channel rounded half to even and packed 0xAABBGGRR (low eight bits of each).
TColor32 SmoothColorToColor(TSmoothColor c);
TSmoothColor MakeSmoothColor(float r, float g, float b, float a, bool clamp);
TSmoothColor SmoothColorFromColor(TColor32 c);
// Per channel (target - current) / time.
TSmoothColor SmoothColorRate(TSmoothColor current, TColor32 target, float time);
TSmoothColor SmoothColorFill(float v);
TSmoothColor SmoothColorAdd(TSmoothColor a, TSmoothColor b);
TSmoothColor SmoothColorMul(TSmoothColor a, TSmoothColor b);

// One live particle. Trivial on purpose: the array of a system is allocated without clearing.
struct TParticle {
  float Pattern, PatternSpeed;  // current pattern (fractional), patterns per second
  float X, Y;                   // screen position
  float OriginX, OriginY;       // emitter position minus particle position at birth
  float VelocityX, VelocityY;   // pixels per second
  float Gravity, Radial, Tangential;
  float Rotation, RotationRate;
  float Scale, ScaleRate;
  TSmoothColor Color, ColorRate;
  float Age, MiddleTime, Life;
};

// The plain root of the particle objects.
class TXObject : public TRefTarget {
 public:
  std::string Tag;  // the manager's tag
  float X = 0, Y = 0;  // emitter position in screen pixels
  float Angle = 0;

  virtual void Update(float dt) = 0;
  // Angle := ArcTan2(x - X, y - Y); answers it.
  virtual float LookAt(float x, float y);
};

struct TEmitterPoint {
  int32_t X = 0, Y = 0;  // offset from the system's position
};
using TEmitters = std::vector<TEmitterPoint>;

class TXParticleSystem : public TXObject {
 public:
  explicit TXParticleSystem(int32_t capacity);
  TXParticleSystem(const TXParticleSystem&) = delete;
  TXParticleSystem& operator=(const TXParticleSystem&) = delete;
  ~TXParticleSystem() override;

  TAsphyreImage* Image = nullptr;  // not owned
  TParticleSettings Settings;
  TEmitters Emitters;
  float EmitTimer = -1;  // seconds since the emission started; -1 when not emitting
  float EmitCarry = 0;   // fraction of a birth carried to the next update
  float PrevX = 0, PrevY = 0;  // position at the end of the previous update
  float Rotation = 0;          // added to every emission direction

  int32_t Capacity() const { return CapacityValue; }
  int32_t Count() const { return CountValue; }
  // Live particles, oldest first.
  const TParticle& Particle(int32_t i) const { return Particles[i]; }
  TParticle& Particle(int32_t i) { return Particles[i]; }
  bool Emitting() const { return EmitTimer >= 0; }
  // Not emitting and no live particles: the manager frees it at its next update.
  bool Finished() const { return !(EmitTimer >= 0) && CountValue <= 0; }

  // Resizes the array when n differs (negative counts as 0); the oldest particles that fit stay.
  void SetCapacity(int32_t n);
  void SetSettings(const TParticleSettings& s) { Settings = s; }
  void ClearSettings() { Settings = ZeroParticleSettings(); }
  // Up to 136 bytes into the settings (a short entry leaves the tail zero). False when there is
  // nothing to read; the settings are then unchanged.
  bool LoadFromBytes(std::string_view bytes);
  // The entry of the archive; false when it cannot be read (the settings are then unchanged).
  bool LoadFromArchive(const TASDb& archive, const std::string& name);

  // Clock to 0 when the definition's Duration is above 0, else -1 (needs an emission point).
  // On a running system it restarts the clock without touching the particles or the carry.
  void Start();
  // Stops emitting; with drop the live particles vanish at once, else they live out their lives.
  void Stop(bool drop);

  // With particles the whole effect shifts rigidly; without, while emitting, the next births
  // spread along the jump (a trail).
  void MoveBy(float dx, float dy, bool withParticles);
  void MoveTo(float x, float y, bool withParticles) { MoveBy(x - X, y - Y, withParticles); }

  void Update(float dt) override { Advance(dt); }
  void Advance(float dt);
  // Every live particle not wholly off the 800 x 600 screen, at its position + (dx, dy).
  virtual void Draw(TAsphyreCanvas& canvas, int dx, int dy);

  void AddPoint(TEmitterPoint p) { Emitters.push_back(p); }
  // Points 0 to lastIndex of the array (bounded by its size).
  void AddPoints(const std::vector<TEmitterPoint>& points, int32_t lastIndex);
  void ClearPoints() { Emitters.clear(); }

 private:
  void Birth();

  std::unique_ptr<TParticle[]> Particles;
  int32_t CapacityValue = 0;
  int32_t CountValue = 0;
};
