/*
 * Checks when, where and how TShooterEnemy turrets fire, mostly by running whole frames in a
 * TObjectWorld and searching the sprite list for live TEnemyBullet objects. Barrel guns such as
 * kind 1 fire as soon as their period timer is found below 0, along a barrel that sweeps a little
 * each frame. For the animated kinds the timer starts a picture cycle, and the shot follows at a
 * set frame or at the cycle's end. The period is worked out from Form1->DifficultyFactor during
 * construction, so a test sets the factor before calling Make.
 */
#include "objects/turret.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objects/bullets.h"
#include "objects/decoration.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "tests/support/object_world.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class TurretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    W = std::make_unique<TObjectWorld>();
    // These pictures must be in place before a turret is built, because a missing one makes the
    // constructor throw.
    for (const char* n : {"wallgun1", "stationargun_1", "stationargun_2", "bow", "ballista", "strelomet", "katapulta"})
      W->AddImage(n, 120, 90, 6);
    for (const char* n : {"wallgun1_part1", "stationargun1_part1", "stationargun1_part2", "stationargun1_part3",
                          "stationargun1_part4", "stationargun1_dulo", "stationargun2_part1", "stationargun2_dulo",
                          "bow_part1", "bow_part2"})
      W->AddImage(n, 16, 40, 4);
    W->AddImage("wallgun1_smoke", 32, 32, 4);
    // The lookup keeps a picture that is already there, from the world or from an earlier kind,
    // from being added twice.
    for (int kind = 0; kind < 14; ++kind)
      if (!Form1->Images.ImageByName(TBullet::KindImage(kind))) W->AddImage(TBullet::KindImage(kind), 12, 12);
  }
  TShooterEnemy* Make(int32_t kind, double period = 100, int32_t mirror = 0, double x = 350, double y = 300) {
    TObjectInfo o;
    // Map kinds start at 650, so turret kind 5 is map object 655. The constructor takes the turret
    // kind and the index AddObject returns.
    o.Kind = 650 + kind;
    o.X = x;
    o.Y = y;
    o.Z = 4;
    o.IntParams = {{"DoMirrorX", mirror}};
    o.RealParams = {{"ShootPeriod", period}};
    return new TShooterEnemy(W->Engine, kind, W->AddObject(o), x, y, 4);
  }
  // The pointers hold until the engine frees dead sprites, so fetch a new list after FreeDead.
  std::vector<TEnemyBullet*> Shots() const {
    std::vector<TEnemyBullet*> out;
    for (TSprite* s : W->Engine->Sprites())
      if (auto* b = dynamic_cast<TEnemyBullet*>(s); b && !b->Dead()) out.push_back(b);
    return out;
  }
  // Frames until the first live shot, at most limit; -1 when none.
  int FramesToFirstShot(int limit) {
    // Counting starts at 1, so the result includes the frame in which the shot appeared.
    for (int n = 1; n <= limit; ++n) {
      W->Frame();
      if (!Shots().empty()) return n;
    }
    return -1;
  }
  std::unique_ptr<TObjectWorld> W;
};

TEST_F(TurretTest, ShootPeriodInSecondsByDifficulty) {
  struct Case {
    // A map period of 100 is 2.5 s at factor 1, divided by the factor: 2.5 / 0.8 = 3.125 s. The
    // timer starts at a full period, so a new turret does not fire at once.
    double factor, seconds;
  } cases[] = {{1.0, 2.5}, {0.8, 3.125}, {1.2, 2.5 / 1.2}};
  for (const Case& c : cases) {
    Form1->DifficultyFactor = c.factor;
    TShooterEnemy* t = Make(1);
    EXPECT_DOUBLE_EQ(t->ShootPeriod, c.seconds) << c.factor;
    EXPECT_DOUBLE_EQ(t->ShootTimer, c.seconds);
  }
}

