/*
 * Takes single enemies through creation, waypoint walking, waits, throws, falls and death, and
 * checks their state after each step. An enemy is built from a map object added to a fresh world;
 * a test then calls Think, SetState, UpdateAction or DoMove to isolate one step, or runs whole
 * frames when timing matters. Projectiles are found by scanning the engine's sprite list, sounds
 * through a global hook, and random draws by watching RandSeed. Table rows share one world, so
 * many loops kill and free their sprites before the next row.
 */
#include "objects/enemy.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "objects/actor.h"
#include "objects/bullets.h"
#include "objects/object_factory.h"
#include "platform/random.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "tests/objects/enemy_fixture.h"
#include "tests/support/object_world.h"

namespace {

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    W = std::make_unique<TObjectWorld>();
    AddEnemyPictures(*W);
    for (const char* n : {"topor1_bullet", "topor2_bullet", "arbalet_bullet"}) W->AddImage(n, 32, 32);
    W->AddImage("actor_stand", 60, 100);
    // The lambda keeps this fixture's pointer in a global, so TearDown must clear it before the
    // fixture is destroyed.
    OnEffectPlayed = [this](const std::string& key) { Sounds.push_back(key); };
  }
  void TearDown() override { OnEffectPlayed = nullptr; }
  // AddObject returns the index by which the enemy finds its map object. The tests never delete an
  // enemy; they mark it with Kill and leave the freeing to the engine.
  TEnemy* Make(const TObjectInfo& o) { return new TEnemy(W->Engine, W->AddObject(o)); }
  // Stands at (100, 200) with speed 0.3 whatever the waypoints are, so distances in the tests are
  // counted from there.
  TEnemy* Walker(int32_t code, std::vector<TCheckPoint> wps, int32_t direction = 1) {
    return Make(EnemyObject(code, 100, 200, direction, 0.3, std::move(wps)));
  }
  // The newest live projectile.
  TEnemyBullet* LastShot() const {
    // Each live projectile found replaces the one before, so the last in list order is returned,
    // or null when there is none.
    TEnemyBullet* last = nullptr;
    for (TSprite* s : W->Engine->Sprites())
      if (auto* b = dynamic_cast<TEnemyBullet*>(s); b && !b->Dead()) last = b;
    return last;
  }
  int Shots() const {
    int n = 0;
    for (TSprite* s : W->Engine->Sprites()) n += dynamic_cast<TEnemyBullet*>(s) && !s->Dead();
    return n;
  }
  std::unique_ptr<TObjectWorld> W;
  std::vector<std::string> Sounds;
};

// Direction 0 starts mirrored in state 1 at the last waypoint. Direction -1 also starts at the
// last one, index 2 of three, but unmirrored in state 0. Both positive directions start at the
// first.
TEST_F(EnemyTest, DirectionPicksTheFirstStateAndTheWayRound) {
  const std::vector<TCheckPoint> wps = {{0, 0, {}}, {50, 0, {}}, {90, 0, {}}};
  struct Case {
    int32_t direction;
    uint8_t state;
    uint8_t mirror;
    int32_t index;
  } cases[] = {{0, 1, 1, 2}, {1, 0, 0, 0}, {2, 0, 0, 0}, {-1, 0, 0, 2}};
  for (const Case& c : cases) {
    TEnemy* e = Walker(601, wps, c.direction);
    EXPECT_EQ(e->State, c.state) << c.direction;
    EXPECT_EQ(e->MirrorX, c.mirror) << c.direction;
    EXPECT_EQ(e->WaypointIndex, c.index) << c.direction;
    EXPECT_EQ(e->PatrolDirection, c.direction);
    EXPECT_EQ(e->ImageName(), "ork1_go");
    EXPECT_EQ(e->Name, "enemy");
    EXPECT_EQ(e->Kickable, 1);
  }
}

