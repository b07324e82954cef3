// Particle systems: the particles' generator and the birth draw order, emission and its carry,
// ageing, stopping, movement, drawing and the colour helpers, and damaged definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/particle_system.h"
#include "platform/random.h"
#include "tests/support/recording_canvas.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TParticleSettings Plain() {
  TParticleSettings s = ZeroParticleSettings();
  s.LastPattern = -1;
  s.DrawFx = 0x504;
  s.Duration = 100;
  s.LifeMin = s.LifeMax = 1;
  s.ScaleStart = s.ScaleMiddle = s.ScaleEnd = 1;
  s.ColorStart = s.ColorMiddle = s.ColorEnd = 0xFFFFFFFF;
  s.MiddleTime = 0.5f;
  return s;
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetParticleRandom();
    ResetGameRandom();
  }
  // A started system at (x, y) whose first births lie there.
  std::unique_ptr<TXParticleSystem> Make(const TParticleSettings& s, float x = 100, float y = 50, int cap = 100) {
    auto sys = std::make_unique<TXParticleSystem>(cap);
    sys->SetSettings(s);
    sys->MoveTo(x, y, false);
    sys->Start();
    return sys;
  }
};

TEST_F(ParticleSystemTest, GeneratorStartsFromZero) {
  EXPECT_EQ(ParticleRandNext(), 2531011u);
  EXPECT_EQ(ParticleRandNext(), 505908858u);
  EXPECT_EQ(ParticleRandNext(), 3539360597u);
  ResetParticleRandom();
  EXPECT_FLOAT_EQ(ParticleRandom(1, 0), 38.0f / 65535);  // bounds in either order
  EXPECT_FLOAT_EQ(ParticleRandom(10, 20), 10 + 10 * 7719.0f / 65535);
}

// One birth against a reference worked out by hand from the generator's states: a different
// order of the draws changes almost every value.
TEST_F(ParticleSystemTest, OneBirthDrawsItsRandomValuesInOrder) {
  TParticleSettings s = ZeroParticleSettings();
  s.FirstPattern = 2;
  s.LastPattern = 6;
  s.EmitRate = 70;
  s.Duration = 10;
  s.LifeMin = 1, s.LifeMax = 2, s.MiddleTime = 0.5f;
  s.Direction = 0.5f, s.Spread = 1;
  s.SpeedMin = 10, s.SpeedMax = 20;
  s.GravityMin = 1, s.GravityMax = 2, s.RadialMin = 3, s.RadialMax = 4, s.TangentialMin = 5, s.TangentialMax = 6;
  s.ScaleStart = 1, s.ScaleMiddle = 2, s.ScaleVariation = 1;
  s.RotationStart = 0, s.RotationMiddle = 1, s.RotationVariation = 1;
  s.ColorStart = 0xFF000000, s.ColorMiddle = 0x80FFFFFF;
  s.ColorVariation = 1, s.AlphaVariation = 1;
  auto sys = Make(s);
  sys->Advance(1.0f / 70);
  ASSERT_EQ(sys->Count(), 1);
  EXPECT_EQ(RandSeed, 1u);  // the emission point came from the game's generator, once
  const TParticle& p = sys->Particle(0);
  // Exact: each value is rounded once, as it is stored.
  EXPECT_EQ(p.Age, 0);
  EXPECT_EQ(p.Life, 1.000579833984375f);
  EXPECT_EQ(p.MiddleTime, 0.5002899169921875f);
  EXPECT_EQ(p.X, 100.64815521240234f);
  EXPECT_EQ(p.Y, 49.074371337890625f);
  EXPECT_EQ(p.OriginX, -0.6481552124023438f);
  EXPECT_EQ(p.OriginY, 0.925628662109375f);
  // Direction R(0, 1) + 0.5 - 1/2 summed unrounded: 0.6351262927055359.
  EXPECT_EQ(p.VelocityX, 7.000757694244385f);
  EXPECT_EQ(p.VelocityY, 9.499048233032227f);
  EXPECT_EQ(p.Gravity, 1.1276416778564453f);
  EXPECT_EQ(p.Radial, 3.4926376342773438f);
  EXPECT_EQ(p.Tangential, 5.659464359283447f);
  EXPECT_EQ(p.Scale, 1.467109203338623f);
  EXPECT_EQ(p.ScaleRate, 1.0651639699935913f);
  EXPECT_EQ(p.Rotation, 0.5893186926841736f);
  EXPECT_EQ(p.RotationRate, 0.8208866119384766f);
  EXPECT_EQ(p.Pattern, 2);
  EXPECT_EQ(p.PatternSpeed, 3.9976820945739746f);
  EXPECT_EQ(p.Color.R, 236.84046936035156f);
  EXPECT_EQ(p.Color.B, 236.84046936035156f);
  EXPECT_EQ(p.Color.A, 189.2859649658203f);
}

