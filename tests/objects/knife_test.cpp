#include "objects/knife.h"

#include <gtest/gtest.h>

#include <cmath>

#include "levels/map_loader.h"
#include "objects/decoration.h"
#include "tests/objects/pickup_fixture.h"
#include "tools/lib/map_json.h"

namespace {

constexpr float kTick = 1.0f / 75;
constexpr double kPi = 3.14159265358979323846;

class KnifeTest : public PickupFixture {
 protected:
  void SetUp() override {
    PickupFixture::SetUp();
    for (const char* n : {"knife1", "knife2", "knife3"}) AddImage(n, 60, 100, 6);
    AddImage("electro1", 90, 60, 4);
    AddImage("up_shipi", 75, 60);
    AddImage("pendulum", 90, 200);
    AddImage("pendulum_part", 60, 40);
    AddImage("onchaine", 30, 200);
    AddDrawnEffect("electro1.pss");
    TObjectInfo start;
    start.Kind = 999;
    Objects.push_back(start);
    Form1->BaseImageCount = Form1->Images.Count();  // the level's clear keeps them
  }
  // One map object per hazard, read by index as the level does.
  TKnife* Make(int32_t kind, double x, double y, TRealParams params = {}, const std::string& image = "") {
    TObjectInfo o;
    o.Kind = kind;
    o.X = x;
    o.Y = y;
    o.Z = 6;
    o.ImageName = image;
    o.RealParams = std::move(params);
    Objects.push_back(o);
    TMapInfo info;
    info.Params = {{"a", "back"}, {"b", "parallax"}, {"c", "false"}, {"d", "clouds"}};
    Level->MapLoader.LoadFromData(WriteMap(info, Objects), "test.map");
    return new TKnife(Engine, kind, static_cast<int32_t>(Objects.size()) - 1, x, y, 6);
  }
  std::vector<TObjectInfo> Objects;
};

TEST_F(KnifeTest, PhaseLengthsAreTheMapTicksInFifthsRoundedThenCutToWholeUnits) {
  // The rows fit one rule: round the ticks to a whole number, take a third, drop the fraction. So
  // 5 gives 1, 4.5 becomes 4 and then 1, 5.5 becomes 6 and then 2. The cut goes towards zero, as
  // -7 gives -2 and not -3, and a missing setting counts as 0.
  struct Case {
    TRealParams params;
    int32_t period, offPeriod;
  } cases[] = {
      {{{"Period", 2}, {"OffPeriod", 5}}, 0, 1},
      {{}, 0, 0},
      {{{"Period", 30}, {"OffPeriod", 45}}, 10, 15},
      {{{"Period", 4.5}, {"OffPeriod", 5.5}}, 1, 2},  // 4 and 6 after rounding half to even
      {{{"Period", -7}}, -2, 0},
  };
  for (const Case& c : cases) {
    TKnife* k = Make(701, 0, 0, c.params);
    EXPECT_EQ(k->Period, c.period);
    EXPECT_EQ(k->OffPeriod, c.offPeriod);
  }
}

TEST_F(KnifeTest, TimedBladeRestsThenComesOutThenWithdrawsWithoutALowerStop) {
  // 45 ticks make 15 units of 1/15 s, so 75 frames of rest, and 30 ticks make 10 units, so 50
  // frames out; the switch comes about one frame after the time is full.
  TKnife* blade = Make(701, 100, 100, {{"Period", 30}, {"OffPeriod", 45}});
  EXPECT_EQ(blade->Name, "knife");
  EXPECT_FALSE(blade->Active);
  int frame = 0;
  while (!blade->Active && frame < 500) blade->DoMove(kTick), ++frame;
  EXPECT_NEAR(frame, 76, 1) << "a rest of a little over 1 s";
  EXPECT_EQ(blade->PatternIndex, 0);
  int out = 0;
  while (blade->Active && out < 500) blade->DoMove(kTick), ++out;
  EXPECT_NEAR(out, 51, 1) << "out for a little over 10/15 s";
  EXPECT_EQ(blade->PatternIndex, 5) << "fully out when it turns back";
  EXPECT_EQ(blade->AnimPos, 6);
  // 60 frames are fewer than the 75 of the rest, so the blade does not come out again meanwhile.
  for (int i = 0; i < 60; ++i) blade->DoMove(kTick);
  EXPECT_LT(blade->PatternIndex, 0) << "it runs on below the first pattern, which is drawn";
}

TEST_F(KnifeTest, BladeWithNoPeriodWithdrawsTheFrameAfterItCameOut) {
  TKnife* blade = Make(703, 100, 100, {{"Period", 2}, {"OffPeriod", 5}});
  int frame = 0;
  while (!blade->Active && frame < 100) blade->DoMove(kTick), ++frame;
  EXPECT_NEAR(frame, 5, 1) << "OffPeriod 1: a little over 1/15 s";
  // A Period of 2 cuts to 0 units, so the time out is already over at the next step.
  blade->DoMove(kTick);
  EXPECT_FALSE(blade->Active);
}

TEST_F(KnifeTest, ActiveHazardHurtsAHeroWhoIsNeitherHurtNorBlinking) {
  // Spikes are active from their first step while the blade starts at rest, so the last row stays
  // at 100. At x 300 the hero is clear of the spikes, whose area ends at 173.
  struct Case {
    const char* what;
    int32_t kind;
    bool hurt, blinking;
    float heroX;
    int32_t health;
  } cases[] = {
      {"in the spikes", 706, false, false, 100, 80},
      {"hurt", 706, true, false, 100, 100},
      {"blinking", 706, false, true, 100, 100},
      {"beside them", 706, false, false, 300, 100},
      {"a resting blade", 704, false, false, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form1->WeaponDamage = 19.5;  // rounds to 20
    TKnife* k = Make(c.kind, 100, 100, {{"Period", 30}, {"OffPeriod", 45}});
    TActor* hero = MakeHero(c.heroX, 80);
    hero->Hurt = c.hurt;
    hero->Blinking = c.blinking;
    k->DoMove(kTick);
    EXPECT_EQ(hero->Health, c.health);
    Level->Clear();
  }
}

TEST_F(KnifeTest, SpikesUnderAStandingHeroHurtHimOnceInHisHurtAndBlinkTime) {
  TKnife* spikes = Make(706, 100, 100);
  TActor* hero = MakeHero(100, 80);
  int hits = 0;
  // The hurt and blink times together last 370 steps. The spikes move before the timers, so the
  // blink that ends in the last round lets the step after the loop strike: 100 - 20 - 20 = 60.
  for (int frame = 0; frame < 370; ++frame) {
    const int32_t before = hero->Health;
    spikes->DoMove(kTick);
    hits += hero->Health < before;
    // What the hero's update does with his timers, without moving him.
    if (hero->Hurt && (hero->HurtTimer -= 1) <= 0) hero->EndHurt();
    else if (hero->Blinking && (hero->BlinkTimer -= 1) <= 0) hero->EndBlink();
  }
  EXPECT_EQ(hits, 1);
  spikes->DoMove(kTick);
  EXPECT_EQ(hero->Health, 60) << "hit again once he has stopped blinking";
}

TEST_F(KnifeTest, ContactAreasFollowTheCamera) {
  // Corners run from the top left by way of the top right and bottom right to the bottom left. The
  // areas are smaller than the pictures: the 60 x 100 blade here touches from 9 to 46 across and
  // from 0 to 68 down.
  EXPECT_EQ(Make(701, 100, 100)->Quad, (TQuad{109, 100, 146, 100, 146, 168, 109, 168}));
  EXPECT_EQ(Make(703, 100, 100)->Quad, (TQuad{103, 100, 157, 100, 157, 185, 103, 185}));
  EXPECT_EQ(Make(705, 100, 100)->Quad, (TQuad{103, 100, 187, 100, 187, 142, 103, 142}));
  EXPECT_EQ(Make(706, 100, 100)->Quad, (TQuad{102, 130, 173, 130, 173, 157, 102, 157}));
  TKnife* blade = Make(704, 100, 100, {{"Period", 30}, {"OffPeriod", 45}});
  EXPECT_EQ(blade->Quad, (TQuad{103, 100, 157, 100, 157, 142, 103, 142}));
  Form1->CameraX = -50;
  blade->DoMove(kTick);
  EXPECT_FLOAT_EQ(blade->X, 50);
  EXPECT_FLOAT_EQ(blade->Quad.X1, 53);
}

TEST_F(KnifeTest, KolyaOnlyForAnExtendingBladeNearTheScreen) {
  // The blade sits at 100 plus the camera. 749 puts it at 849, heard, and 750 at 850, silent; -149
  // gives -49, heard, and -150 gives -50, silent. Down the screen the limits are -50 and 650, both
  // excluded in the same way.
  struct Case {
    double cameraX, cameraY;
    bool heard;
  } cases[] = {
      {0, 0, true},     {749, 0, true},    {750, 0, false},  {-149, 0, true},
      {-150, 0, false}, {0, 549, true},    {0, 550, false},  {0, -149, true}, {0, -150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cameraX);
    Sounds.clear();
    Form1->CameraX = c.cameraX;
    Form1->CameraY = c.cameraY;
    // Screen position 100 + camera; pattern 3 comes a little after the blade starts out.
    TKnife* blade = Make(701, 100, 100, {{"Period", 60}, {"OffPeriod", 0}});
    // 60 ticks give 20 units, or 100 frames out, so 40 frames stay inside the outward run and pass
    // pattern 3 once.
    for (int i = 0; i < 40; ++i) blade->DoMove(kTick);
    const int n = CountPlayed("kolya");
    if (c.heard) {
      EXPECT_GE(n, 7) << "restarted every frame of pattern 3";
      EXPECT_LE(n, 8);
    } else {
      EXPECT_EQ(n, 0);
    }
  }
}

TEST_F(KnifeTest, ArcSwitchesItsAnimationAndSparks) {
  TKnife* arc = Make(705, 100, 100, {{"Period", 15}, {"OffPeriod", 15}});
  ASSERT_TRUE(arc->Sparks);
  EXPECT_EQ(arc->Sparks->Tag, TagDontPaint);
  EXPECT_FLOAT_EQ(arc->Sparks->X, 145);
  EXPECT_FLOAT_EQ(arc->Sparks->Y, 105);
  // The sparks run from the start, but the arc draws them only while it is on.
  ParticleManager->Update(0.05f);
  ASSERT_GT(arc->Sparks->Count(), 0);
  Form1->CameraX = 30.5;
  Form1->CameraY = -20.75;
  arc->DoMove(kTick);
  arc->DoDraw();
  EXPECT_TRUE(ParticlesDrawn().empty()) << "off";
  while (!arc->Active) arc->DoMove(kTick);
  EXPECT_TRUE(arc->Looped);
  EXPECT_EQ(arc->AnimSpeed, 8);
  Canvas.Calls.clear();
  arc->DoDraw();
  const std::vector<TPoint2> drawn = ParticlesDrawn();
  ASSERT_EQ(drawn.size(), size_t(arc->Sparks->Count())) << "on";
  for (size_t k = 0; k < drawn.size(); ++k) {
    // Each where it lives in the world, plus the camera cut toward zero.
    const TParticle& p = arc->Sparks->Particle(int32_t(k));
    EXPECT_NEAR(drawn[k].x, p.X + 30, 1e-3);
    EXPECT_NEAR(drawn[k].y, p.Y - 20, 1e-3);
  }
  for (int i = 0; i < 10; ++i) arc->DoMove(kTick);
  while (arc->Active) arc->DoMove(kTick);
  Canvas.Calls.clear();
  arc->DoDraw();
  EXPECT_TRUE(ParticlesDrawn().empty()) << "off again";
  EXPECT_GT(arc->Sparks->Count(), 0) << "while off they keep running";
  const float pos = arc->AnimPos;
  for (int i = 0; i < 10; ++i) arc->DoMove(kTick);
  EXPECT_EQ(arc->AnimPos, pos) << "the picture freezes while off";
  // A finished system is dropped.
  while (!arc->Active) arc->DoMove(kTick);
  arc->Sparks->Stop(true);
  Canvas.Calls.clear();
  arc->DoDraw();
  EXPECT_TRUE(ParticlesDrawn().empty());
  EXPECT_FALSE(arc->Sparks);
}

TEST_F(KnifeTest, PendulumSwingsWithinItsAmplitudeSlowingAtTheEnds) {
  TKnife* pendulum = Make(702, 100, 50, {{"Amplitude angle", 40}}, "pendulum");
  EXPECT_EQ(pendulum->ImageName(), "pendulum_part");
  EXPECT_EQ(pendulum->WorldX, 130);
  EXPECT_FLOAT_EQ(pendulum->X, 130);
  TMehanizmPart* arm = pendulum->Arm.Get();
  ASSERT_TRUE(arm);
  EXPECT_EQ(arm->ImageName(), "pendulum");
  EXPECT_EQ(arm->Z(), 7);
  EXPECT_EQ(arm->Angle, 0);
  float lowest = 0, highest = 0;
  for (int i = 0; i < 600; ++i) {
    // Read before the step, because the factor comes from the angle at its start. At 0 it is 1 and
    // at 40 degrees about 0.77, which slows the swing near the ends.
    const double before = arm->Angle;
    pendulum->DoMove(kTick);
    EXPECT_NEAR(pendulum->SwingFactor, std::fabs(std::cos(before)), 1e-12);
    lowest = std::min(lowest, arm->Angle);
    highest = std::max(highest, arm->Angle);
  }
  EXPECT_NEAR(lowest, -40 * kPi / 180, 1e-6);
  EXPECT_NEAR(highest, 40 * kPi / 180, 1e-6);
  // The arm hangs from the mount: at angle A its centre is (cos(A + pi/2), sin(A + pi/2)) x
  // (half its height + 3 or + 5) from a point 0.6 across and 0.53 down the mount.
  const double a = arm->Angle;
  // The picture sizes give the numbers: 200 / 2 + 3 = 103 and 200 / 2 + 5 = 105; 0.6 x 60 = 36 and
  // 0.53 x 40 = 21.2; 130 and 50 are the mount's place.
  EXPECT_NEAR(arm->X, std::cos(a + kPi / 2) * 103 + (36 + 130), 1e-3);
  EXPECT_NEAR(arm->Y, std::sin(a + kPi / 2) * 105 + (21.2 + 50), 1e-3);
}

TEST_F(KnifeTest, PendulumBladeQuadTurnsWithTheArm) {
  TKnife* pendulum = Make(702, 100, 50, {{"Amplitude angle", 90}}, "pendulum");
  TMehanizmPart* arm = pendulum->Arm.Get();
  // The arm is placed by hand and UpdateQuad called directly, since DoMove would swing the arm
  // first.
  arm->SetX(200);
  arm->SetY(100);
  arm->Angle = 0;
  pendulum->UpdateQuad();
  // Hanging straight down: an 80 x 40 box 60 px below the arm's centre.
  const TQuad& q = pendulum->Quad;
  EXPECT_NEAR(q.X1, 160, 1e-4);
  EXPECT_NEAR(q.Y1, 180, 1e-4);
  EXPECT_NEAR(q.X2, 160, 1e-4);
  EXPECT_NEAR(q.Y2, 140, 1e-4);
  EXPECT_NEAR(q.X3, 240, 1e-4);
  EXPECT_NEAR(q.Y3, 140, 1e-4);
  EXPECT_NEAR(q.X4, 240, 1e-4);
  EXPECT_NEAR(q.Y4, 180, 1e-4);
  arm->Angle = static_cast<float>(kPi / 2);
  pendulum->UpdateQuad();
  // Corners 1 and 3 are opposite, so their mean is the blade's centre. The offset from the arm
  // turns from (0, 60) to (-60, 0), and 200 - 60 = 140.
  EXPECT_NEAR((q.X1 + q.X3) / 2, 140, 1e-3) << "turned a quarter: the blade stands to the left";
  EXPECT_NEAR((q.Y1 + q.Y3) / 2, 100, 1e-3);
}

TEST_F(KnifeTest, PendulumWithNoAmplitudeIsHeldAtZeroFlippingEveryFrame) {
  TKnife* pendulum = Make(702, 100, 50, {}, "pendulum");
  // With a limit of 0 a step in either direction goes past it, so the angle is put back to 0 and
  // the rate changes sign; each comparison is with the frame before.
  double rate = pendulum->SwingRate;
  for (int i = 0; i < 5; ++i) {
    pendulum->DoMove(kTick);
    EXPECT_EQ(pendulum->Arm->Angle, 0);
    EXPECT_EQ(pendulum->SwingRate, -rate);
    rate = pendulum->SwingRate;
  }
}

TEST_F(KnifeTest, SpareKindsHaveNoPictureAndDoNothing) {
  MakeHero(100, 100);
  for (int kind = 707; kind <= 710; ++kind) {
    TKnife* k = Make(kind, 100, 100);
    k->DoMove(kTick);
    k->DoDraw();
    EXPECT_EQ(k->ImageName(), "");
    // The quad still has its default value, so no contact area was set up, even with a hero on the
    // spot.
    EXPECT_EQ(k->Quad, TQuad{});
  }
}

}  // namespace