TEST_F(EnemyTest, SpeedsAndPeriodsFollowTheDifficulty) {
  struct Case {
    double factor;
    int32_t code;
    // A speed of 1 is 320 px a second times the difficulty, and the walking speed takes a further
    // 0.8: 320 * 1.2 = 384 and 384 * 0.8 = 307.2. Code 606 has another 0.7 on both, giving 224 and
    // 179.2.
    float speed, superSpeed;
    // The period is divided by the difficulty and stored whole: 100 / 1.2 = 83.3 becomes 83, and
    // 100 / 0.8 is 125. Dividing by 0 gives infinity, which has to be clamped before it can become
    // an integer.
    int32_t shootPeriod;
  } cases[] = {
      {1.2, 602, 307.2f, 384.0f, 83},
      {0.8, 602, 204.8f, 256.0f, 125},
      {1.0, 606, 179.2f, 224.0f, 100},  // a slow code
      {0.0, 602, 0.0f, 0.0f, INT32_MAX},  // no difficulty chosen: the period saturates
  };
  for (const Case& c : cases) {
    Form1->DifficultyFactor = c.factor;
    TObjectInfo o = EnemyObject(c.code, 0, 0, 1, 1, {{0, 0, {}}});
    o.RealParams.push_back({"SuperSpeed", 1});
    o.RealParams.push_back({"ShootPeriod", 100});
    o.RealParams.push_back({"AimPeriod", 0});
    TEnemy* e = Make(o);
    EXPECT_FLOAT_EQ(e->Speed, c.speed) << c.factor;
    EXPECT_FLOAT_EQ(e->SuperSpeed, c.superSpeed) << c.factor;
    EXPECT_EQ(e->CurrentSpeed, e->Speed);
    EXPECT_EQ(e->ShootPeriod, c.shootPeriod) << c.factor;
    EXPECT_EQ(e->ShootTimer, c.shootPeriod);
    EXPECT_EQ(e->AimPeriod, 0) << c.factor;  // 0 / 0 reads as 0
  }
}

TEST_F(EnemyTest, CreationFixesModesMuzzlesAndWaits) {
  TEnemy* thrower = Walker(603, {{0, 0, {50}}});
  EXPECT_EQ(thrower->AIMode, 2);
  // The muzzle is an offset from the sprite's position and lies outside the picture: 140 + 100 =
  // 240.
  EXPECT_FLOAT_EQ(thrower->MuzzleX, kEnemyW + 100);
  EXPECT_FLOAT_EQ(thrower->MuzzleY, 68);
  EXPECT_EQ(thrower->Waypoints[0].Values[0], 50);
  TEnemy* patroller = Walker(601, {{0, 0, {50}}, {1, 1, {}}});
  EXPECT_EQ(patroller->Waypoints[0].Values[0], 0);  // 601 never waits
  EXPECT_TRUE(patroller->Waypoints[1].Values.empty());
  TObjectInfo o = EnemyObject(611, 0, 0, 1, 1, {});
  o.IntParams.push_back({"AI", 3});
  o.IntParams.push_back({"Flying", 1});
  const int32_t index = W->AddObject(o);
  // The factory answers null for a code without pictures, so its callers must check before using
  // the result.
  EXPECT_EQ(GameObjectFactory().CreateEnemy(W->Engine, index), nullptr);  // no pictures for 611
  EXPECT_NE(dynamic_cast<TEnemy*>(GameObjectFactory().CreateEnemy(W->Engine, W->AddObject(EnemyObject(601, 0, 0, 1, 1, {})))),
            nullptr);
}

TEST_F(EnemyTest, WalkerArrivesWithinReachHorizontallyWhateverItsHeight) {
  // In state 2 with the waypoint 3 px ahead and far below: no turn, the next waypoint.
  TEnemy* e = Walker(601, {{103, 400, {}}, {500, 0, {}}});
  e->SetState(2);
  e->Think();
  EXPECT_EQ(e->State, 2);
  EXPECT_EQ(e->WaypointIndex, 1);
  e->Think();
  EXPECT_EQ(e->State, 2);
  // Back to the waypoint at 103 with the enemy now at 400: the target lies behind it, so this time
  // it turns to state 3.
  e->WaypointIndex = 0;
  e->X = 400;
  e->Think();
  EXPECT_EQ(e->State, 3);
}

