/*
 * Checks how enemy and player projectiles fly and what they hit: tiles, enemies and the hero.
 * Motion tests call DoMove and compare world positions, while hit tests place a still shot and
 * call UpdateHitQuad before CheckHits, since the hit test works on the quad computed last. The
 * fixture builds a fresh object world and particle manager for each test, and the shots find the
 * hero through Form1.
 */
#include "objects/bullets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/particle_manager.h"
#include "objects/enemy.h"
#include "objects/game_classes.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/object_world.h"

namespace {

// Parks one of a tile's two quads out of reach, so that a case tests the other one alone.
const TQuad kFar = QuadBox(-900, -900, 1, 1);

class BulletTest : public ::testing::Test {
 protected:
  void SetUp() override {
    W = std::make_unique<TObjectWorld>();
    // The lookup keeps a picture shared by two kinds from being added twice.
    for (int kind = 0; kind < 14; ++kind)
      if (!Form1->Images.ImageByName(TBullet::KindImage(kind))) W->AddImage(TBullet::KindImage(kind), 16, 16);
    for (const char* s : {"ork1_go", "ork1_at", "ork1_stand", "ork1_konf"}) W->AddImage(s, 140, 110, 6);
    W->AddImage("actor_stand", 60, 100);
    W->AddImage("tile", 75, 75);
    TParticleSettings s{};
    s.Duration = 1;
    s.EmitRate = 10;
    s.LifeMin = s.LifeMax = 1;
    for (const char* name : {"fireball.pss", "blueball.pss", "red_crush.pss", "blue_crush.pss"})
      Particles.AddDefinition(s, name);
    ParticleManager = &Particles;
  }
  void TearDown() override {
    // The global points at a member of this fixture, so it must not outlive the test. Clearing it
    // first means that destructors run by the reset see no manager.
    ParticleManager = nullptr;
    W.reset();
  }
  TEnemy* Enemy(float x, float y) {
    TObjectInfo o;
    o.Kind = 601;
    o.X = x;
    o.Y = y;
    o.Z = 4;
    o.CheckPoints = {{x, y, {}}};
    // The hit quad is computed here because the hit tests never move the enemy.
    auto* e = new TEnemy(W->Engine, W->AddObject(o));
    e->UpdateHitQuad();
    return e;
  }
  TTile* Tile(int32_t kind, TQuad main, TQuad second) {
    auto* t = new TTile(W->Engine, "tile", kind, 0, 300, 300, 0, 0, 0, 0, 300, 300);
    // The quads are overwritten after construction, so contact depends on them and not on the
    // tile's place or picture.
    t->MainQuad = main;
    t->SecondQuad = second;
    return t;
  }
  TActor* Hero(float x, float y) {
    auto* h = new TActor(W->Engine, x, y, 5);
    h->Quad = QuadBox(x, y, 60, 100);
    Form1->Hero = h;
    Form1->HeroAlive = true;
    return h;
  }
  std::unique_ptr<TObjectWorld> W;
  // Declared after W, so it would be destroyed before it; the reset in TearDown lets the sprites
  // and their trails go first.
  TXParticleManager Particles;
};

// Speed 3 means 6 px per tick and, at 75 ticks per second, 450 px per second; the single 0.1 s
// move covers 45 px.
TEST_F(BulletTest, SpeedIsTwiceTheGivenPixelsPerTick) {
  struct Case {
    double speed, perSecond;
  } cases[] = {{3, 450}, {4, 600}, {9, 1350}};
  for (const Case& c : cases) {
    auto* b = new TEnemyBullet(W->Engine, 1, 100, 300, 5, 0, c.speed, 0, false);
    b->DoMove(0.1f);
    EXPECT_NEAR(b->WorldX - 100, c.perSecond * 0.1, 1e-4) << c.speed;
    EXPECT_DOUBLE_EQ(b->VY, 0);
    b->Kill();
    W->Engine->FreeDead();
  }
}

TEST_F(BulletTest, BallisticFlightFollowsTheClosedForm) {
  auto* b = new TEnemyBullet(W->Engine, 1, 200, 400, 5, -45, 3, 0.03, true);
  // Speed 3 doubled is 6, and at -45 degrees each axis gets 6 / sqrt(2), about 4.24 px per tick,
  // with y pointing up as negative.
  const double v = 6 / std::sqrt(2.0);
  const float dt = 1.0f / 75;
  // Ticks in one move, derived from the float dt, because 1.0f / 75 times 75 is not exactly 1 and
  // the tolerance is 1e-9.
  const double t = dt * 75.0;
  for (int n = 1; n <= 40; ++n) {
    b->DoMove(dt);
    const double T = n * t;
    EXPECT_NEAR(b->WorldX, 200 + v * T, 1e-9) << n;
    // The drop is exactly half of g T squared: 24 px after 40 ticks. Adding gravity to the speed
    // before each step would give 24.6.
    EXPECT_NEAR(b->WorldY, 400 - v * T + 0.03 * T * T / 2, 1e-9) << n;
    EXPECT_FLOAT_EQ(b->Angle, static_cast<float>(std::atan2(-v + 0.03 * T, v))) << n;
  }
  EXPECT_FALSE(b->Dead());
}

// With zero speed there is no direction to turn to, and the hit quad must still come out as a
// number.
TEST_F(BulletTest, AStillProjectileKeepsItsAngle) {
  auto* b = new TEnemyBullet(W->Engine, 1, 200, 300, 5, 0, 0, 0, true);
  b->Angle = 0.5f;
  b->DoMove(1.0f / 75);
  EXPECT_FLOAT_EQ(b->Angle, 0.5f);
  EXPECT_FALSE(std::isnan(b->HitQuad.X1));
}

// The turn per tick is fixed by kind, and mirroring reverses it for kinds 6 and 11: 16 degrees
// becomes -16.
TEST_F(BulletTest, SpinsOfTheKinds) {
  struct Case {
    int32_t kind;
    uint8_t mirror;
    double perTick;  // radians after one tick, from 0
  } cases[] = {{2, 0, 7 * M_PI / 180}, {4, 0, M_PI}, {9, 1, M_PI}, {6, 0, 16 * M_PI / 180},
               {6, 1, -16 * M_PI / 180}, {11, 1, -16 * M_PI / 180}, {7, 0, 0}};
  for (const Case& c : cases) {
    auto* b = new TEnemyBullet(W->Engine, c.kind, 200, 300, 5, 0, 1, 0, false);
    b->MirrorX = c.mirror;
    b->DoMove(1.0f / 75);
    EXPECT_NEAR(b->Angle, c.perTick, 1e-5) << c.kind;
    b->Kill();
    W->Engine->FreeDead();
  }
}

TEST_F(BulletTest, TileStopsByProjectileAndTileKind) {
  // Spans 295 to 305 on both axes, around the shot at (300, 300).
  const TQuad touching = QuadBox(295, 295, 10, 10);
  struct Case {
    bool hero;
    int32_t kind, tileKind;
    bool onSecond;  // which quad touches the shot
    bool stops;
  } cases[] = {
      {false, 1, 0, false, false},     {false, 1, 1000, false, true},  {false, 1, 7, true, true},
      {false, 1, 7, false, false},     {false, 1, 1007, false, true},  {false, 1, 1007, true, false},
      {false, 1, 16, true, true},      {false, 1, 3041, false, true},  {false, 12, 3041, false, false},
      {false, 12, 3043, false, false}, {false, 12, 0, false, false},   {false, 12, 1000, false, true},
      {false, 12, 16, true, true},     {true, 0, 0, false, false},     {true, 0, 1000, false, false},
      {true, 0, 7, true, true},        {true, 0, 1007, true, true},    {true, 3, 1007, false, false},
      {true, 0, 16, true, true},       {true, 0, 3041, false, true},
  };
  // With no living hero, the tile is the only thing that can stop an enemy shot.
  Form1->HeroAlive = false;
  for (const Case& c : cases) {
    TTile* t = Tile(c.tileKind, c.onSecond ? kFar : touching, c.onSecond ? touching : kFar);
    // The cast gives both branches of the conditional one pointer type.
    TBullet* b = c.hero ? static_cast<TBullet*>(new TPlayerBullet(W->Engine, c.kind, 300, 300, 5, 0, 0))
                        : new TEnemyBullet(W->Engine, c.kind, 300, 300, 5, 0, 0, 0, false);
    b->UpdateHitQuad();
    b->CheckHits();
    EXPECT_EQ(b->Dead(), c.stops) << (c.hero ? "hero " : "enemy ") << c.kind << " on " << c.tileKind
                                  << (c.onSecond ? " second" : " main");
    b->Kill();
    t->Kill();
    W->Engine->FreeDead();
  }
}

TEST_F(BulletTest, AHurtOrBlinkingHeroLetsShotsPass) {
  TActor* h = Hero(280, 250);
  // Half rounds to the even number, so the hit takes 20 and leaves 80 of 100.
  Form1->WeaponDamage = 20.5;  // rounds to 20
  auto* b = new TEnemyBullet(W->Engine, 1, 300, 300, 5, 0, 0, 0, false);
  b->UpdateHitQuad();
  h->Hurt = true;
  b->CheckHits();
  EXPECT_FALSE(b->Dead());
  h->Hurt = false;
  h->Blinking = true;
  b->CheckHits();
  EXPECT_FALSE(b->Dead());
  EXPECT_EQ(h->Health, 100);
  h->Blinking = false;
  b->CheckHits();
  EXPECT_TRUE(b->Dead());
  EXPECT_EQ(h->Health, 80);
  // A shot born 200 px or more from him passes.
  auto* far = new TEnemyBullet(W->Engine, 1, 300, 300, 5, 0, 0, 0, false);
  far->UpdateHitQuad();
  // A hurt hero lets shots pass, which would hide whether distance did it.
  h->Hurt = false;
  h->SetX(500);
  far->CheckHits();
  EXPECT_FALSE(far->Dead());
}

// An enemy is aimed at 60 px right of and below its position. In the first row the aims (460, 300)
// and (160, 300) are 160 and 140 px away, so the shot turns back left, moving 2 x 4 = 8 px.
TEST_F(BulletTest, HomingPicksTheNearestAimPoint) {
  struct Case {
    const char* what;
    float ax, ay, bx, by;
    bool bDying;
    double dx, dy;  // the shot's move in one tick (speed 8)
  } cases[] = {
      {"nearer aim point", 400, 240, 100, 240, false, -8, 0},
      {"dying ignored", 400, 240, 100, 240, true, 8, 0},
      {"right edge out", 800, 240, 100, -51, false, 8, 0},
      {"left and top edges", -50, 240, 500, -49, false, -8, 0},  // aims (10, 300) and (560, 11)
      {"none: straight on", 800, 240, 100, 600, false, 8, 0},
  };
  for (const Case& c : cases) {
    TEnemy* a = Enemy(c.ax, c.ay);
    TEnemy* b = Enemy(c.bx, c.by);
    b->Dying = c.bDying ? 1 : 0;
    auto* shot = new TPlayerBullet(W->Engine, 3, 300, 300, 5, 0, 4);
    shot->DoMove(1.0f / 75);
    EXPECT_NEAR(shot->WorldX - 300, c.dx, 1e-4) << c.what;
    EXPECT_NEAR(shot->WorldY - 300, c.dy, 1e-4) << c.what;
    for (TSprite* s : {static_cast<TSprite*>(a), static_cast<TSprite*>(b), static_cast<TSprite*>(shot)}) s->Kill();
    W->Engine->FreeDead();
  }
  // Equal distances: the earlier sprite in the engine's list stays the target.
  TEnemy* left = Enemy(80, 240);    // aim (140, 300), 160 away
  TEnemy* right = Enemy(400, 240);  // aim (460, 300), 160 away
  const auto& list = W->Engine->Sprites();
  // Both enemies have the same depth, so the test reads their order from the list instead of
  // assuming it follows creation.
  const bool leftFirst = std::find(list.begin(), list.end(), left) < std::find(list.begin(), list.end(), right);
  auto* shot = new TPlayerBullet(W->Engine, 3, 300, 300, 5, 0, 4);
  shot->DoMove(1.0f / 75);
  EXPECT_NEAR(shot->WorldX - 300, leftFirst ? -8 : 8, 1e-4);
}

// The shot dies only as a result of the whole hit test: two enemies and a tile each get their hit
// in one CheckHits call.
TEST_F(BulletTest, OneShotHitsEveryEnemyItOverlapsAndCrushesAtEachHit) {
  TActor* hero = Hero(0, 0);
  TEnemy* a = Enemy(200, 200);
  TEnemy* b = Enemy(205, 200);
  b->SetState(7);  // already dying: not spared
  // A value that differs from the knock-out speed shows that the second hit sets VY afresh.
  b->VY = 100;
  TTile* t = Tile(1, QuadBox(240, 230, 40, 40), kFar);
  auto* shot = new TPlayerBullet(W->Engine, 0, 260, 250, 5, 0, 0);
  shot->UpdateHitQuad();
  shot->CheckHits();
  EXPECT_TRUE(shot->Dead());
  EXPECT_EQ(a->Dying, 1);
  EXPECT_EQ(a->State, 4);
  EXPECT_EQ(b->Dying, 1);
  EXPECT_DOUBLE_EQ(b->VY, -2060 / 4.1);  // knocked out again
  ASSERT_EQ(hero->Effects.size(), 3u) << "a crush effect for each of the three hits";
  for (const auto& effect : hero->Effects) EXPECT_EQ(effect->Tag, TagDontPaint);
  (void)t;
}

TEST_F(BulletTest, BlueShotKnocksOutAndCrushesOnlyWithAHero) {
  TEnemy* e = Enemy(200, 200);
  Form1->HeroAlive = false;
  auto* shot = new TPlayerBullet(W->Engine, 3, 260, 250, 5, 0, 0);
  EXPECT_EQ(shot->Homing, 1);
  ASSERT_TRUE(shot->Trail);
  // Kept as a raw pointer so the trail can be examined after the hit. It stops emitting but stays
  // in the manager, which accounts for the count of one.
  TXParticleSystem* trail = shot->Trail.Get();
  shot->UpdateHitQuad();
  shot->CheckHits();
  EXPECT_TRUE(shot->Dead());
  EXPECT_EQ(e->Dying, 1);
  EXPECT_EQ(e->DyingSpeedX, 100);  // no hero to drift away from
  EXPECT_FALSE(trail->Emitting());
  EXPECT_EQ(Particles.Count(), 1);  // the trail only: no crush without the hero
}

// The order inside DoMove matters: the hit test runs before the off-screen death, so a hero
// standing out there still loses 20.
TEST_F(BulletTest, AShotBornOffScreenDiesAfterOneHitTest) {
  TActor* h = Hero(900, 300);
  h->Quad = QuadBox(890, 290, 30, 30);
  auto* b = new TEnemyBullet(W->Engine, 1, 900, 300, 5, 0, 0, 0, false);
  b->DoMove(1.0f / 75);
  EXPECT_TRUE(b->Dead());
  EXPECT_EQ(h->Health, 80);
}

}  // namespace