TEST_F(TurretTest, BarrelGunFirstShootsAfterOnePeriodAlongItsBarrel) {
  TShooterEnemy* t = Make(1);
  // 2.5 s at 1/75 s a frame: the timer is below 0 in the 189th frame.
  for (int n = 1; n <= 188; ++n) W->Frame();
  ASSERT_TRUE(Shots().empty());
  TMehanizmPart* barrel = t->Parts[4].Get();
  ASSERT_NE(barrel, nullptr);
  // Must be read before the frame, since the shot uses this angle and the same frame then moves
  // the barrel.
  const double b = barrel->Angle;  // where the barrel points before this frame's sweep
  const float bx = barrel->X, by = barrel->Y;
  W->Frame();
  std::vector<TEnemyBullet*> shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  TEnemyBullet* s = shots[0];
  EXPECT_EQ(s->Kind, 2);
  // The barrel picture points up at angle 0, while heading 0 is to the right; an upright barrel
  // therefore gives heading -90.
  EXPECT_DOUBLE_EQ(s->Heading, b * 180 / kPi - 90);
  // Half the diagonal of the 16 x 40 barrel picture, about 21.5: how far from the barrel's
  // position the shot starts.
  const double r = std::sqrt(8.0 * 8.0 + 20.0 * 20.0);
  // The new shot already moves in the frame that fires it, so one tick of its velocity is added to
  // the start point.
  const double t1 = 1.0f / 75 * 75.0;
  EXPECT_NEAR(s->WorldX, bx + std::cos(b - kPi / 2) * r + s->VX * t1 - 0.0, 1e-3);
  EXPECT_EQ(s->Z(), t->Z() + 1);
  // The timer is tested before it is counted down. After 188 frames it is 2.5 - 188/75 = -0.007;
  // the 189th fires, restarts it at 2.5 and takes off its own 1/75.
  EXPECT_NEAR(t->ShootTimer, 2.5 - 1.0f / 75, 1e-6);
  (void)by;
}

TEST_F(TurretTest, AnimatedKindsShootAtTheirFrame) {
  struct Case {
    int32_t kind;
    int32_t patternAtShot;
    // Kinds 0 and 6 shoot in mid-cycle, still animating. Kinds 2, 3 and 4 shoot once the cycle has
    // ended, so the animation is off and the picture is back at 0.
    uint8_t animatingAtShot;
    int32_t projectile;
    double heading;
  } cases[] = {
      {0, 4, 1, 1, -150},  // past frame index 3
      {6, 5, 1, 10, -20},  // past frame index 4
      {2, 0, 0, 4, -180},  // at the end of the cycle
      {3, 0, 0, 13, 0},
      {4, 0, 0, 9, -170},
  };
  for (const Case& c : cases) {
    TShooterEnemy* t = Make(c.kind);
    const int n = FramesToFirstShot(300);
    ASSERT_GT(n, 189) << c.kind;  // the cycle starts after one period, the shot comes later
    EXPECT_EQ(t->PatternIndex, c.patternAtShot) << c.kind;
    EXPECT_EQ(t->DoAnimate, c.animatingAtShot) << c.kind;
    std::vector<TEnemyBullet*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u) << c.kind;
    EXPECT_EQ(shots[0]->Kind, c.projectile) << c.kind;
    EXPECT_DOUBLE_EQ(shots[0]->Heading, c.heading) << c.kind;
    // Counted in the frame of the shot, before the extra frames below can change the smoke.
    int smoke = 0;
    for (TSprite* s : W->Engine->Sprites()) smoke += dynamic_cast<TSmoke*>(s) != nullptr;
    EXPECT_EQ(smoke, c.kind == 0 ? 1 : 0) << c.kind;
    // 30 frames are 0.4 s, well short of the next 2.5 s period, so a second shot could only come
    // from the same cycle. The first may be gone by then, hence at most one.
    for (int i = 0; i < 30; ++i) W->Frame();
    EXPECT_LE(Shots().size(), 1u) << "one shot a cycle";
    t->Kill();
    for (TEnemyBullet* s : Shots()) s->Kill();
    W->Engine->FreeDead();
    // Clears what is left, smoke included, so the next kind starts with nothing to miscount.
    for (TSprite* s : W->Engine->Sprites()) s->Kill();
    W->Engine->FreeDead();
  }
}