TEST_F(EnemyTest, FlyerArrivesOnlyWhenNearOnBothAxes) {
  TObjectInfo o = EnemyObject(605, 100, 200, 1, 0.3, {{100, 300, {}}, {400, 100, {}}});
  o.IntParams.push_back({"Flying", 1});
  TEnemy* e = Make(o);
  e->Think();  // level with the waypoint, far above it
  EXPECT_EQ(e->WaypointIndex, 0);
  // 2 stands for no horizontal step, as the enemy is already level with x 100; a vertical 1 is
  // down, towards 300. With no horizontal step the flyer takes state 3.
  EXPECT_EQ(e->HorizontalMove, 2);
  EXPECT_EQ(e->VerticalMove, 1);
  EXPECT_EQ(e->State, 3);
  // Now 2 px short of the waypoint, near enough on both axes. The next one at (400, 100) is to the
  // right and above, hence 0 and 0.
  e->Y = 298;
  e->Think();  // arrives, then heads for the next one at once
  EXPECT_EQ(e->WaypointIndex, 1);
  EXPECT_EQ(e->HorizontalMove, 0);
  EXPECT_EQ(e->VerticalMove, 0);
  EXPECT_EQ(e->State, 2);
}

TEST_F(EnemyTest, WaitRoundsHalfToEvenAndCountsDown) {
  struct Case {
    // Rounded to whole ticks, halves to the even number: 0.5 becomes 0 and causes no wait, 2.5
    // becomes 2. The waiting state keeps the facing: 0 and 2 lead to 8, 1 and 3 to 9.
    double wait;
    uint8_t from, state;
    bool waiting;
  } cases[] = {{50, 2, 8, true}, {50, 3, 9, true}, {50, 1, 9, true}, {0.5, 2, 2, false}, {2.5, 0, 8, true}};
  for (const Case& c : cases) {
    // Code 602 is used because 601 has its waits zeroed at creation.
    TEnemy* e = Walker(602, {{100, 200, {c.wait}}, {600, 200, {}}});
    e->SetState(c.from);
    e->Think();
    EXPECT_EQ(e->State, c.state) << c.wait;
    EXPECT_EQ(e->Waiting != 0, c.waiting) << c.wait;
    EXPECT_EQ(e->WaypointIndex, 1) << c.wait;  // the index moves on anyway
    // nearbyint rounds halves to even in the default rounding mode, so it gives the same whole
    // number as the enemy's own rounding.
    EXPECT_EQ(e->WaitTimer, std::nearbyint(c.wait));
  }
  TEnemy* bare = Walker(602, {{100, 200, {}}, {600, 200, {}}});  // a waypoint without values
  bare->SetState(2);
  bare->Think();
  EXPECT_EQ(bare->Waiting, 0);
  EXPECT_EQ(bare->WaypointIndex, 1);
  TEnemy* e = Walker(602, {{100, 200, {3}}, {600, 200, {}}});
  e->SetState(2);
  int frames = 0;
  do {
    e->Think();
    ++frames;
  } while (e->Waiting && frames < 100);
  EXPECT_EQ(frames, 5);  // arrival, three frames counting, the frame that ends it
  e->Think();
  EXPECT_EQ(e->State, 2);
}

TEST_F(EnemyTest, WithoutWaypointsAnEnemyKeepsItsState) {
  // Direction 0 would start at the last waypoint; with an empty list the index has to stay 0
  // instead of becoming -1.
  TEnemy* e = Walker(602, {}, 0);
  for (int i = 0; i < 5; ++i) W->Frame();
  EXPECT_EQ(e->State, 1);
  EXPECT_EQ(e->WaypointIndex, 0);
  EXPECT_EQ(e->Waiting, 0);
}