// One particle over its life, against values worked out apart from this code from the update's
// formulas, each value rounded once when stored: radial and tangential push, gravity times ten,
// and the switch to the end rates when the age crosses the middle time.
TEST_F(ParticleSystemTest, OneParticleMovesTurnsScalesAndFadesOverItsLife) {
  TParticleSettings s = Plain();
  s.EmitRate = 4;  // one birth in the first quarter second
  s.Duration = 0.3f;
  s.SpeedMin = s.SpeedMax = 8;  // straight down
  s.GravityMin = s.GravityMax = 1;
  s.RadialMin = s.RadialMax = 2;
  s.TangentialMin = s.TangentialMax = 3;
  s.ScaleStart = 1, s.ScaleMiddle = 2, s.ScaleEnd = 0.5f;
  s.RotationStart = 0, s.RotationMiddle = 1, s.RotationEnd = 3;
  s.ColorEnd = 0x00FFFFFF;
  auto sys = Make(s);
  sys->Advance(0.25f);
  ASSERT_EQ(sys->Count(), 1);
  const struct {
    float x, y, vx, vy, rotation, scale, alpha;
  } trace[] = {
      {102.90103149414062f, 51.75092315673828f, 9.011519432067871f, 10.70621395111084f, 0.5f, 1.5f, 255.0f},
      // crosses the middle: the rates turn toward the end values over the rest of the life
      {105.94676208496094f, 57.161861419677734f, 12.182929039001465f, 21.64375877380371f, 1.0f, 2.0f, 127.5f},
      {108.61247253417969f, 65.41899871826172f, 10.662837982177734f, 33.02853775024414f, 2.0f, 1.25f, 0.0f},
  };
  for (const auto& t : trace) {
    sys->Advance(0.25f);
    ASSERT_EQ(sys->Count(), 1);
    const TParticle& p = sys->Particle(0);
    SCOPED_TRACE(p.Age);
    EXPECT_EQ(p.X, t.x);
    EXPECT_EQ(p.Y, t.y);
    EXPECT_EQ(p.VelocityX, t.vx);
    EXPECT_EQ(p.VelocityY, t.vy);
    EXPECT_EQ(p.Rotation, t.rotation);
    EXPECT_EQ(p.Scale, t.scale);
    EXPECT_EQ(p.Color.A, t.alpha);
  }
  sys->Advance(0.25f);  // age 1 == life
  EXPECT_EQ(sys->Count(), 0);
}

// With FollowMotion the emission direction turns to point from where the emitter is back to
// where it was: direction 0 (down) plus that angle.
TEST_F(ParticleSystemTest, FollowMotionSendsBirthsBackAlongTheEmittersPath) {
  TParticleSettings s = Plain();
  s.EmitRate = 4;
  s.SpeedMin = s.SpeedMax = 8;
  const float h = 8 * std::sqrt(0.5f);
  const struct {
    int follow;
    float dx, dy, vx, vy;
  } cases[] = {
      {1, 30, 0, -8, 0},   // moved right: born flying left
      {1, 0, 30, 0, -8},   // moved down: born flying up
      {1, 10, -10, -h, h}, // moved up and right: born flying down and left
      {0, 30, 0, 0, 8},    // without it: straight down whatever the motion
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.follow << " " << c.dx << "," << c.dy);
    s.FollowMotion = static_cast<uint8_t>(c.follow);
    auto sys = Make(s);
    sys->MoveBy(c.dx, c.dy, false);  // while emitting: births spread along the jump
    sys->Advance(0.25f);
    ASSERT_EQ(sys->Count(), 1);
    const TParticle& p = sys->Particle(0);
    EXPECT_NEAR(p.VelocityX, c.vx, 1e-5);
    EXPECT_NEAR(p.VelocityY, c.vy, 1e-5);
    // On the path from (100, 50) to the new position, give or take the one-pixel jitter.
    EXPECT_GE(p.X, std::min(100.0f, 100 + c.dx) - 1);
    EXPECT_LE(p.X, std::max(100.0f, 100 + c.dx) + 1);
    EXPECT_GE(p.Y, std::min(50.0f, 50 + c.dy) - 1);
    EXPECT_LE(p.Y, std::max(50.0f, 50 + c.dy) + 1);
  }
}

