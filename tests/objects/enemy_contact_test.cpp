// Hit boxes, the terrain pass and the contact with the hero; the charge and aim decisions,
// which read the hero too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/enemy.h"
#include "objects/game_classes.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "tests/objects/enemy_fixture.h"
#include "tests/support/object_world.h"

namespace {

// Every enemy of these tests stands here at first, so the expected positions are sums from these
// two figures: a box offset of 25, 10 becomes 125, 210.
constexpr float kX = 100, kY = 200;

// gtest builds a new fixture and world for each test, but rows of a table inside one test share
// that world. Hero and tile quads are set by hand, so a test can pick an exact overlap and call a
// single contact method without running a frame.
class EnemyContactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    W = std::make_unique<TObjectWorld>();
    AddEnemyPictures(*W);
    // The 60 px width enters the charge distances further down, where the hero's centre is his X +
    // 30.
    W->AddImage("actor_stand", 60, 100);
    W->AddImage("tile", 75, 75);
    OnEffectPlayed = [this](const std::string& key) { Sounds.push_back(key); };
  }
  // The hook is global and its lambda holds this fixture's pointer, so it has to be emptied here;
  // a sound played after the fixture is gone would write into a destroyed vector.
  void TearDown() override { OnEffectPlayed = nullptr; }
  // Counts a single key, because other sounds, such as an enemy's death cry after a stomp, may
  // land in the same list.
  int CountPlayed(const std::string& key) const {
    int n = 0;
    for (const std::string& s : Sounds) n += s == key;
    return n;
  }
  // The default waypoint is the enemy's own position. The two periods are counted in ticks: one
  // Think takes a fresh ShootPeriod of 100 to 99 and an AimPeriod of 10 to 9.
  TEnemy* Make(int32_t code, std::vector<TCheckPoint> wps = {{kX, kY, {}}}, int32_t direction = 1) {
    TObjectInfo o = EnemyObject(code, kX, kY, direction, 1, std::move(wps));
    o.RealParams.insert(o.RealParams.end(), {{"SuperSpeed", 2}, {"ShootPeriod", 100}, {"AimPeriod", 10}});
    return new TEnemy(W->Engine, W->AddObject(o));
  }
  // The hero with his quad: x from left to left + 40, bottom at the given height.
  TActor* Hero(float left, float bottom, double vy = 300) {
    // The sprite starts 100 px above the given bottom, the height of its picture, while the quad
    // covers the lower 80 px: a bottom of 305 gives a sprite at 205 and a quad from 225 to 305.
    auto* h = new TActor(W->Engine, left, bottom - 100, 5);
    h->Quad = QuadBox(left, bottom - 80, 40, 80);
    h->VY = vy;
    Form1->Hero = h;
    Form1->HeroAlive = true;
    return h;
  }
  // The quads don't follow the tile's own x, so a row can leave them over the enemy while the tile
  // itself counts as distant. The default second quad is a 1 px box at (-900, -900), where it
  // meets no enemy.
  TTile* Tile(int32_t kind, TQuad main, TQuad second = QuadBox(-900, -900, 1, 1), float x = kX, int z = 0) {
    auto* t = new TTile(W->Engine, "tile", kind, 0, x, kY, z, 0, 0, 0, x, kY);
    t->MainQuad = main;
    t->SecondQuad = second;
    return t;
  }
  std::unique_ptr<TObjectWorld> W;
  std::vector<std::string> Sounds;
};