TEST_F(EnemyTest, AnimationOfTheStates) {
  TEnemy* e = Walker(603, {{0, 0, {}}});
  e->SetState(3);
  EXPECT_EQ(e->ImageName(), "ork3_go");
  EXPECT_EQ(e->MirrorX, 1);
  EXPECT_FLOAT_EQ(e->AnimSpeed, 25);
  // A charging enemy shows its attack picture while it walks, at 33 instead of 25. The flag is
  // read when the state is applied, so it must be set before SetState.
  e->Charging = 1;
  e->SetState(2);
  EXPECT_EQ(e->ImageName(), "ork3_at");
  EXPECT_FLOAT_EQ(e->AnimSpeed, 33);
  EXPECT_EQ(e->MirrorX, 0);
  e->Charging = 0;
  e->SetState(9);
  EXPECT_EQ(e->ImageName(), "ork3_stand");
  EXPECT_EQ(e->AnimCount, 4);
  // The attack starts once; applying it again keeps its place.
  e->SetState(5);
  EXPECT_EQ(e->ImageName(), "ork3_at");
  EXPECT_FLOAT_EQ(e->AnimSpeed, 18);
  EXPECT_EQ(e->Looped, 0);
  EXPECT_EQ(e->MirrorX, 1);  // state 5 keeps the mirroring
  e->AnimPos = 4.5f;
  e->Fired = 1;
  // Applying state 5 again must not rewind the animation or clear Fired, or one attack could throw
  // more than once.
  e->SetState(5);
  EXPECT_FLOAT_EQ(e->AnimPos, 4.5f);
  EXPECT_EQ(e->Fired, 1);
  TEnemy* snake = Walker(606, {{0, 0, {}}});
  snake->SetState(2);
  // Twice the 6 frames of the walk picture at twice the rate of 603's walk, so a cycle still lasts
  // 0.24 s: 12 / 50 = 6 / 25.
  EXPECT_EQ(snake->AnimCount, 12);
  EXPECT_FLOAT_EQ(snake->AnimSpeed, 50);
}

TEST_F(EnemyTest, ThrowStartsAtTheMuzzleAndMirrors) {
  for (uint8_t mirrored : {0, 1}) {
    TEnemy* e = Walker(603, {{0, 0, {}}});
    e->SetState(5);
    e->MirrorX = mirrored;
    // Jumps straight to the frame at which 603 throws, so no animation has to be played first.
    e->SetPatternIndex(8);
    e->UpdateAction(FrameTime);
    EXPECT_EQ(e->Fired, 1);
    TEnemyBullet* b = dynamic_cast<TEnemyBullet*>(W->Engine->Sprites().back());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Kind, 6);
    EXPECT_EQ(b->Z(), e->Z() + 1);
    EXPECT_EQ(b->MirrorX, mirrored);
    EXPECT_DOUBLE_EQ(b->Heading, mirrored ? -180 : 0);
    // The muzzle is reflected across the picture: 100 + 240 = 340 facing right, 100 + 140 - 240 =
    // 0 when mirrored.
    EXPECT_FLOAT_EQ(b->X, mirrored ? 100 + kEnemyW - (kEnemyW + 100) : 100 + kEnemyW + 100);
    EXPECT_FLOAT_EQ(b->Y, 200 + 68);
    const size_t count = W->Engine->Sprites().size();
    e->UpdateAction(FrameTime);  // one projectile per attack
    EXPECT_EQ(W->Engine->Sprites().size(), count);
    b->Kill();
    e->Kill();
    W->Engine->FreeDead();
  }
}