TEST_F(ParticleSystemTest, EmissionCarriesTheFractionOfABirth) {
  TParticleSettings s = Plain();
  s.EmitRate = 30;
  auto sys = Make(s);
  const float dt = 1.0f / 70;
  // 30/70 per update: rounded half to even, the rest carried.
  const struct {
    int count;
    float carry;
  } steps[] = {{0, 0.428571f}, {1, -0.142857f}, {1, 0.285714f}, {2, -0.285714f}, {2, 0.142857f}, {3, -0.428571f},
               {3, 0.0f}};
  for (const auto& step : steps) {
    sys->Advance(dt);
    EXPECT_EQ(sys->Count(), step.count);
    EXPECT_NEAR(sys->EmitCarry, step.carry, 1e-5);
  }
  // A zero step ages nothing, emits nothing (the carry rounds to 0) and removes nothing.
  const TParticle before = sys->Particle(0);
  sys->Advance(0);
  EXPECT_EQ(sys->Count(), 3);
  EXPECT_EQ(sys->Particle(0).Age, before.Age);
  EXPECT_EQ(sys->Particle(0).X, before.X);
}

// 35 x single(1/70) is a little over one half: rounded from its unrounded value it gives the
// first birth in the first update, and one every other update after it.
TEST_F(ParticleSystemTest, EmissionRoundsTheUnroundedSumOfRateAndCarry) {
  TParticleSettings s = Plain();
  s.EmitRate = 35;
  auto sys = Make(s);
  const struct {
    int count;
    float carry;
  } steps[] = {{1, -0.5f}, {1, 2.7939677238464355e-09f}, {2, -0.5f}, {2, 2.7939677238464355e-09f}, {3, -0.5f}};
  for (const auto& step : steps) {
    sys->Advance(1.0f / 70);
    EXPECT_EQ(sys->Count(), step.count);
    EXPECT_EQ(sys->EmitCarry, step.carry);
  }
}