TEST_F(EnemyContactTest, HitBoxOfEveryCodeMirroredAndNot) {
  // Corners c1..c4 relative to the sprite's position, unmirrored.
  struct Case {
    int32_t code;
    // Stored as x, y pairs, so even places hold x and odd ones y. Code 625 is the one box here
    // that is no upright rectangle, with c3 at (104, 75) and c4 at (50, 81), which is why all
    // eight values are compared.
    float q[8];
  } cases[] = {
      {601, {25, 10, 115, 10, 115, 102, 25, 102}}, {602, {57, 42, 83, 42, 83, 80, 57, 80}},
      {603, {68, 60, 83, 60, 83, 75, 68, 75}},     {604, {70, 60, 83, 60, 83, 75, 70, 75}},
      {605, {40, 20, 100, 20, 100, 80, 40, 80}},   {606, {40, 50, 100, 50, 100, 82, 40, 82}},
      {607, {40, 50, 100, 50, 100, 82, 40, 82}},   {608, {40, 20, 100, 20, 100, 80, 40, 80}},
      {609, {50, 40, 90, 40, 90, 85, 50, 85}},     {610, {55, 50, 85, 50, 85, 80, 55, 80}},
      {612, {70, 50, 90, 50, 90, 80, 70, 80}},     {614, {50, 40, 90, 40, 90, 85, 50, 85}},
      {615, {30, 20, 110, 20, 110, 75, 30, 75}},   {616, {30, 20, 110, 20, 110, 75, 30, 75}},
      {617, {56, 50, 83, 50, 83, 80, 56, 80}},     {618, {65, 50, 82, 50, 82, 80, 65, 80}},
      {619, {65, 48, 83, 48, 83, 80, 65, 80}},     {620, {70, 48, 83, 48, 83, 80, 70, 80}},
      {621, {57, 48, 83, 48, 83, 80, 57, 80}},     {622, {70, 48, 83, 48, 83, 80, 70, 80}},
      {623, {34, 52, 86, 52, 86, 87, 34, 87}},     {624, {43, 53, 104, 53, 104, 90, 43, 90}},
      {625, {48, 48, 103, 48, 104, 75, 50, 81}},   {626, {50, 46, 106, 46, 106, 70, 50, 70}},
  };
  for (const Case& c : cases) {
    TEnemy* e = Make(c.code);
    for (uint8_t mirrored : {0, 1}) {
      e->MirrorX = mirrored;
      e->UpdateHitQuad();
      const TQuad& h = e->HitQuad;
      const float got[8] = {h.X1, h.Y1, h.X2, h.Y2, h.X3, h.Y3, h.X4, h.Y4};
      for (int i = 0; i < 8; ++i) {
        // Mirroring reflects x across the 140 px picture and leaves y alone. For 602, c1 moves
        // from 100 + 57 = 157 to 100 + 140 - 57 = 183; the corners keep their numbers, so c1 is
        // then on the right.
        const float want = i % 2 ? kY + c.q[i] : (mirrored ? kX + kEnemyW - c.q[i] : kX + c.q[i]);
        EXPECT_FLOAT_EQ(got[i], want) << c.code << (mirrored ? " mirrored" : "") << " value " << i;
      }
    }
  }
}