TEST_F(EnemyTest, KnockOutFadesInOnePointTwoSecondsAndDrawsADeathSound) {
  TEnemy* e = Walker(601, {{100, 200, {}}});
  // The draw counts below rely on the seed starting at 0. One draw turns seed s into s * 134775813
  // + 1 in 32 bits, so the first leaves 1.
  EXPECT_EQ(RandSeed, 0u);
  // State 7 is a request: the enemy ends up in state 4 with Dying set.
  e->SetState(7);
  EXPECT_EQ(e->State, 4);
  EXPECT_EQ(e->Dying, 1);
  EXPECT_EQ(e->ImageName(), "ork1_konf");
  EXPECT_DOUBLE_EQ(e->VY, -2060 / 4.1);
  EXPECT_EQ(e->DyingSpeedX, 100);  // no hero: it drifts right
  EXPECT_EQ(RandSeed, 1u);         // one draw for "orkdead" and its digit
  // The loop below needs a reference that turns false once the faded enemy is freed; a plain
  // pointer would be left dangling.
  TRef<TEnemy> ref(e);
  int frames = 0;
  while (ref && frames < 200) {
    W->Frame();
    ++frames;
  }
  // 255 down to 15 at 200 a second: 90 frames of fading, the next one removes it.
  EXPECT_GE(frames, 90);
  EXPECT_LE(frames, 91);

  // A dying enemy can be knocked out again; a butterfly's death draws nothing.
  TEnemy* f = Walker(605, {{100, 200, {}}});
  f->SetState(7);
  EXPECT_EQ(RandSeed, 1u);
  EXPECT_EQ(f->ImageName(), "butterfly_go");
  TEnemy* g = Walker(618, {{100, 200, {}}});
  g->KnockOut();
  g->SetAlpha(100);
  g->AnimPos = 3;
  g->KnockOut();
  // From 1, the first knock-out draws 134775814 and the second the value given here, so a repeated
  // knock-out draws again.
  EXPECT_EQ(RandSeed, 134775814u * 134775813u + 1u) << "two draws";
  // A repeated knock-out fades on from the current alpha of 100 rather than from 255, though the
  // animation starts over.
  EXPECT_EQ(g->DyingAlpha, 100);
  EXPECT_EQ(g->AnimPos, 0);
  EXPECT_FLOAT_EQ(g->AnimSpeed, 16);
}

TEST_F(EnemyTest, WalkerFallsOnlyInsideTheBox) {
  struct Case {
    // The limits at -175, 975 and 750 still count as inside; one pixel further and the enemy hangs
    // still.
    float x, y;
    bool falls;
  } cases[] = {{-175, 0, true}, {975, 750, true}, {-176, 0, false}, {976, 0, false}, {0, -151, false}, {0, 751, false}};
  for (const Case& c : cases) {
    TEnemy* e = Walker(601, {{c.x, c.y, {}}});
    // The move places the sprite from its world position, so these two fields put the enemy at the
    // row's spot. Setting Y alone would not do, and the expected height is counted from c.y, not
    // from the 200 it was made at.
    e->WorldX = c.x;
    e->WorldY = c.y;
    const double vy = e->VY;
    e->DoMove(FrameTime);
    const double dt = FrameTime;
    if (c.falls) {
      // Speed over the frame plus half the gravity term; with 4200 and a frame of 1/75 s that term
      // adds about 0.37 px.
      EXPECT_FLOAT_EQ(e->Y, static_cast<float>(c.y + vy * dt + 4200 * dt * dt / 2)) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(e->Y, c.y) << c.x << "," << c.y;
    }
    EXPECT_EQ(e->VY, vy) << "already past the fall limit";
    e->Kill();
  }
}