TEST_F(TurretTest, MirroringOfTheKinds) {
  struct Case {
    int32_t kind, key;
    uint8_t mirrored;
    // Kind 0 goes from 46 to 110 when mirrored, not to the plain reflection 120 - 46 = 74, so each
    // facing needs its own value. Kinds 1 and 5 ignore the mirror key and keep 0. Key 2 does not
    // mirror; key 1 does.
    float muzzleX;
  } cases[] = {{0, 1, 1, 110}, {0, 2, 0, 46}, {2, 1, 1, 85}, {6, 1, 1, 32}, {1, 1, 0, 0}, {5, 1, 0, 0}};
  for (const Case& c : cases) {
    TShooterEnemy* t = Make(c.kind, 100, c.key);
    EXPECT_EQ(t->MirrorX, c.mirrored) << c.kind << " " << c.key;
    EXPECT_FLOAT_EQ(t->MuzzleX, c.muzzleX) << c.kind << " " << c.key;
    for (int i = 0; i < t->PartCount; ++i) EXPECT_EQ(t->Parts[size_t(i)]->MirrorX, c.mirrored);
  }
  TShooterEnemy* wall = Make(0, 100, 1);
  EXPECT_EQ(wall->PartCount, 1);
  EXPECT_FLOAT_EQ(wall->PartOffsets[0].x, 21);
  EXPECT_FLOAT_EQ(wall->PartOffsets[0].y, 43);
}

TEST_F(TurretTest, BarrelSweepsBetweenItsStops) {
  TShooterEnemy* t = Make(5, 1000);
  EXPECT_EQ(t->PartCount, 5);
  EXPECT_FLOAT_EQ(t->BarrelRadius.x, 40);
  EXPECT_FLOAT_EQ(t->BarrelRadius.y, 60);
  // Every part starts at the first offset.
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(t->Parts[size_t(i)]->X, 350);
  auto degrees = [&] { return t->BarrelAngle * 180 / kPi; };
  EXPECT_NEAR(degrees(), -90, 1e-9);
  struct Step {
    int frames;
    double angle;
  } steps[] = {{29, -32}, {1, -32}, {1, -34}, {62, -158}, {1, -158}, {1, -156}};
  // The barrel turns 2 degrees a frame: 29 frames take it from -90 to -32. At a stop it spends one
  // frame on reversing, so the angle repeats before it moves back; the same happens at -158.
  for (const Step& s : steps) {
    for (int i = 0; i < s.frames; ++i) W->Frame();
    EXPECT_NEAR(degrees(), s.angle, 1e-9);
  }
  TMehanizmPart* barrel = t->Parts[4].Get();
  // The parts are placed before the angle steps, so they trail BarrelAngle by one step: the angle
  // now reads -156 while the barrel still sits at -158.
  const double placed = t->BarrelAngle - 2 * kPi / 180;  // placed before the last step up
  EXPECT_NEAR(barrel->Angle, placed + kPi / 2, 1e-6);
  // With the pivot at 386 this is 386 + cos(-158 degrees) * 40, about 348.9.
  EXPECT_NEAR(barrel->X, t->Pivot.x + std::cos(placed) * 40, 1e-3);
  EXPECT_FLOAT_EQ(t->Pivot.x, 350 + 36);
  EXPECT_FLOAT_EQ(t->Pivot.y, 300 + 90 - 3);
}