TEST_F(EnemyContactTest, TerrainHandlers) {
  // 601 at (100, 200): hit box x 125..215, y 210..302; bottom centre (170, 302), top (170, 210).
  struct Case {
    const char* what;
    int32_t kind;
    TQuad main, second;
    double vy;
    uint8_t state;
    // The distance limit is strict: with identical quads, a floor 599 px away still holds the
    // enemy and one 600 px away is ignored.
    float tileX;
    // A landing sets the box's bottom, 102 below Y, on the surface: 300 - 102 = 198. On the slope
    // the surface is taken at the bottom centre, x 170: 280 + 40 * 70 / 150 = 298.67. A ceiling
    // sets Y itself to the quad's bottom, 100 + 112 = 212.
    float y;             // the enemy's Y afterwards
    // A landing leaves 200. A ceiling met while rising turns the speed downward and caps it at
    // 200, so -300 and -200 both give 200 but -150 gives 150. Where neither happens the row's own
    // figure stays.
    double vyAfter;
    // 0 after a landing, 2 in all other rows, the ceilings included.
    uint8_t vertical;
    double stepX;        // from a gathered step of 4 (state 2) or -4 (state 3)
  } cases[] = {
      {"floor", 1, QuadBox(100, 300, 150, 75), {}, 2000, 2, kX, 198, 200, 0, 4},
      {"floor while rising", 1, QuadBox(100, 300, 150, 75), {}, -10, 2, kX, kY, -10, 2, 4},
      {"floor 600 px away", 1, QuadBox(100, 300, 150, 75), {}, 2000, 2, kX + 600, kY, 2000, 2, 4},
      {"floor just inside 600 px", 1, QuadBox(100, 300, 150, 75), {}, 2000, 2, kX + 599, 198, 200, 0, 4},
      {"kind 0 does nothing", 0, QuadBox(100, 300, 150, 75), {}, 2000, 2, kX, kY, 2000, 2, 4},
      {"floor of set 3", 3001, QuadBox(100, 300, 150, 75), {}, 2000, 2, kX, 198, 200, 0, 4},
      {"3011 does nothing", 3011, QuadBox(100, 300, 150, 75), {}, 2000, 2, kX, kY, 2000, 2, 4},
      {"slope", 2, TQuad{100, 280, 250, 320, 250, 375, 100, 375}, {}, 100, 2, kX, 298.6666667f - 102, 200, 0, 4},
      {"deep floor below its quad, rising", 41, QuadBox(100, 290, 150, 5), {}, -300, 2, kX, 188, 200, 0, 4},
      // An upright top edge has no slope: its height is M1's.
      {"deep floor with an upright top edge", 41, TQuad{180, 280, 180, 290, 250, 380, 100, 380}, {}, 0, 2, kX, 178, 200, 0, 4},
      // Walking left the box is mirrored: its c2 is on the left, at x 125.
      {"left stop walking left", 4, QuadBox(122, 150, 90, 200), {}, 0, 3, kX, kY, 0, 2, 0},
      {"left stop walking right", 4, QuadBox(212, 150, 90, 200), {}, 0, 2, kX, kY, 0, 2, 4},
      {"right stop walking right", 6, QuadBox(50, 150, 78, 200), {}, 0, 2, kX, kY, 0, 2, 0},
      {"wall's stop on its second quad", 7, QuadBox(-500, 0, 1, 1), QuadBox(122, 150, 90, 200), 0, 3, kX, kY, 0, 2, 0},
      {"ledge", 7, QuadBox(100, 295, 150, 100), {}, 0, 2, kX, 193, 200, 0, 4},
      {"ledge too deep", 8, QuadBox(100, 290, 150, 100), {}, 0, 2, kX, kY, 0, 2, 4},
      {"ceiling, fast", 15, QuadBox(100, 100, 150, 112), {}, -300, 2, kX, 212, 200, 2, 4},
      {"ceiling at 200", 15, QuadBox(100, 100, 150, 112), {}, -200, 2, kX, 212, 200, 2, 4},
      {"ceiling, slow", 15, QuadBox(100, 100, 150, 112), {}, -150, 2, kX, 212, 150, 2, 4},
      {"ceiling while falling", 15, QuadBox(100, 100, 150, 112), {}, 150, 2, kX, kY, 150, 2, 4},
      {"wall and ceiling", 16, QuadBox(100, 100, 150, 112), QuadBox(50, 150, 78, 200), -150, 2, kX, 212, 150, 2, 0},
  };
  for (const Case& c : cases) {
    TEnemy* e = Make(601);
    TTile* t = Tile(c.kind, c.main, c.second, c.tileX);
    e->SetState(c.state);
    // Has to follow SetState, which sets the mirroring the box depends on. For 601 the mirrored
    // box covers the same 125 to 215, since 25 + 115 = 140; just the corner numbers change sides,
    // and the stops depend on those.
    e->UpdateHitQuad();
    e->VY = c.vy;
    e->StepX = c.state == 3 ? -4 : 4;
    e->CheckTerrain(FrameTime);
    EXPECT_NEAR(e->Y, c.y, 1e-3) << c.what;
    EXPECT_DOUBLE_EQ(e->VY, c.vyAfter) << c.what;
    EXPECT_EQ(e->VerticalState, c.vertical) << c.what;
    // Compared by size because the step is negative when walking left. A stop that applies brings
    // it to 0; otherwise it passes through unchanged.
    EXPECT_DOUBLE_EQ(std::abs(e->StepX), c.stepX) << c.what;
    e->Kill();
    t->Kill();
    // Without this the old tile would still be in the engine's list when the next row's enemy runs
    // its terrain pass.
    W->Engine->FreeDead();
  }
}

// The box's bottom at 302 lies below both tops, 300 and 290, so both floors can catch it. The
// first would leave Y at 198; the later one has the final word with 188.
TEST_F(EnemyContactTest, TheLastLandingCounts) {
  TEnemy* e = Make(601);
  Tile(1, QuadBox(100, 300, 150, 75), QuadBox(-900, -900, 1, 1), kX, 0);
  Tile(1, QuadBox(100, 290, 150, 75), QuadBox(-900, -900, 1, 1), kX, 1);  // later in the list
  e->UpdateHitQuad();
  e->CheckTerrain(FrameTime);
  EXPECT_FLOAT_EQ(e->Y, 290 - 102);
}

