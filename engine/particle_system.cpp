/*
 * Simulates and draws the particles of one emitter. Start sets the clock going; each Advance then
 * ages and moves the living, packs the survivors to the front of the array, gives birth to new
 * ones and finally records the position for the next step. Birth appends at the end, so the array
 * stays ordered from oldest to newest, which resizing and drawing rely on. A particle runs on two
 * sets of linear rates, one towards the middle values and, once it crosses its middle time, one
 * towards the end values.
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
TVector2 VecNormalize(TVector2 v) {
  const float len = VecLength(v);
  if (!(len > 0) || !std::isfinite(len)) return {0, 0};
  return {v.x / len, v.y / len};
}
TVector2 VecAdd(TVector2 a, TVector2 b) { return {a.x + b.x, a.y + b.y}; }
TVector2 VecSub(TVector2 a, TVector2 b) { return {a.x - b.x, a.y - b.y}; }
TVector2 PointDiff(TVector2 a, TVector2 b) { return VecSub(a, b); }
float PointAngle(TVector2 a, TVector2 b) {
  return static_cast<float>(std::atan2(double(b.x) - a.x, double(b.y) - a.y));
}

// --- smooth colours ---

namespace {
float ClampChannel(float v, float top) {
  if (!(v > 0)) return 0;  // also NaN
  return v > 255 ? top : v;
}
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

TSmoothColor SmoothColorRate(TSmoothColor current, TColor32 target, float time) {
  return {(ColorR(target) - current.R) / time, (ColorG(target) - current.G) / time,
          (ColorB(target) - current.B) / time, (ColorA(target) - current.A) / time};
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
  Emitters.push_back({0, 0});
  SetCapacity(capacity);
}

TXParticleSystem::~TXParticleSystem() {
  Stop(true);
  Image = nullptr;
  Emitters.clear();
}

void TXParticleSystem::SetCapacity(int32_t n) {
  n = std::max(n, 0);
  if (n == CapacityValue) return;
  std::unique_ptr<TParticle[]> fresh(n > 0 ? new TParticle[n] : nullptr);
  // The front of the array holds the oldest: with 10 live and n = 6, particles 0 to 5 stay and the
  // 4 newest go.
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

void TXParticleSystem::Stop(bool drop) {
  EmitTimer = -1;
  if (drop) CountValue = 0;
}

void TXParticleSystem::MoveBy(float dx, float dy, bool withParticles) {
  if (withParticles) {
    for (int32_t i = 0; i < CountValue; ++i) {
      Particles[i].X += dx;
      Particles[i].Y += dy;
    }
    // The previous position shifts too, so this move adds no trail; each particle's radial centre
    // is tied to X and Y and shifts with them.
    PrevX += dx;
    PrevY += dy;
  } else if (EmitTimer >= 0) {
    // Emitting at x = 100 and moved by 20: PrevX is 100 and X becomes 120, so Birth places
    // particles between them. When not emitting, both end at 120.
    PrevX = X;
    PrevY = Y;
  } else {
    PrevX = X + dx;
    PrevY = Y + dy;
  }
  X += dx;
  Y += dy;
}

void TXParticleSystem::AddPoints(const std::vector<TEmitterPoint>& points, int32_t lastIndex) {
  const int32_t last = std::min<int64_t>(lastIndex, static_cast<int64_t>(points.size()) - 1);
  for (int32_t i = 0; i <= last; ++i) Emitters.push_back(points[i]);
}

// The order of the random draws is part of the behaviour.
void TXParticleSystem::Birth() {
  if (CountValue >= CapacityValue || Emitters.empty()) return;
  const TParticleSettings& s = Settings;
  // This slot may still hold a dead particle, so every field has to be assigned below; the count
  // rises only at the end.
  TParticle& p = Particles[CountValue];

  p.Age = 0;
  p.Life = ParticleRandom(s.LifeMin, s.LifeMax);
  p.MiddleTime = p.Life * s.MiddleTime;

  const float u = ParticleRandom(0, 1);
  // One draw serves both axes, which keeps births on the straight line of the last move; separate
  // draws would fill its bounding box.
  p.X = PrevX + (X - PrevX) * u;
  p.Y = PrevY + (Y - PrevY) * u;

  const TEmitterPoint& e = Emitters[Random(static_cast<int32_t>(Emitters.size()))];
  const float jx = ParticleRandom(-1, 1);
  const float jy = ParticleRandom(-1, 1);
  p.X += static_cast<float>(e.X) + jx;
  p.Y += static_cast<float>(e.Y) + jy;

  // Advance uses X + OriginX as the centre of the radial force. An emitter at 100 and a birth at
  // 103 give OriginX -3 and a centre at 97, so outward first points away from the emitter.
  p.OriginX = X - p.X;
  p.OriginY = Y - p.Y;

  // Subtracting half the spread centres the fan: a Spread of 1 gives offsets from -0.5 to 0.5
  // around Direction + Rotation.
  float dir = ParticleRandom(0, s.Spread) + s.Direction + Rotation - s.Spread / 2;
  if (s.FollowMotion == 1) dir += PointAngle({0, 0}, {PrevX - X, PrevY - Y});

  const float speed = ParticleRandom(s.SpeedMin, s.SpeedMax);
  // Sine goes to x and cosine to y to match PointAngle, so dir 0 heads down the screen.
  p.VelocityX = static_cast<float>(std::sin(double(dir)) * speed);
  p.VelocityY = static_cast<float>(std::cos(double(dir)) * speed);

  p.Gravity = ParticleRandom(s.GravityMin, s.GravityMax);
  p.Radial = ParticleRandom(s.RadialMin, s.RadialMax);
  p.Tangential = ParticleRandom(s.TangentialMin, s.TangentialMax);

  // ScaleStart 1, ScaleMiddle 3 and variation 0.5 draw a start between 1 and 2; the rate then
  // leads from the drawn value to 3 by the middle time.
  p.Scale = ParticleRandom(s.ScaleStart, s.ScaleStart + (s.ScaleMiddle - s.ScaleStart) * s.ScaleVariation);
  p.ScaleRate = SafeRate(double(s.ScaleMiddle) - p.Scale, p.MiddleTime);

  p.Rotation = ParticleRandom(s.RotationStart,
                              s.RotationStart + (s.RotationMiddle - s.RotationStart) * s.RotationVariation);
  p.RotationRate = SafeRate(double(s.RotationMiddle) - p.Rotation, p.MiddleTime);

  p.Pattern = static_cast<float>(s.FirstPattern);
  p.PatternSpeed = (s.LastPattern < 0 || s.LastPattern == s.FirstPattern)
                       ? 0.0f
                       : SafeRate(double(s.LastPattern) - s.FirstPattern, p.Life);

  // Red, green and blue share one draw so the start colour lies on the line between the two
  // defined colours; alpha varies on its own.
  const float c = ParticleRandom(0, s.ColorVariation);
  const float a = ParticleRandom(0, s.AlphaVariation);
  const TSmoothColor start = SmoothColorFromColor(s.ColorStart);
  const TSmoothColor mid = SmoothColorFromColor(s.ColorMiddle);
  p.Color = ClampSmoothColor({start.R + (mid.R - start.R) * c, start.G + (mid.G - start.G) * c,
                              start.B + (mid.B - start.B) * c, start.A + (mid.A - start.A) * a});
  p.ColorRate = SafeColorRate(p.Color, s.ColorMiddle, p.MiddleTime);

  ++CountValue;
}

void TXParticleSystem::Advance(float dt) {
  const TParticleSettings& s = Settings;
  // A NaN duration stops the clock instead of keeping the system alive for ever.
  if (EmitTimer >= 0) {
    // With Duration 1 and steps of 0.4 the clock reads 0.4, 0.8, then -1, and the step that stops
    // it gives no births.
    EmitTimer += dt;
    if (!(EmitTimer < s.Duration)) EmitTimer = -1;
  }

  int32_t kept = 0;
  for (int32_t i = 0; i < CountValue; ++i) {
    TParticle& p = Particles[i];
    const float before = p.Age;
    p.Age += dt;
    if (!(p.Age < p.Life)) continue;  // dies; a NaN life dies too instead of holding its slot
    // True in a single step while dt is positive: with MiddleTime 0.5, the step from 0.4 to 0.6
    // crosses and the next, starting at 0.6, does not.
    const bool crossesMiddle = before < p.MiddleTime && p.MiddleTime <= p.Age;

    const TVector2 r = VecNormalize({p.X - (X + p.OriginX), p.Y - (Y + p.OriginY)});
    const TVector2 t{-r.y, r.x};
    p.VelocityX += (r.x * p.Radial + t.x * p.Tangential) * 10 * dt;
    p.VelocityY += (r.y * p.Radial + t.y * p.Tangential) * 10 * dt + p.Gravity * 10 * dt;
    p.X += p.VelocityX * dt;
    p.Y += p.VelocityY * dt;
    p.Rotation += p.RotationRate * dt;
    p.Scale += p.ScaleRate * dt;
    p.Pattern += p.PatternSpeed * dt;

    if (crossesMiddle) {
      // The new rates are taken from the values actually reached, not from the nominal middle
      // ones. Colour is stepped after this block, so it already uses its new rate in this step.
      const float rest = p.Life - p.MiddleTime;
      p.RotationRate = SafeRate(double(s.RotationEnd) - p.Rotation, rest);
      p.ScaleRate = SafeRate(double(s.ScaleEnd) - p.Scale, rest);
      p.ColorRate = SafeColorRate(p.Color, s.ColorEnd, rest);
    }
    p.Color = ClampSmoothColor(SmoothColorAdd(p.Color, SmoothColorMul(p.ColorRate, SmoothColorFill(dt))));

    if (kept != i) Particles[kept] = p;
    ++kept;
  }
  CountValue = kept;

  if (EmitTimer >= 0) {
    const float e = static_cast<float>(double(s.EmitRate) * dt + EmitCarry);
    const int32_t room = CapacityValue - CountValue;
    int32_t n = 0;
    if (std::isfinite(e)) {
      // Rounded as a real first so the carry stays e - round(e) however large e is; only the
      // count clamped to the free room becomes an integer.
      const double rounded = std::fabs(e) < 4e18 ? double(RoundHalfEven64(e)) : double(e);
      // EmitRate 6 and dt 0.25 make 1.5: two births and a carry of -0.5. The next step makes 1.0:
      // one birth and a carry of 0. Births refused for lack of room are not carried over.
      EmitCarry = static_cast<float>(e - rounded);
      n = RoundHalfEven(std::clamp(rounded, 0.0, double(room)));
    } else {
      EmitCarry = 0;
      // Positive infinity fills the room; NaN and negative infinity give nothing.
      n = e > 0 ? room : 0;
    }
    for (int32_t k = 0; k < n && CountValue < CapacityValue; ++k) Birth();
  }

  // Must follow the births, which still read the previous position.
  PrevX = X;
  PrevY = Y;
}

void TXParticleSystem::Draw(TAsphyreCanvas& canvas, int dx, int dy) {
  if (!Image || CountValue <= 0) return;
  // Half sizes serve as the screen margin: a pattern 32 pixels wide is still drawn at x = -16 and
  // skipped at -17.
  const int w = Image->PatternWidth / 2, h = Image->PatternHeight / 2;
  const bool newestFirst = Settings.NewestFirst != 0;
  for (int32_t k = 0; k < CountValue; ++k) {
    const TParticle& p = Particles[newestFirst ? CountValue - 1 - k : k];
    const float x = p.X + dx, y = p.Y + dy;
    // Written as "inside" so that a non-finite position is skipped too.
    if (!(x + w >= 0 && y + h >= 0 && x - w <= 800 && y - h <= 600)) continue;
    canvas.DrawImageRotated(Image, x, y, p.Rotation, p.Scale, p.Scale, Trunc(p.Pattern),
                            Color4(SmoothColorToColor(p.Color)), false, false, static_cast<uint32_t>(Settings.DrawFx));
  }
}
