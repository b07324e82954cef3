/*
 * Simulates and draws one particle effect. Start arms EmitTimer, where a negative value means not
 * emitting; Advance then ages and moves the live particles, closes the gaps left by dead ones, and
 * calls Birth for new ones. Live particles fill the first CountValue slots of Particles, oldest
 * first, and Draw relies on that order. PrevX and PrevY hold where the emitter was, so births can
 * be spread along its path.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/asdb.h"
#include "platform/numbers.h"
#include "platform/random.h"

// --- vectors ---

float VecLength(TVector2 v) { return static_cast<float>(std::sqrt(double(v.x) * v.x + double(v.y) * v.y)); }
TVector2 VecScale(TVector2 v, float s) { return {v.x * s, v.y * s}; }
// A zero, infinite or NaN length gives the zero vector, so a particle exactly at its centre gets
// no radial or tangential push.
TVector2 VecNormalize(TVector2 v) {
  const float len = VecLength(v);
  if (!(len > 0) || !std::isfinite(len)) return {0, 0};
  return {v.x / len, v.y / len};
}
TVector2 VecAdd(TVector2 a, TVector2 b) { return {a.x + b.x, a.y + b.y}; }
TVector2 VecSub(TVector2 a, TVector2 b) { return {a.x - b.x, a.y - b.y}; }
TVector2 PointDiff(TVector2 a, TVector2 b) { return VecSub(a, b); }
// The arguments of atan2 are x before y, so angle 0 points along +y (down) and pi/2 along +x.
// Birth matches this by taking sin for x and cos for y.
float PointAngle(TVector2 a, TVector2 b) {
  return static_cast<float>(std::atan2(double(b.x) - a.x, double(b.y) - a.y));
}

// --- smooth colours ---

namespace {
// The particle arithmetic runs in extended precision; a single rounds only when it is stored.
using Ext = long double;

float Single(Ext v) { return static_cast<float>(v); }

// The top value replaces only what lies above 255: with a top of 254, 255 stays 255 and 256
// becomes 254.
float ClampChannel(float v, float top) {
  if (!(v > 0)) return 0;  // also NaN
  return v > 255 ? top : v;
}
// The mask wraps rather than clamps (256 would become 0), so colours should go through
// ClampSmoothColor first, as Birth and Advance do.
int Channel(float v) { return RoundHalfEven(v) & 0xFF; }

// (target - current) / time, but 0 when the time is zero or not finite: a zero life or middle
// time must not leave infinities or NaN in a particle. A negative time divides as usual.
float SafeRate(double delta, double time) {
  if (time == 0 || !std::isfinite(time)) return 0;
  const double r = delta / time;
  return std::isfinite(r) ? static_cast<float>(r) : 0.0f;
}
TSmoothColor SafeColorRate(TSmoothColor c, TColor32 target, float time) {
  return {SafeRate(double(ColorR(target)) - c.R, time), SafeRate(double(ColorG(target)) - c.G, time),
          SafeRate(double(ColorB(target)) - c.B, time), SafeRate(double(ColorA(target)) - c.A, time)};
}
}  // namespace

TSmoothColor ClampSmoothColor(TSmoothColor c) {
  return {ClampChannel(c.R, 255), ClampChannel(c.G, 255), ClampChannel(c.B, 255), ClampChannel(c.A, 254)};
}

TColor32 SmoothColorToColor(TSmoothColor c) {
  return MakeColor(Channel(c.R), Channel(c.G), Channel(c.B), Channel(c.A));
}

TSmoothColor MakeSmoothColor(float r, float g, float b, float a, bool clamp) {
  TSmoothColor c{r, g, b, a};
  return clamp ? ClampSmoothColor(c) : c;
}

TSmoothColor SmoothColorFromColor(TColor32 c) {
  return {float(ColorR(c)), float(ColorG(c)), float(ColorB(c)), float(ColorA(c))};
}

// Unlike SafeColorRate this divides unguarded, so time must not be 0: that gives infinity, or NaN
// where the channel already equals its target.
TSmoothColor SmoothColorRate(TSmoothColor current, TColor32 target, float time) {
  const auto rate = [time](uint8_t to, float from) { return static_cast<float>((double(to) - from) / time); };
  return {rate(ColorR(target), current.R), rate(ColorG(target), current.G), rate(ColorB(target), current.B),
          rate(ColorA(target), current.A)};
}

TSmoothColor SmoothColorFill(float v) { return {v, v, v, v}; }
TSmoothColor SmoothColorAdd(TSmoothColor a, TSmoothColor b) { return {a.R + b.R, a.G + b.G, a.B + b.B, a.A + b.A}; }
TSmoothColor SmoothColorMul(TSmoothColor a, TSmoothColor b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }

// --- objects ---

float TXObject::LookAt(float x, float y) {
  Angle = static_cast<float>(std::atan2(double(x) - X, double(y) - Y));
  return Angle;
}

TXParticleSystem::TXParticleSystem(int32_t capacity) : Settings(ZeroParticleSettings()) {
  // One emitter at offset zero lets Start and Birth work without AddPoints. Added points join it:
  // three points make four places of birth.
  Emitters.push_back({0, 0});
  SetCapacity(capacity);
}

TXParticleSystem::~TXParticleSystem() {
  Stop(true);
  Image = nullptr;
  Emitters.clear();
}

// Shrinking keeps the oldest particles, as they come first: 100 live cut to 40 leaves the 40
// oldest. The new array is allocated before anything changes, so a failed allocation leaves the
// system as it was.
void TXParticleSystem::SetCapacity(int32_t n) {
  n = std::max(n, 0);
  if (n == CapacityValue) return;
  std::unique_ptr<TParticle[]> fresh(n > 0 ? new TParticle[n] : nullptr);
  const int32_t keep = std::min(CountValue, n);
  std::copy(Particles.get(), Particles.get() + keep, fresh.get());
  Particles = std::move(fresh);
  CapacityValue = n;
  CountValue = keep;
}

bool TXParticleSystem::LoadFromBytes(std::string_view bytes) {
  if (bytes.empty()) return false;
  Settings = ParticleSettingsFromBytes(bytes);
  return true;
}

// A failed read or an empty record answers false and leaves the current settings in place.
bool TXParticleSystem::LoadFromArchive(const TASDb& archive, const std::string& name) {
  std::string data;
  try {
    data = archive.ReadRecord(name);
  } catch (const std::exception&) {
    return false;
  }
  return LoadFromBytes(data);
}

void TXParticleSystem::Start() {
  if (Emitters.empty()) return;
  EmitTimer = Settings.Duration > 0 ? 0.0f : -1.0f;  // NaN counts as not above 0
}

// Without drop, the live particles play out their lives in later Advance calls.
void TXParticleSystem::Stop(bool drop) {
  EmitTimer = -1;
  if (drop) CountValue = 0;
}

void TXParticleSystem::MoveBy(float dx, float dy, bool withParticles) {
  // Particles and previous position shift together, so the jump itself leaves no trail of births.
  if (withParticles) {
    for (int32_t i = 0; i < CountValue; ++i) {
      Particles[i].X += dx;
      Particles[i].Y += dy;
    }
    PrevX += dx;
    PrevY += dy;
  } else if (EmitTimer >= 0) {
    // While emitting, the previous position stays behind so that the next births fill the path
    // just travelled.
    PrevX = X;
    PrevY = Y;
  } else {
    // When idle, the previous position moves along, so a later Start does not spread births back
    // over this move.
    PrevX = X + dx;
    PrevY = Y + dy;
  }
  X += dx;
  Y += dy;
}

void TXParticleSystem::AddPoints(const std::vector<TEmitterPoint>& points, int32_t lastIndex) {
  // lastIndex is inclusive and cut to the list: 5 with three points gives 2, and an empty list
  // gives -1, which adds nothing.
  const int32_t last = std::min<int64_t>(lastIndex, static_cast<int64_t>(points.size()) - 1);
  for (int32_t i = 0; i <= last; ++i) Emitters.push_back(points[i]);
}

// The order of the random draws is part of the behaviour.
void TXParticleSystem::Birth() {
  // Returns before the first random draw, so a refused birth does not advance the random sequence.
  if (CountValue >= CapacityValue || Emitters.empty()) return;
  const TParticleSettings& s = Settings;
  TParticle& p = Particles[CountValue];

  p.Age = 0;
  p.Life = ParticleRandom(s.LifeMin, s.LifeMax);
  p.MiddleTime = p.Life * s.MiddleTime;

  // A random place on the path since the last update: moving from 100 to 120 with u = 0.25 starts
  // at 105, before the emitter offset and jitter are added.
  const float u = ParticleRandom(0, 1);
  p.X = Single(PrevX + (Ext(X) - PrevX) * u);
  p.Y = Single(PrevY + (Ext(Y) - PrevY) * u);

  const TEmitterPoint& e = Emitters[Random(static_cast<int32_t>(Emitters.size()))];
  const float jx = ParticleRandom(-1, 1);
  const float jy = ParticleRandom(-1, 1);
  p.X = Single(Ext(p.X) + e.X + jx);
  p.Y = Single(Ext(p.Y) + e.Y + jy);

  // Stored so that Advance can find the centre of the radial force. With X = 100 and a birth at
  // 110 this is -10, the centre is 90, and the particle lies on its outward side.
  p.OriginX = X - p.X;
  p.OriginY = Y - p.Y;

  // Subtracting half the spread centres the fan on Direction plus Rotation: a spread of 1 gives
  // -0.5 to 0.5 around it.
  Ext direction = Ext(ParticleRandom(0, s.Spread)) + s.Direction + Rotation - Ext(s.Spread) / 2;
  if (s.FollowMotion == 1) direction += PointAngle({0, 0}, {PrevX - X, PrevY - Y});
  const float dir = Single(direction);

  const float speed = ParticleRandom(s.SpeedMin, s.SpeedMax);
  p.VelocityX = static_cast<float>(std::sin(double(dir)) * speed);
  p.VelocityY = static_cast<float>(std::cos(double(dir)) * speed);

  p.Gravity = ParticleRandom(s.GravityMin, s.GravityMax);
  p.Radial = ParticleRandom(s.RadialMin, s.RadialMax);
  p.Tangential = ParticleRandom(s.TangentialMin, s.TangentialMax);

  // The variation sets how far towards the middle value a particle may start: start 1, middle 2
  // and variation 0.5 give 1 to 1.5. The rate below then leads from the drawn value to the middle
  // one.
  p.Scale = ParticleRandom(s.ScaleStart,
                           Single(s.ScaleStart + (Ext(s.ScaleMiddle) - s.ScaleStart) * s.ScaleVariation));
  p.ScaleRate = SafeRate(double(s.ScaleMiddle) - p.Scale, p.MiddleTime);

  p.Rotation = ParticleRandom(
      s.RotationStart, Single(s.RotationStart + (Ext(s.RotationMiddle) - s.RotationStart) * s.RotationVariation));
  p.RotationRate = SafeRate(double(s.RotationMiddle) - p.Rotation, p.MiddleTime);

  p.Pattern = static_cast<float>(s.FirstPattern);
  p.PatternSpeed = (s.LastPattern < 0 || s.LastPattern == s.FirstPattern)
                       ? 0.0f
                       : SafeRate(double(s.LastPattern) - s.FirstPattern, p.Life);

  // One draw serves red, green and blue, which keeps the colour on the line between start and
  // middle; alpha varies on its own.
  const float c = ParticleRandom(0, s.ColorVariation);
  const float a = ParticleRandom(0, s.AlphaVariation);
  const TSmoothColor start = SmoothColorFromColor(s.ColorStart);
  const TSmoothColor mid = SmoothColorFromColor(s.ColorMiddle);
  const auto toward = [](float from, float to, float f) { return Single(from + (Ext(to) - from) * f); };
  p.Color = ClampSmoothColor({toward(start.R, mid.R, c), toward(start.G, mid.G, c), toward(start.B, mid.B, c),
                              toward(start.A, mid.A, a)});
  p.ColorRate = SafeColorRate(p.Color, s.ColorMiddle, p.MiddleTime);

  ++CountValue;
}

void TXParticleSystem::Advance(float dt) {
  const TParticleSettings& s = Settings;
  // A NaN duration stops the clock instead of keeping the system alive for ever.
  if (EmitTimer >= 0) {
    EmitTimer += dt;
    // The update that reaches Duration emits nothing, as the timer is cleared before the birth
    // step: with Duration 1 and dt 0.25, only the first three updates emit.
    if (!(EmitTimer < s.Duration)) EmitTimer = -1;
  }

  // Survivors slide down over the dead in order: if slot 1 of five dies, slots 2 to 4 become 1 to
  // 3.
  int32_t kept = 0;
  for (int32_t i = 0; i < CountValue; ++i) {
    TParticle& p = Particles[i];
    p.Age += dt;
    if (!(p.Age < p.Life)) continue;  // dies; a NaN life dies too instead of holding its slot
    // From the stored age: the age this update started from is not kept.
    const bool crossesMiddle = Ext(p.Age) - dt < p.MiddleTime && p.MiddleTime <= p.Age;

    const TVector2 r =
        VecNormalize({Single(p.X - (Ext(X) + p.OriginX)), Single(p.Y - (Ext(Y) + p.OriginY))});
    // The outward direction turned a quarter: (1, 0) becomes (0, 1), so positive Tangential drives
    // particles clockwise on screen.
    const TVector2 t{-r.y, r.x};
    p.VelocityX = Single(p.VelocityX + (Ext(r.x) * p.Radial + Ext(t.x) * p.Tangential) * 10 * dt);
    p.VelocityY = Single(p.VelocityY + (Ext(r.y) * p.Radial + Ext(t.y) * p.Tangential) * 10 * dt +
                         Ext(p.Gravity) * 10 * dt);
    // Uses the velocity just updated, so this step already feels the forces.
    p.X = Single(p.X + Ext(p.VelocityX) * dt);
    p.Y = Single(p.Y + Ext(p.VelocityY) * dt);
    p.Rotation = Single(p.Rotation + Ext(p.RotationRate) * dt);
    p.Scale = Single(p.Scale + Ext(p.ScaleRate) * dt);
    p.Pattern = Single(p.Pattern + Ext(p.PatternSpeed) * dt);

    // True on one update only, when the age passes the middle. The new rates start from the values
    // actually reached: life 2 and middle 0.5 leave 1.5 seconds to get to the end values. A
    // MiddleTime of 0 never counts as passed, so such a particle keeps its birth scale and colour.
    if (crossesMiddle) {
      // The rest of the life is no stored value: the rates divide by it unrounded (the colour
      // helper takes a single).
      const double rest = double(p.Life) - p.MiddleTime;
      p.RotationRate = SafeRate(double(s.RotationEnd) - p.Rotation, rest);
      p.ScaleRate = SafeRate(double(s.ScaleEnd) - p.Scale, rest);
      p.ColorRate = SafeColorRate(p.Color, s.ColorEnd, static_cast<float>(rest));
    }
    // Colour steps after the switch, so on the crossing update it already uses the new rate, while
    // rotation and scale above used the old one.
    const auto fade = [dt](float c, float rate) { return Single(c + Ext(rate) * dt); };
    p.Color = ClampSmoothColor({fade(p.Color.R, p.ColorRate.R), fade(p.Color.G, p.ColorRate.G),
                                fade(p.Color.B, p.ColorRate.B), fade(p.Color.A, p.ColorRate.A)});

    if (kept != i) Particles[kept] = p;
    ++kept;
  }
  CountValue = kept;

  // The carry keeps fractional births and may be negative. Rate 30 with dt 0.02 adds 0.6 per
  // update: the first gives 1 birth and carry -0.4, the second 0 and 0.2, the third 1 and -0.2.
  if (EmitTimer >= 0) {
    // An intermediate: rounded to the count from its extended value, only the carry is stored.
    const Ext e = Ext(s.EmitRate) * dt + EmitCarry;
    // Counted after the dead are removed, so their slots can be refilled in the same update.
    // Births beyond the room are dropped, not owed to later updates.
    const int32_t room = CapacityValue - CountValue;
    int32_t n = 0;
    if (std::isfinite(e)) {
      // Rounded as a real first so the carry stays e - round(e) however large e is; only the
      // count clamped to the free room becomes an integer.
      const Ext rounded = RoundHalfEvenReal(e);
      EmitCarry = Single(e - rounded);
      n = RoundHalfEven(double(std::clamp(rounded, Ext(0), Ext(room))));
    } else {
      // An infinite or NaN carry would spoil the later counts, so it is reset; positive infinity
      // fills the free room.
      EmitCarry = 0;
      n = e > 0 ? room : 0;
    }
    // Births come after the movement loop, so new particles are first drawn at age 0 where they
    // were born.
    for (int32_t k = 0; k < n && CountValue < CapacityValue; ++k) Birth();
  }

  // Must follow the births, which still need the old position for the path.
  PrevX = X;
  PrevY = Y;
}

void TXParticleSystem::Draw(TAsphyreCanvas& canvas, int dx, int dy) {
  if (!Image || CountValue <= 0) return;
  const int w = Image->PatternWidth / 2, h = Image->PatternHeight / 2;
  const bool newestFirst = Settings.NewestFirst != 0;
  for (int32_t k = 0; k < CountValue; ++k) {
    // Later draws cover earlier ones. Slot order puts the newest on top; with newestFirst and
    // three particles the slots go 2, 1, 0 and the oldest ends on top.
    const TParticle& p = Particles[newestFirst ? CountValue - 1 - k : k];
    const float x = p.X + dx, y = p.Y + dy;
    // Written as "inside" so that a non-finite position is skipped too.
    if (!(x + w >= 0 && y + h >= 0 && x - w <= 800 && y - h <= 600)) continue;
    // Pattern advances in fractions and is cut to a whole index: 2.9 still shows pattern 2.
    canvas.DrawImageRotated(Image, x, y, p.Rotation, p.Scale, p.Scale, Trunc(p.Pattern),
                            Color4(SmoothColorToColor(p.Color)), false, false, static_cast<uint32_t>(Settings.DrawFx));
  }
}