// As the rows show, a stomp takes a falling hero who isn't climbing and is less than 20 px below
// the box's top. Codes 602, 610, 621 and 623 must also be waiting, in state 8 or 9. Blinking
// spares him the hurt but doesn't prevent the stomp.
TEST_F(EnemyContactTest, StompOrHurt) {
  struct Case {
    const char* what;
    int32_t code;
    uint8_t state;
    float bottomBelowTop;  // the hero's bottom relative to the hit box's top
    double vy;
    bool blinking, climbing, stomped;
  } cases[] = {
      {"from above", 601, 0, 5, 300, false, false, true},
      {"19 px deep", 601, 0, 19, 300, false, false, true},
      {"20 px deep", 601, 0, 20, 300, false, false, false},
      {"more than 20 px deep", 601, 0, 21, 300, false, false, false},
      {"rising", 601, 0, 5, -10, false, false, false},
      {"climbing", 601, 0, 5, 300, false, true, false},
      {"blinking still stomps", 601, 0, 5, 300, true, false, true},
      {"blinking and too deep: no hurt", 601, 0, 21, 300, true, false, false},
      {"602 walking", 602, 2, 5, 300, false, false, false},
      {"602 waiting", 602, 8, 5, 300, false, false, true},
      {"610 standing", 610, 0, 5, 300, false, false, false},
      {"610 waiting", 610, 9, 5, 300, false, false, true},
      {"621 walking", 621, 3, 5, 300, false, false, false},
      {"621 waiting", 621, 8, 5, 300, false, false, true},
      {"623 walking", 623, 2, 5, 300, false, false, false},
      {"623 waiting", 623, 8, 5, 300, false, false, true},
  };
  for (const Case& c : cases) {
    TEnemy* e = Make(c.code);
    e->SetState(c.state);
    e->UpdateHitQuad();
    const float top = e->HitQuad.Y1;
    const float middle = (e->HitQuad.X1 + e->HitQuad.X2) / 2;
    // Centring his 40 px quad on the box keeps the horizontal overlap out of play, so the depth,
    // speed and flags decide the row.
    TActor* h = Hero(middle - 20, top + c.bottomBelowTop, c.vy);
    h->Blinking = c.blinking;
    h->Climbing = c.climbing;
    Sounds.clear();
    e->TouchHero(FrameTime);
    EXPECT_EQ(e->Dying != 0, c.stomped) << c.what;
    // A touch that is no stomp hurts him, which knocks him upward, unless he is blinking.
    const bool hurt = !c.stomped && !c.blinking;
    EXPECT_EQ(h->Hurt, hurt) << c.what;
    EXPECT_EQ(CountPlayed("playerhit"), hurt ? 1 : 0) << c.what;
    // One hurt costs 35 of his 100 health.
    EXPECT_EQ(h->Health, hurt ? 65 : 100) << c.what;
    // A stomp bounces him at about -1333 and a hurt throws him at about -1429. With neither, as
    // when he blinks 21 px deep, his speed is left alone.
    EXPECT_DOUBLE_EQ(h->VY, c.stomped ? -4000.0 / 3 : (hurt ? -10000.0 / 7 : c.vy)) << c.what;
    e->Kill();
    h->Kill();
    W->Engine->FreeDead();
  }
}