// The middle is crossed when Age - dt < MiddleTime <= Age, Age being the stored single after the
// update (not the age it started from), and the rates then divide by Life - MiddleTime unrounded.
TEST_F(ParticleSystemTest, MiddleCrossingFromTheStoredAgeAndTheUnroundedRestOfLife) {
  TParticleSettings s = Plain();
  s.EmitRate = 4;  // one birth in the first quarter second
  s.ScaleEnd = 132.89064025878906f;
  s.RotationEnd = 132.89064025878906f;
  const float below1 = 1 - 0x1p-24f;  // the single below 1
  const struct {
    const char* what;
    float age, dt, middle, life;
    bool crosses;
    float rate;  // the scale and rotation rate after the update
  } cases[] = {
      {"plainly across", 0.2f, 0.1f, 0.25f, 2, true, 0},
      {"plainly before", 0.1f, 0.1f, 0.25f, 2, false, 0},
      // 1 - 2^-24 + 2^-22 is a tie, stored as 1 + 2^-22: 1 - dt is not below the middle 1.
      {"age rounded up onto the middle's far side", below1, 0x1p-22f, 1, 2, false, 0},
      // 1 - 2^-24 + 1.75 x 2^-24 is stored as 1: 1 - dt is below the middle, the old age is not.
      {"age rounded down", below1, 1.75f * 0x1p-24f, below1, 2, true, 0},
      // The rest, 0.80222487 - 0.29373959, is no single: 132.89064 over it, rounded once.
      {"rest unrounded", 0.25f, 0.1f, 0.29373958706855774f, 0.80222487449646f, true, 261.3460998535156f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto sys = Make(s);
    sys->Advance(0.25f);
    sys->Stop(false);
    ASSERT_EQ(sys->Count(), 1);
    TParticle& p = sys->Particle(0);
    p.Age = c.age;
    p.Life = c.life;
    p.MiddleTime = c.middle;
    p.Scale = p.Rotation = 0;
    p.ScaleRate = p.RotationRate = 0;
    sys->Advance(c.dt);
    ASSERT_EQ(sys->Count(), 1);
    const TParticle& q = sys->Particle(0);
    EXPECT_EQ(q.ScaleRate != 0, c.crosses);
    EXPECT_EQ(q.RotationRate != 0, c.crosses);
    if (c.rate != 0) {
      EXPECT_EQ(q.ScaleRate, c.rate);
      EXPECT_EQ(q.RotationRate, c.rate);
    }
  }
}

TEST_F(ParticleSystemTest, ClockRunsOutAtTheDurationAndZeroDurationNeverEmits) {
  TParticleSettings s = Plain();
  s.EmitRate = 100;
  s.Duration = 0.5f;
  auto sys = Make(s);
  EXPECT_EQ(sys->EmitTimer, 0);
  sys->Advance(0.25f);
  EXPECT_EQ(sys->EmitTimer, 0.25f);
  sys->Advance(0.25f);  // reaches the duration: no births in this update
  EXPECT_EQ(sys->EmitTimer, -1);
  EXPECT_EQ(sys->Count(), 25);

  for (float d : {0.0f, -1.0f, kNaN}) {
    s.Duration = d;
    auto idle = Make(s);
    EXPECT_EQ(idle->EmitTimer, -1) << d;
    idle->Advance(0.1f);
    EXPECT_EQ(idle->Count(), 0);
    EXPECT_TRUE(idle->Finished());
  }
}

TEST_F(ParticleSystemTest, ParticleDiesWhenItsAgeReachesItsLife) {
  TParticleSettings s = Plain();
  s.EmitRate = 4;  // one birth in the first quarter second
  s.Duration = 0.3f;
  s.LifeMin = s.LifeMax = 0.5f;
  auto sys = Make(s);
  sys->Advance(0.25f);
  ASSERT_EQ(sys->Count(), 1);
  sys->Advance(0.25f);  // age 0.25, clock runs out
  EXPECT_EQ(sys->Count(), 1);
  sys->Advance(0.25f);  // age 0.5 == life
  EXPECT_EQ(sys->Count(), 0);
  EXPECT_TRUE(sys->Finished());
}

TEST_F(ParticleSystemTest, StopWithAndWithoutDropping) {
  TParticleSettings s = Plain();
  s.EmitRate = 100;
  s.SpeedMin = s.SpeedMax = 50;
  s.ColorMiddle = 0x00FFFFFF;
  auto sys = Make(s);
  sys->Advance(0.1f);
  ASSERT_EQ(sys->Count(), 10);

  sys->Stop(false);
  const TParticle before = sys->Particle(0);
  sys->Advance(0.1f);
  EXPECT_EQ(sys->Count(), 10);  // no new births, the old ones keep living
  EXPECT_NE(sys->Particle(0).Y, before.Y);
  EXPECT_LT(sys->Particle(0).Color.A, before.Color.A);
  EXPECT_FALSE(sys->Finished());

  sys->Stop(true);
  EXPECT_EQ(sys->Count(), 0);
  EXPECT_TRUE(sys->Finished());
}

TEST_F(ParticleSystemTest, ColourHelpers) {
  const struct {
    TSmoothColor in;
    TColor32 packed;
  } cases[] = {
      {{300, -4, 255, 300}, MakeColor(255, 0, 255, 254)},  // alpha never reaches 255
      {{10.5f, 11.5f, 255, 254}, MakeColor(10, 12, 255, 254)},  // halves to even
      {{kNaN, 0.49f, 128, 255}, MakeColor(0, 0, 128, 255)},  // 255 itself stays
  };
  for (const auto& c : cases) EXPECT_EQ(SmoothColorToColor(ClampSmoothColor(c.in)), c.packed);
  const TSmoothColor r = SmoothColorRate({0, 100, 200, 255}, MakeColor(100, 100, 0, 5), 2);
  EXPECT_EQ(r.R, 50);
  EXPECT_EQ(r.G, 0);
  EXPECT_EQ(r.B, -100);
  EXPECT_EQ(r.A, -125);
  const TSmoothColor m = MakeSmoothColor(-1, 2, 3, 999, true);
  EXPECT_EQ(m.R, 0);
  EXPECT_EQ(m.A, 254);
}

TEST_F(ParticleSystemTest, VectorHelpers) {
  EXPECT_FLOAT_EQ(VecLength({3, 4}), 5);
  const TVector2 n = VecNormalize({3, 4});
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, 0.8f);
  const TVector2 z = VecNormalize({0, 0});
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);
  EXPECT_FLOAT_EQ(PointAngle({0, 0}, {0, 5}), 0);  // straight down
  EXPECT_FLOAT_EQ(PointAngle({1, 1}, {6, 1}), static_cast<float>(M_PI / 2));
  TXParticleSystem sys(1);
  sys.MoveTo(10, 10, false);
  EXPECT_FLOAT_EQ(sys.LookAt(10, 0), static_cast<float>(M_PI));
  EXPECT_FLOAT_EQ(sys.Angle, static_cast<float>(M_PI));
}