TEST_F(TurretTest, ZeroPeriodFiresBarrelsEveryFrameAndStallsTheOthers) {
  TShooterEnemy* gun = Make(1, 0);
  TShooterEnemy* bow = Make(2, 0);
  W->Frame();  // the first frame only counts the timer below 0
  int shots = 0;
  for (int n = 0; n < 10; ++n) {
    W->Frame();
    for (TEnemyBullet* s : Shots()) {
      EXPECT_EQ(s->Kind, 2);
      // Removing the shot leaves the next frame with just its own to count.
      s->Kill();
      ++shots;
    }
    W->Engine->FreeDead();
  }
  EXPECT_EQ(shots, 10);
  // The timer is below 0 again after every frame, so the bow's cycle restarts each time and never
  // gets to the end, where it would shoot.
  EXPECT_EQ(bow->PatternIndex, 0);
  (void)gun;
}

TEST_F(TurretTest, NoDifficultyNeverFiresAndEmptyKindsStayInert) {
  Form1->DifficultyFactor = 0;
  TShooterEnemy* a = Make(1, 100);
  TShooterEnemy* b = Make(1, 0);  // 0 / 0
  // 100 / 0 is infinite and stays so when time is taken off, and NaN compares false with
  // everything. Neither timer is ever below 0.
  EXPECT_TRUE(std::isinf(a->ShootPeriod));
  EXPECT_TRUE(std::isnan(b->ShootPeriod));
  // Restored so that the next turret has a real period of 0.025 s; its silence then comes from its
  // kind and not from the factor.
  Form1->DifficultyFactor = 1;
  TShooterEnemy* empty = Make(8, 1);
  EXPECT_EQ(empty->Visible, 0);
  EXPECT_EQ(empty->PartCount, 0);
  EXPECT_TRUE(empty->ImageName().empty());
  empty->Fire();
  // 300 frames are 4 s, and all three turrets are still in the world, so this covers the two above
  // as well.
  EXPECT_EQ(FramesToFirstShot(300), -1);
}

TEST_F(TurretTest, AMissingPictureRaises) {
  Form1->Images.ClearImages();
  EXPECT_THROW(Make(3), EAssertionFailed);
}

// The shot leaves wherever the turret is; its sound only while the turret's corner is on the
// screen, strictly inside -100..900 by -100..700. A barrel gun shoots from its barrel, but the
// gate reads the turret's own position.
TEST_F(TurretTest, TheShotIsHeardOnlyFromATurretOnTheScreen) {
  std::vector<std::string> sounds;
  // The hook is global and captures a local vector by reference, so it has to be reset before the
  // test returns.
  OnEffectPlayed = [&](const std::string& key) { sounds.push_back(key); };
  struct Case {
    float x, y;
    bool heard;
  } cases[] = {
      {-100, 300, false}, {-99.5f, 300, true}, {899.5f, 300, true}, {900, 300, false},
      {400, -100, false}, {400, -99.5f, true}, {400, 699.5f, true}, {400, 700, false},
      {-2000, 3000, false},
  };
  for (const auto& [kind, sound] : {std::pair<int32_t, const char*>{3, "arbalet"}, {1, "shoter1"}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << c.x << ", " << c.y);
      TShooterEnemy* t = Make(kind);
      W->Frame();  // a barrel gun places its barrel in its first move
      // Set after the frame and followed directly by Fire, so no move can replace the position
      // under test.
      t->SetX(c.x);
      t->SetY(c.y);
      sounds.clear();
      t->Fire();
      EXPECT_EQ(Shots().size(), 1u) << "the shot leaves anyway";
      EXPECT_EQ(sounds, c.heard ? std::vector<std::string>{sound} : std::vector<std::string>{});
      // Kill just marks the sprites, which makes it usable inside the loop; FreeDead then removes
      // them, so the next case again expects exactly one shot.
      for (TSprite* s : W->Engine->Sprites()) s->Kill();
      W->Engine->FreeDead();
    }
  }
  OnEffectPlayed = nullptr;
}

}  // namespace