TEST_F(EnemyContactTest, NoContactWithAHurtDistantOrDyingHero) {
  // Each pass starts from what would be a stomp, 5 px deep at 300, and spoils one condition. The
  // third moves the sprite but not its quad, so the distance between the sprites is tested apart
  // from the overlap.
  for (int i = 0; i < 3; ++i) {
    TEnemy* e = Make(601);
    e->UpdateHitQuad();
    TActor* h = Hero(150, e->HitQuad.Y1 + 5);
    if (i == 0) h->Hurt = true;
    if (i == 1) h->Dying = true;
    if (i == 2) h->SetX(kX + 300);  // his quad still overlaps
    e->TouchHero(FrameTime);
    EXPECT_EQ(e->Dying, 0) << i;
    EXPECT_DOUBLE_EQ(h->VY, 300) << i;
    e->Kill();
    h->Kill();
    W->Engine->FreeDead();
  }
  // A flyer is never stomped.
  TEnemy* f = Make(605);
  // Set directly on the enemy after its creation. The approach that follows would stomp a walking
  // 601; against a flyer it counts as a hurt.
  f->Flying = 1;
  f->UpdateHitQuad();
  TActor* h = Hero(150, f->HitQuad.Y1 + 5);
  Sounds.clear();
  f->TouchHero(FrameTime);
  EXPECT_EQ(f->Dying, 0);
  EXPECT_TRUE(h->Hurt);
  EXPECT_EQ(CountPlayed("playerhit"), 1);
  EXPECT_DOUBLE_EQ(h->VY, -10000.0 / 7);
}

TEST_F(EnemyContactTest, ChargerRunsAtAHeroInFront) {
  struct Case {
    // Distances run between centres: the enemy's is 100 + 70 = 170, the hero's is heroX + 30. At
    // heroX 639 they are 499 apart and it charges, at 640 they are 500 apart and it doesn't. At
    // -100 he is behind it.
    float heroX;
    bool hurt;
    bool charges;
  } cases[] = {{300, false, true}, {300, true, false}, {-100, false, false}, {100 + 70 + 499 - 30, false, true},
               {100 + 70 + 500 - 30, false, false}};
  for (const Case& c : cases) {
    TEnemy* e = Make(604, {{600, kY, {}}});  // heading right
    TActor* h = Hero(c.heroX, kY + 105);
    h->Hurt = c.hurt;
    e->Think();
    EXPECT_EQ(e->State, 2);
    EXPECT_EQ(e->Charging != 0, c.charges) << c.heroX;
    // The speed changes in the same Think that sees the hero, while the state is 2 with or without
    // the charge.
    EXPECT_FLOAT_EQ(e->CurrentSpeed, c.charges ? e->SuperSpeed : e->Speed) << c.heroX;
    e->Kill();
    h->Kill();
    W->Engine->FreeDead();
  }
}

TEST_F(EnemyContactTest, ThrowerAimsThenAttacks) {
  TEnemy* e = Make(603, {{600, kY, {}}});
  TActor* h = Hero(300, kY + 105);
  // A negative timer counts as run out, which lets Think go on to aiming instead of waiting out
  // the 100 ticks.
  e->ShootTimer = -1;
  e->Think();  // aiming: 10 ticks to go
  EXPECT_EQ(e->State, 2);
  EXPECT_NEAR(e->AimTimer, 9, 1e-5);
  h->Hurt = true;  // a hurt hero restarts the aim
  e->Think();
  EXPECT_EQ(e->AimTimer, 10);
  h->Hurt = false;
  e->AimTimer = -1;
  e->Think();
  EXPECT_EQ(e->State, 5);
  EXPECT_NEAR(e->ShootTimer, 99, 1e-5);  // restarted, then one tick down
  // Both timers stand still during the attack, so the value is kept here to compare after one more
  // Think.
  const double aim = e->AimTimer;
  e->Think();  // nothing while attacking
  EXPECT_EQ(e->AimTimer, aim);
  EXPECT_NEAR(e->ShootTimer, 99, 1e-5);

  // An attack begun on arrival at a waypoint with a wait shows the wait.
  TEnemy* w = Make(603, {{kX, kY, {50}}, {600, kY, {}}});
  w->ShootTimer = -1;
  w->AimTimer = -1;
  // One Think does both things: the run-out timers begin the attack and restart ShootTimer, then
  // the arrival at (100, 200) with its wait of 50 puts state 8 over the attack's 5.
  w->Think();
  EXPECT_EQ(w->State, 8);
  EXPECT_EQ(w->Waiting, 1);
  EXPECT_NEAR(w->ShootTimer, 99, 1e-5);

  // Without the hero the shot timer still runs down.
  Form1->HeroAlive = false;
  TEnemy* alone = Make(603, {{600, kY, {}}});
  alone->Think();
  EXPECT_NEAR(alone->ShootTimer, 99, 1e-5);
  // Aiming needs a living hero, so this timer stays at its full period.
  EXPECT_EQ(alone->AimTimer, 10);
}

}  // namespace