TEST_F(ParticleSystemTest, MoveWithParticlesShiftsRigidlyWithoutLeavesATrail) {
  TParticleSettings s = Plain();
  s.EmitRate = 100;
  auto rigid = Make(s);
  auto trail = Make(s);
  rigid->Advance(0.1f);
  trail->Advance(0.1f);
  const float rigidX = rigid->Particle(0).X, trailX = trail->Particle(0).X;

  rigid->MoveBy(300, 0, true);
  trail->MoveBy(300, 0, false);
  EXPECT_EQ(rigid->Particle(0).X, rigidX + 300);
  EXPECT_EQ(trail->Particle(0).X, trailX);
  rigid->Advance(0.1f);
  trail->Advance(0.1f);
  // Rigid: every new birth at the new place. Trail: the births spread over the 300-pixel jump.
  float rigidMin = 1e9f, trailMin = 1e9f, trailMax = -1e9f;
  for (int i = 10; i < 20; ++i) {
    rigidMin = std::min(rigidMin, rigid->Particle(i).X);
    trailMin = std::min(trailMin, trail->Particle(i).X);
    trailMax = std::max(trailMax, trail->Particle(i).X);
  }
  EXPECT_GT(rigidMin, 398);
  EXPECT_LT(trailMin, 250);
  EXPECT_GT(trailMax, 250);

  // Not emitting: the previous position follows the move.
  trail->Stop(false);
  trail->MoveTo(0, 0, false);
  EXPECT_EQ(trail->PrevX, 0);
}

TEST_F(ParticleSystemTest, DrawCullsAtTheScreenEdgesAndKeepsItsOrder) {
  auto image = MakeTestImage("particles", 16, 16, 4);
  TXParticleSystem sys(10);
  sys.SetSettings(Plain());
  sys.Image = image.get();
  sys.MoveTo(0, 300, false);
  sys.Start();
  sys.Advance(0.05f);  // 5 births at rate 100
  sys.Settings.EmitRate = 100;
  sys.Advance(0.05f);
  ASSERT_EQ(sys.Count(), 5);
  const float xs[] = {-5, -9, 807, 809, 100};  // half width 8: -9 and 809 are off screen
  for (int i = 0; i < 5; ++i) {
    sys.Particle(i).X = xs[i];
    sys.Particle(i).Y = 300;
    sys.Particle(i).Pattern = i + 0.9f;
  }
  sys.Particle(4).Y = kNaN;

  TRecordingCanvas canvas;
  sys.Draw(canvas, 0, 0);
  ASSERT_EQ(canvas.Calls.size(), 2u);
  EXPECT_EQ(canvas.Calls[0].Pattern, 0);  // truncated
  EXPECT_EQ(canvas.Calls[1].Pattern, 2);
  EXPECT_FLOAT_EQ(canvas.Calls[0].Corners[0].x, -13);
  EXPECT_EQ(canvas.Calls[0].Fx, 0x504u);
  EXPECT_EQ(canvas.Calls[0].Colors[0], 0xFFFFFFFFu);

  canvas.Calls.clear();
  sys.Settings.NewestFirst = 1;
  sys.Draw(canvas, 10, 0);  // the offset brings -9 on and pushes 807 off
  ASSERT_EQ(canvas.Calls.size(), 2u);
  EXPECT_EQ(canvas.Calls[0].Pattern, 1);
  EXPECT_EQ(canvas.Calls[1].Pattern, 0);

  canvas.Calls.clear();
  sys.Image = nullptr;
  sys.Draw(canvas, 0, 0);
  EXPECT_TRUE(canvas.Calls.empty());
}