// Each thrower's projectile leaves at its frame of the attack, from its muzzle, with its speed
// (doubled into pixels per tick) and its sound.
TEST_F(EnemyTest, ThrowersOfEveryAttackKind) {
  struct Case {
    int32_t code;
    int32_t frame;
    int32_t projectile;
    double speed;  // pixels per tick
    float muzzleX, muzzleY;
    const char* sound;
  } cases[] = {
      {603, 8, 6, 6, kEnemyW + 100, 68, "enemyshot1"},
      {612, 6, 7, 10, kEnemyW + 140, 83, nullptr},
      {620, 6, 7, 10, kEnemyW + 145, 86, nullptr},
      {619, 8, 8, 6, kEnemyW + 70, 55, "enemyshot2"},
  };
  for (const Case& c : cases) {
    for (uint8_t mirrored : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.code << (mirrored ? " mirrored" : ""));
      // Direction 0 creates the enemy mirrored, and state 5 keeps that facing, so the mirrored
      // pass needs no change by hand.
      TEnemy* e = Walker(c.code, {{0, 0, {}}}, mirrored ? 0 : 1);
      EXPECT_EQ(e->AIMode, 2);
      e->SetState(5);
      EXPECT_EQ(e->MirrorX, mirrored);
      Sounds.clear();
      // Tries the frame just before the throw first, to pin down the exact frame at which the
      // projectile appears.
      e->SetPatternIndex(c.frame - 1);
      e->UpdateAction(FrameTime);
      EXPECT_EQ(Shots(), 0) << "one frame early";
      e->SetPatternIndex(c.frame);
      e->UpdateAction(FrameTime);
      ASSERT_EQ(Shots(), 1);
      TEnemyBullet* b = LastShot();
      EXPECT_EQ(b->Kind, c.projectile);
      EXPECT_DOUBLE_EQ(b->Speed, c.speed);
      EXPECT_DOUBLE_EQ(b->Heading, mirrored ? -180 : 0);
      EXPECT_EQ(b->MirrorX, mirrored);
      EXPECT_FLOAT_EQ(b->X, mirrored ? 100 + kEnemyW - c.muzzleX : 100 + c.muzzleX);
      EXPECT_FLOAT_EQ(b->Y, 200 + c.muzzleY);
      // The whole list is compared, so a null sound in the table means that the throw plays
      // nothing at all.
      EXPECT_EQ(Sounds, c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
      e->UpdateAction(FrameTime);
      EXPECT_EQ(Shots(), 1) << "one projectile per attack";
      // Projectiles go as well as the enemy, so that Shots starts from 0 in the next pass.
      for (TSprite* s : W->Engine->Sprites()) s->Kill();
      W->Engine->FreeDead();
    }
  }
}

TEST_F(EnemyTest, WhenTheAttackEndsItWalksTheWayItFaces) {
  for (uint8_t mirrored : {0, 1}) {
    SCOPED_TRACE(int(mirrored));
    // The waypoint is to the right in both passes. The mirrored enemy still leaves the attack in
    // state 3, so the facing decides, not the target.
    TEnemy* e = Walker(612, {{900, 200, {}}}, mirrored ? 0 : 1);
    e->SetState(5);
    int frames = 0;
    while (e->State == 5 && frames < 200) {
      // Read before the frame runs: the frame that leaves state 5 must begin with the animation
      // already stopped.
      const bool animating = e->DoAnimate != 0;
      W->Frame();
      ++frames;
      if (e->State == 5) EXPECT_EQ(e->ImageName(), "ork7_at");
      if (e->State != 5) EXPECT_FALSE(animating) << "only once the attack has played";
    }
    // 10 pictures at 20 a second end in the 38th frame of 1/75 s (37.5 frames' worth); the 39th
    // sees the attack ended.
    EXPECT_EQ(frames, 39);
    EXPECT_EQ(e->State, mirrored ? 3 : 2);
    EXPECT_EQ(e->MirrorX, mirrored);
    EXPECT_EQ(e->ImageName(), "ork7_go");
    EXPECT_TRUE(e->Looped);
    e->Kill();
    W->Engine->FreeDead();
  }
}