// Damaged definitions: each case must leave the particles finite and let the system finish.
TEST_F(ParticleSystemTest, DamagedDefinitionsNeitherPoisonNorHoldSlots) {
  const struct {
    const char* what;
    void (*apply)(TParticleSettings&);
  } cases[] = {
      {"zero life", [](TParticleSettings& s) { s.LifeMin = s.LifeMax = 0; }},
      {"NaN life", [](TParticleSettings& s) { s.LifeMin = s.LifeMax = kNaN; }},
      {"zero middle time", [](TParticleSettings& s) { s.MiddleTime = 0; s.ScaleMiddle = 3; }},
      {"middle at the end", [](TParticleSettings& s) { s.MiddleTime = 1; }},
      {"NaN middle time", [](TParticleSettings& s) { s.MiddleTime = kNaN; }},
      {"radial from the centre", [](TParticleSettings& s) { s.RadialMin = s.RadialMax = 50; }},
      {"huge rate", [](TParticleSettings& s) { s.EmitRate = 2147483647; }},
      {"infinite duration", [](TParticleSettings& s) { s.Duration = std::numeric_limits<float>::infinity(); }},
  };
  for (const auto& c : cases) {
    TParticleSettings s = Plain();
    s.EmitRate = 200;
    s.LastPattern = 5;
    c.apply(s);
    auto sys = Make(s, 100, 50, 50);
    for (int k = 0; k < 10; ++k) sys->Advance(0.02f);
    EXPECT_LE(sys->Count(), 50) << c.what;
    EXPECT_TRUE(std::isfinite(sys->EmitCarry)) << c.what;
    for (int i = 0; i < sys->Count(); ++i) {
      const TParticle& p = sys->Particle(i);
      const float v[] = {p.X, p.Y, p.Scale, p.Rotation, p.Pattern, p.Color.R, p.Color.A, p.VelocityX};
      for (float x : v) ASSERT_TRUE(std::isfinite(x)) << c.what << " particle " << i;
    }
    sys->Stop(false);
    for (int k = 0; k < 100 && !sys->Finished(); ++k) sys->Advance(0.05f);
    EXPECT_TRUE(sys->Finished()) << c.what;
  }
}

TEST_F(ParticleSystemTest, NegativeMiddleTimeKeepsItsFiniteRates) {
  // Only a zero or non-finite time has no rate; a negative one divides like any other.
  TParticleSettings s = Plain();
  s.EmitRate = 4;
  s.MiddleTime = -0.5f;
  s.ScaleStart = 1, s.ScaleMiddle = 2;
  s.RotationStart = 0, s.RotationMiddle = 1;
  s.ColorMiddle = 0x00FFFFFF;
  auto sys = Make(s);
  sys->Advance(0.25f);
  ASSERT_EQ(sys->Count(), 1);
  const TParticle& p = sys->Particle(0);
  EXPECT_EQ(p.MiddleTime, -0.5f);
  EXPECT_EQ(p.ScaleRate, -2.0f);
  EXPECT_EQ(p.RotationRate, -2.0f);
  EXPECT_EQ(p.ColorRate.A, 510.0f);
}

TEST_F(ParticleSystemTest, NoBirthsWithoutEmissionPointsOrCapacity) {
  TParticleSettings s = Plain();
  s.EmitRate = 1000;
  auto sys = Make(s, 0, 0, 5);
  sys->Advance(0.1f);
  EXPECT_EQ(sys->Count(), 5);
  sys->ClearPoints();
  sys->Stop(true);
  sys->Start();
  EXPECT_EQ(sys->EmitTimer, -1);  // nothing to emit from
  sys->AddPoints({{10, 0}, {20, 0}, {30, 0}}, 1);
  ASSERT_EQ(sys->Emitters.size(), 2u);
  sys->Start();
  sys->Advance(0.1f);
  for (int i = 0; i < sys->Count(); ++i) EXPECT_GT(sys->Particle(i).X, 8);
}

}  // namespace