TEST_F(EnemyTest, FlyerStepsOnBothAxesAtItsSpeed) {
  struct Case {
    const char* what;
    float wx, wy;
    int dx, dy;  // -1, 0 or +1 steps
    uint8_t state;
  } cases[] = {
      {"right and down", 500, 500, 1, 1, 2},
      {"left and up", -300, -100, -1, -1, 3},
      {"straight up", 102, -100, 0, -1, 3},
      {"straight right", 500, 203, 1, 0, 2},
  };
  for (const Case& c : cases) {
    TObjectInfo o = EnemyObject(605, 100, 200, 1, 0.3, {{c.wx, c.wy, {}}});
    o.IntParams.push_back({"Flying", 1});
    TEnemy* e = Make(o);
    e->DoMove(FrameTime);
    // 76.8 px a second over 1/75 s is 1.024 px. A diagonal flight takes the full step on both
    // axes, and an axis within a few pixels of the waypoint, such as 102 against 100, takes none.
    const double step = 0.3 * 320 * 0.8 * FrameTime;  // no gravity, no terrain
    EXPECT_NEAR(e->X, 100 + c.dx * step, 1e-4) << c.what;
    EXPECT_NEAR(e->Y, 200 + c.dy * step, 1e-4) << c.what;
    EXPECT_EQ(e->State, c.state) << c.what;
    EXPECT_NEAR(e->WorldX, e->X, 1e-6) << c.what;
    e->Kill();
    W->Engine->FreeDead();
  }
}

TEST_F(EnemyTest, AKnockedOutEnemyDriftsAwayFromTheHero) {
  for (float heroX : {400.0f, 20.0f}) {
    SCOPED_TRACE(heroX);
    auto* hero = new TActor(W->Engine, heroX, 150, 5);
    Form1->Hero = hero;
    TEnemy* e = Walker(601, {{100, 200, {}}});
    e->KnockOut();
    // The hero's side fixes the sign at the moment of the knock-out: at 400 he is to the right, so
    // the enemy drifts left.
    EXPECT_EQ(e->DyingSpeedX, heroX > 100 ? -100 : 100);
    e->DoMove(FrameTime);
    EXPECT_NEAR(e->X, 100 + e->DyingSpeedX * FrameTime, 1e-4) << "airborne, it drifts";
    hero->Kill();
    e->Kill();
    W->Engine->FreeDead();
  }
}

TEST_F(EnemyTest, DeathSoundOfEveryCode) {
  const std::string ork = "orkdead";
  struct Case {
    int32_t code;
    std::string sound;  // "orkdead" takes a digit; empty: silent
  } cases[] = {
      {601, ork}, {602, ork}, {603, ork}, {604, ork}, {605, ""}, {606, "snake_dead"}, {607, "snake_dead"},
      {608, ""}, {609, ""}, {610, ork}, {612, ork}, {614, ""}, {615, "ulitka_dead"}, {616, "ulitka_dead"},
      {617, ork}, {618, ork}, {619, ork}, {620, ork}, {621, ork}, {622, ork}, {623, "ulitka_dead"},
      {624, "snake_dead"}, {625, ""}, {626, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TEnemy* e = Walker(c.code, {{100, 200, {}}});
    // Set again for each row, because an "orkdead" row moves the seed on; the other rows must
    // leave it exactly as it is here.
    RandSeed = 0x9E3779B9u;  // its next digit 0 to 4 is 1
    Sounds.clear();
    e->KnockOut();
    if (c.sound == ork) {
      EXPECT_EQ(Sounds, std::vector<std::string>{"orkdead1"});
    } else if (c.sound.empty()) {
      EXPECT_TRUE(Sounds.empty());
      EXPECT_EQ(RandSeed, 0x9E3779B9u) << "no digit drawn";
    } else {
      EXPECT_EQ(Sounds, std::vector<std::string>{c.sound});
      EXPECT_EQ(RandSeed, 0x9E3779B9u) << "no digit drawn";
    }
    e->Kill();
    W->Engine->FreeDead();
  }
}

}  // namespace
