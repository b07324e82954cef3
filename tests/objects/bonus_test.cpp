/*
 * Drives fruit, hearts, lives, timed powers, crystals and the exit portal through their moves and
 * checks what they do to the hero, the score, the counters, the sounds and the particle effects.
 * Bonuses are built under the current camera and then stepped by their own DoMove, or by
 * Engine->Move where the sprite order or a second bonus matters. They share Form1, Engine, Level
 * and ParticleManager, so tests that loop over cases reset counters and remove leftover sprites
 * between rounds. Many expected numbers follow from the picture sizes registered in SetUp.
 */
#include "objects/bonus.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "levels/map_loader.h"
#include "objects/cursor.h"
#include "platform/numbers.h"
#include "tests/objects/pickup_fixture.h"

namespace {

constexpr float kTick = 1.0f / 75;

// Pictures must be registered before a bonus is built, since an unknown picture name makes the
// constructor throw EAssertionFailed.
class BonusTest : public PickupFixture {
 protected:
  void SetUp() override {
    PickupFixture::SetUp();
    // A 40 x 40 apple has its centre 20 px in, which puts the popup of a fruit at (100, 100) on
    // (120, 120). The last argument is the number of animation patterns: table1_dead reports
    // AnimCount 4 and comes to rest on PatternIndex 3.
    AddImage("apple", 40, 40, 4);
    AddImage("table1", 260, 120, 4);
    AddImage("table1_dead", 200, 100, 4);  // smaller than the whole crystal
    for (const char* n : {"bonus_redfire", "bonus_bluefire", "bonus_heart", "bonus_fly", "bonus_life"})
      AddImage(n, 40, 40, 4);
    // Half of 226 is 113, so a portal at x 100 has its middle at 213.
    AddImage("exit", 226, 150);
    AddImage("exit_part", 80, 80);
    // The one effect whose drawn particles are read back, through ParticlesDrawn in the shard
    // test.
    AddDrawnEffect("table1.pss");
    for (const char* n : {"b2.pss", "get_heart.pss", "get_heart_left.pss", "get_heart_right.pss",
                          "get_red_bonus.pss", "get_blue_bonus.pss", "get_green_bonus.pss", "get_yellow_bonus.pss"})
      AddEffect(n);
    // 510 is the crystal, which sits among the fruit numbers but has no fruit effect to register.
    for (int kind = 500; kind <= 512; ++kind)
      if (kind != 510) AddEffect(FruitEffect(kind));
    // Has to follow the last AddImage above: looped tests build new bonuses after Level->Clear()
    // and need these pictures again.
    Form1->BaseImageCount = Form1->Images.Count();  // the level's clear keeps them
  }
  // A bonus at a world point under the current camera.
  TBonus* Make(int32_t kind, double x, double y, const std::string& image = "apple", double z = 5) {
    // Screen position is world plus camera: world x 1300 under CameraX -1200 stands at 100. Tests
    // drop the sprite with Kill and Engine->FreeDead, not with delete.
    return new TBonus(Engine, kind, image, x + Form1->CameraX, y + Form1->CameraY, z, x, y);
  }
  TBonus* MakePortal(double x, double y) {
    TBonus* portal = Make(550, x, y, "exit");
    Form1->ExitPortal = portal;
    return portal;
  }
  // Dead sprites stay in the engine's list until FreeDead, so they are skipped here.
  int Popups() const {
    int n = 0;
    for (TSprite* s : Engine->Sprites())
      if (!s->Dead() && dynamic_cast<TPointValue*>(s)) ++n;
    return n;
  }
};

// A life is due when score / 10000 grows: 19985 + 15 takes it from 1 to 2, while 10000 + 35 starts
// on the multiple and stays at 1.
TEST_F(BonusTest, FruitScoresWithALifeEachTimeTheScorePassesTenThousand) {
  struct Case {
    int32_t score, kind, expected;
    bool life;
  } cases[] = {
      {9990, 500, 10015, true},            // 25 points carry it over
      {19985, 501, 20000, true},           // landing exactly on the multiple counts
      {100, 504, 110, false},
      {10000, 508, 10035, false},
      {INT32_MAX - 5, 500, INT32_MAX, false},  // saturates instead of wrapping negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    Form1->SetScore(c.score);
    Form1->SetLives(3);
    // Building a fruit adds one to the count and taking it removes one, so each case starts from
    // zero.
    Form1->FruitsLeft = 0;
    Sounds.clear();
    MakeHero(100, 100);
    TBonus* fruit = Make(c.kind, 100, 100);
    EXPECT_EQ(Form1->FruitsLeft, 1);
    fruit->DoMove(kTick);
    EXPECT_EQ(Form1->GetScore(), c.expected);
    EXPECT_EQ(Form1->GetLives(), c.life ? 4 : 3);
    EXPECT_EQ(CountPlayed("bonus_life"), c.life ? 1 : 0);
    EXPECT_EQ(CountPlayed("bonus"), 1);
    EXPECT_TRUE(fruit->Dead());
    EXPECT_EQ(Form1->FruitsLeft, 0);
    Engine->FreeDead();
  }
}

TEST_F(BonusTest, TakenFruitLeavesItsScoreRisingAndFading) {
  MakeHero(100, 100);
  Make(500, 100, 100)->DoMove(kTick);
  ASSERT_EQ(Popups(), 1);
  TPointValue* popup = nullptr;
  for (TSprite* s : Engine->Sprites())
    if (auto* p = dynamic_cast<TPointValue*>(s)) popup = p;
  EXPECT_EQ(popup->Text, "25");
  // Depth 25 decides where the popup enters the depth-ordered list; the test with a fruit at depth
  // 30 depends on it.
  EXPECT_EQ(popup->Z(), 25);
  EXPECT_FLOAT_EQ(popup->X, 120);  // the fruit's centre
  EXPECT_FLOAT_EQ(popup->Y, 120);
  // One second lifts the popup 30 px, from 120 to 90, and brings Fade to 170. A loss of 85 per
  // second from 255 gives both that 170 and the end after 3 s, 225 frames.
  for (int i = 0; i < 75; ++i) popup->DoMove(kTick);
  EXPECT_NEAR(popup->Y, 90, 0.01);
  // Alpha is the rounded copy of Fade; the fraction stays in Fade because a tick takes off only
  // about 1.13.
  EXPECT_EQ(popup->Alpha, RoundHalfEven(popup->Fade));
  EXPECT_NEAR(popup->Fade, 170, 0.1);
  // Counts the 75 moves already made; the limit of 300 ends the loop if the popup fails to die.
  int frames = 75;
  while (!popup->Dead() && frames < 300) popup->DoMove(kTick), ++frames;
  EXPECT_NEAR(frames, 225, 1) << "gone after 3 s";
}

// Each row breaks one condition and leaves the others met, so a heart that is taken points at the
// check that let it through. The 150 px row keeps the contact box on the bonus, which leaves
// distance alone to refuse it.
TEST_F(BonusTest, NothingIsTakenByAHeroWhoCannotTakeIt) {
  struct Case {
    const char* what;
    float heroX;
    bool hurt, dying, alive, overlap;
  } cases[] = {
      {"hurt", 100, true, false, true, true},
      {"dying", 100, false, true, true, true},
      {"not alive", 100, false, false, false, true},
      {"150 px away", 250, false, false, true, true},
      {"not overlapping", 100, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TActor* hero = MakeHero(c.heroX, 100);
    hero->Health = 40;
    hero->Hurt = c.hurt;
    hero->Dying = c.dying;
    Form1->HeroAlive = c.alive;
    // The contact box stays on the bonus unless the case moves it off.
    hero->Quad = c.overlap ? QuadBox(100, 100, 40, 100) : QuadBox(300, 100, 40, 100);
    TBonus* heart = Make(532, 100, 100);
    heart->DoMove(kTick);
    EXPECT_EQ(hero->Health, 40);
    EXPECT_FALSE(heart->Dead());
    // An untaken heart would otherwise remain in the engine beside the next case's hero.
    heart->Kill();
    hero->Kill();
    Engine->FreeDead();
  }
}

TEST_F(BonusTest, HeartAndExtraLife) {
  TActor* hero = MakeHero(100, 100);
  hero->Health = 5;
  Make(532, 100, 100)->DoMove(kTick);
  EXPECT_EQ(hero->Health, 100);
  EXPECT_EQ(CountPlayed("bonus_fire"), 1);
  EXPECT_EQ(hero->Effects.size(), 1u);
  EXPECT_EQ(ParticleManager->Count(), 3) << "the hero's burst and the two beside the bar";
  Make(534, 100, 100)->DoMove(kTick);
  EXPECT_EQ(Form1->GetLives(), 4);
  EXPECT_EQ(CountPlayed("stagecomplete"), 1);
}

TEST_F(BonusTest, ASecondTimedBonusEndsTheRunningOne) {
  TActor* hero = MakeHero(100, 100);
  Make(530, 100, 100)->DoMove(kTick);
  EXPECT_EQ(hero->Weapon, 0);
  EXPECT_TRUE(hero->RedFire);
  // Lowered so that the 100 expected below can only come from the second bonus.
  hero->Energy = 10;
  Make(531, 100, 100)->DoMove(kTick);
  EXPECT_EQ(hero->Weapon, 1);
  EXPECT_FALSE(hero->RedFire);
  EXPECT_TRUE(hero->BlueFire);
  EXPECT_EQ(hero->Energy, 100) << "the new bonus's full energy";
  Make(533, 100, 100)->DoMove(kTick);
  EXPECT_EQ(hero->Weapon, 2);
  EXPECT_FALSE(hero->BlueFire);
  EXPECT_TRUE(hero->Flying);
  // Ending a timed bonus does not remove its burst from the hero's list, so three pickups leave
  // three.
  EXPECT_EQ(hero->Effects.size(), 3u);
  EXPECT_EQ(CountPlayed("bonus_fire"), 3);
}

// The crystal's quad spans x 200..260 and y 40..120 for a crystal at (100, 0).
TEST_F(BonusTest, CrystalIsSmashedOnlyByAHeroComingDownOnItsTop) {
  struct Case {
    const char* what;
    // The quad's top is at 40 and the hero may be less than 20 px into it: 59 - 40 = 19 smashes,
    // 60 - 40 = 20 does not.
    float bottom;  // the hero's bottom edge
    double vy;
    bool climbing, smashed;
  } cases[] = {
      {"lands on the top", 40, 300, false, true},
      {"19 px in", 59, 300, false, true},
      {"20 px in", 60, 300, false, false},
      {"from the side", 100, 300, false, false},
      {"rising", 40, -300, false, false},
      {"not moving", 40, 0, false, false},
      {"climbing", 40, 300, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form1->CrystalsLeft = 0;
    Sounds.clear();
    // The hero's box is 40 x 100, so its top is bottom - 100, and x 210..250 lies within the
    // crystal's 200..260.
    TActor* hero = MakeHero(210, c.bottom - 100);
    hero->VY = c.vy;
    hero->Climbing = c.climbing;
    // Kind 510 picks its own picture; the unregistered name passed here would throw if it were
    // used.
    TBonus* crystal = Make(510, 100, 0, "ignored");
    EXPECT_EQ(crystal->ImageName(), "table1");
    crystal->DoMove(kTick);
    EXPECT_EQ(crystal->Taken, c.smashed ? 1 : 0);
    EXPECT_EQ(Form1->CrystalsLeft, c.smashed ? 0 : 1);
    // The smash replaces the fall speed with a fixed bounce; negative VY is upward.
    EXPECT_EQ(hero->VY, c.smashed ? -1000 : c.vy);
    EXPECT_EQ(crystal->ImageName(), c.smashed ? "table1_dead" : "table1");
    EXPECT_EQ(CountPlayed("kristallcrush"), c.smashed ? 1 : 0);
    EXPECT_FALSE(crystal->Dead()) << "a smashed crystal stays";
    crystal->Kill();
    hero->Kill();
    Engine->FreeDead();
  }
}

TEST_F(BonusTest, SmashedCrystalPlaysItsBreakOnceAndDrawsItsShards) {
  // The hero's bottom is -60 + 100 = 40, exactly the top of the crystal's quad.
  TActor* hero = MakeHero(210, -60);
  hero->VY = 300;
  TBonus* crystal = Make(510, 100, 0);
  // A position in the middle of the animation shows that the smash restarts it from 0.
  crystal->AnimPos = 2.5f;
  crystal->DoMove(kTick);
  ASSERT_TRUE(crystal->Taken);
  EXPECT_EQ(crystal->AnimPos, 0);
  EXPECT_EQ(crystal->AnimCount, 4);
  EXPECT_FALSE(crystal->Looped);
  ASSERT_TRUE(crystal->Shards);
  EXPECT_EQ(crystal->Shards->Tag, TagDontPaint);
  // From the centre of the broken picture, in world coordinates.
  EXPECT_EQ(crystal->Shards->X, 100 + 200 / 2);
  // The size is that of table1_dead, giving (200, 50); the whole crystal's 260 x 120 would give
  // (230, 60).
  EXPECT_EQ(crystal->Shards->Y, 0 + 100 / 2);
  // 60 ticks are 0.8 s, enough to run through the four patterns and stop on the last one.
  for (int i = 0; i < 60; ++i) crystal->DoMove(kTick);
  EXPECT_EQ(crystal->PatternIndex, 3);
  EXPECT_FALSE(crystal->DoAnimate);
  EXPECT_EQ(Form1->CrystalsLeft, 0) << "never counted twice";

  // The shards live in world coordinates; the crystal draws them at the camera's whole pixels,
  // cut toward zero, and the particle frame leaves them alone.
  ParticleManager->Update(0.05f);
  // Without live particles the position loop below would check nothing.
  ASSERT_GT(crystal->Shards->Count(), 0);
  // -40.75 is cut to -40, where rounding or flooring would give -41; 12.5 becomes 12.
  Form1->CameraX = -40.75;
  Form1->CameraY = 12.5;
  Canvas.Calls.clear();
  ParticleManager->DrawSystems(Canvas);
  EXPECT_TRUE(ParticlesDrawn().empty());
  crystal->DoDraw();
  const std::vector<TPoint2> drawn = ParticlesDrawn();
  ASSERT_EQ(drawn.size(), size_t(crystal->Shards->Count()));
  for (size_t k = 0; k < drawn.size(); ++k) {
    const TParticle& p = crystal->Shards->Particle(int32_t(k));
    EXPECT_NEAR(p.X, 200, 1) << "born at the crystal's centre";
    EXPECT_NEAR(drawn[k].x, p.X - 40, 1e-3);
    EXPECT_NEAR(drawn[k].y, p.Y + 12, 1e-3);
  }
  EXPECT_EQ(Canvas.ImagesDrawn().front(), "table1_dead") << "the crystal first";
  // Finished (not emitting, nothing alive): no longer drawn, and the crystal lets it go.
  crystal->Shards->Stop(true);
  Canvas.Calls.clear();
  crystal->DoDraw();
  EXPECT_TRUE(ParticlesDrawn().empty());
  EXPECT_FALSE(crystal->Shards);
}

TEST_F(BonusTest, LastCrystalOpensThePortalOnlyInALevelThatHasOne) {
  for (bool hasPortal : {true, false}) {
    SCOPED_TRACE(hasPortal);
    Form1->CrystalsLeft = 0;
    TBonus* portal = MakePortal(500, 0);
    // The portal sprite still exists in this round, so the flag alone has to keep it closed.
    if (!hasPortal) Form1->HasExitPortal = false;
    TActor* hero = MakeHero(210, -60);
    hero->VY = 300;
    TBonus* first = Make(510, 100, 0);
    Make(510, 100, 300);  // out of the hero's reach
    first->DoMove(kTick);
    EXPECT_EQ(portal->Taken, 0) << "one crystal left";
    // The first smash left VY at -1000, and a rising hero smashes nothing.
    hero->VY = 300;
    // The second crystal's quad starts at 300 + 40 = 340, where a hero 100 px tall at y 240 has
    // his feet.
    hero->Y = 240;
    hero->Quad = QuadBox(210, 240, 40, 100);
    // Moves all sprites, as no pointer to the second crystal was kept.
    Engine->Move(kTick);
    EXPECT_EQ(Form1->CrystalsLeft, 0);
    EXPECT_EQ(portal->Taken, hasPortal ? 1 : 0);
    EXPECT_EQ(portal->Part->Visible, hasPortal ? 1 : 0);
    Level->Clear();
  }
}

// The window reaches 10 px to either side but is uneven vertically: with the portal's top at 20,
// the hero's top may lie from 10 to 90.
TEST_F(BonusTest, OpenPortalTakesAHeroWhoseTopMeetsItsTopOnce) {
  // The portal at (100, 0) has its quad's top middle at (213, 20).
  struct Case {
    const char* what;
    float heroMiddle, heroTop;
    bool enters;
  } cases[] = {
      {"aligned", 213, 20, true},
      {"10 px to the side", 223, 20, true},
      {"11 px to the side", 224, 20, false},
      {"portal top 70 px above the hero's", 213, 90, true},
      {"71 px above", 213, 91, false},
      {"portal top 10 px below the hero's", 213, 10, true},
      {"11 px below", 213, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBonus* portal = MakePortal(100, 0);
    TActor* hero = MakeHero(c.heroMiddle - 20, c.heroTop);
    // Run before opening, with the aligned hero already in place, to show that a closed portal
    // ignores him.
    portal->DoMove(kTick);
    EXPECT_EQ(CountPlayed("jumptothenextlevel"), 0) << "closed";
    portal->ActivatePortal();
    portal->DoMove(kTick);
    // Taken serves as the portal's open state: 1 after ActivatePortal, back to 0 once a hero has
    // entered.
    EXPECT_EQ(portal->Taken, c.enters ? 0 : 1);
    EXPECT_EQ(hero->LevelEnd, c.enters);
    EXPECT_EQ(CountPlayed("jumptothenextlevel"), c.enters ? 1 : 0);
    portal->DoMove(kTick);
    EXPECT_EQ(CountPlayed("jumptothenextlevel"), c.enters ? 1 : 0) << "the portal works once";
    Sounds.clear();
    Level->Clear();
    EXPECT_FALSE(Form1->HasExitPortal);
  }
}

TEST_F(BonusTest, OpenPortalGlowPulsesTwoSecondsEachWayAndSwingsPerFrame) {
  TBonus* portal = MakePortal(100, 50);
  TSprite* glow = portal->Part.Get();
  EXPECT_FALSE(glow->Visible);
  EXPECT_EQ(glow->Alpha, 70);
  EXPECT_EQ(glow->DrawMode, 1);
  for (int i = 0; i < 10; ++i) portal->DoMove(kTick);
  EXPECT_EQ(glow->Alpha, 70) << "a closed portal does not glow";
  EXPECT_EQ(glow->Angle, 0);
  EXPECT_FLOAT_EQ(glow->X, 213);
  // The glow hangs 64 px below the portal's top: 50 + 64 = 114.
  EXPECT_FLOAT_EQ(glow->Y, 114);

  portal->ActivatePortal();
  int lowest = 255, highest = 0, firstLow = -1, firstHigh = -1;
  std::vector<float> angles;
  // 600 ticks are 8 s, two full pulses. Alpha covers 70 to 220 in 150 ticks, about 1 per tick.
  for (int frame = 0; frame < 600; ++frame) {
    portal->DoMove(kTick);
    lowest = std::min(lowest, glow->Alpha);
    highest = std::max(highest, glow->Alpha);
    if (glow->Alpha >= 219 && firstHigh < 0) firstHigh = frame;
    if (glow->Alpha <= 71 && firstLow < 0) firstLow = frame;
    angles.push_back(glow->Angle);
  }
  // Whole ticks stop one short of each end.
  EXPECT_EQ(lowest, 71);
  EXPECT_EQ(highest, 219);
  // A positive difference also means the bright end comes first: opening starts the pulse near
  // 220, although the closed glow stood at 70.
  EXPECT_NEAR(firstLow - firstHigh, 150, 3) << "two seconds from the top to the bottom";
  // Other frame times reach the ends but never pass them.
  for (int frame = 0; frame < 2000; ++frame) {
    // 0.0142 s is a little over one tick, so the pulse overshoots its ends unless it is clamped.
    // The extremes carry on from the loop above and can only widen.
    portal->DoMove(0.0142f);
    lowest = std::min(lowest, glow->Alpha);
    highest = std::max(highest, glow->Alpha);
  }
  EXPECT_EQ(lowest, 70);
  EXPECT_EQ(highest, 220);
  const float step = static_cast<float>(0.4 * 3.14159265358979323846 / 180);
  EXPECT_NEAR(angles[0], step, 1e-6);
  // Each tick turns the glow by 0.4 degrees, so after 100 ticks it stands at 40.
  EXPECT_NEAR(angles[99], 100 * step, 1e-4);
  EXPECT_NEAR(angles[100], angles[99], 1e-6) << "the swing turns after 100 ticks";
  EXPECT_NEAR(angles[101], angles[99] - step, 1e-5);

  // The frame time does not change the step.
  const float before = glow->Angle;
  // The direction is read before the move, and SwingPos 0 puts the next turn far enough away that
  // this move is a plain step.
  const int dir = portal->SwingDir;
  portal->SwingPos = 0;
  // 0.1 s is 7.5 ticks, yet the angle changes by one step.
  portal->DoMove(0.1f);
  EXPECT_NEAR(glow->Angle - before, dir * step, 1e-5);
}

TEST_F(BonusTest, BonusOutsideTheActiveAreaOnlyFollowsTheCamera) {
  MakeHero(100, 100);
  Form1->CameraX = -1200;  // the fruit at world x 1300 stands at screen x 100 ...
  TBonus* fruit = Make(500, 1300, 100);
  Form1->CameraX = 0;  // ... and now at 1300, outside
  // A nonzero position that stays the same shows that the animation stood still.
  fruit->AnimPos = 1;
  fruit->DoMove(kTick);
  EXPECT_FLOAT_EQ(fruit->X, 1300);
  EXPECT_EQ(fruit->AnimPos, 1);
  EXPECT_FALSE(fruit->Dead());
  TBonus* portal = MakePortal(1300, 0);
  portal->ActivatePortal();
  portal->DoMove(kTick);
  // World 1300 plus camera 0 plus half the picture's width, 113.
  EXPECT_FLOAT_EQ(portal->Part->X, 1413);
  EXPECT_NE(portal->Part->Angle, 0) << "the glow runs off screen too";
}

TEST_F(BonusTest, KindsWithoutAPictureDoNothingAndAMissingPictureIsReported) {
  MakeHero(100, 100);
  // These numbers fall between the kinds used elsewhere here: 500 to 512, 530 to 534 and 550.
  for (int kind : {513, 520, 529}) {
    TBonus* b = Make(kind, 100, 100, "");
    b->DoMove(kTick);
    b->Kill();
    // Reading the bonus after Kill works because the sprite is freed by FreeDead, which has not
    // run yet.
    EXPECT_EQ(b->Quad, TQuad{});
  }
  EXPECT_EQ(Form1->FruitsLeft, 0);
  EXPECT_THROW(Make(500, 100, 100, "no such picture"), EAssertionFailed);
  // The hero and the three killed but unfreed bonuses make four.
  EXPECT_EQ(Engine->Count(), 4) << "the failed bonus left the engine";
}

// A fruit at depth 25 or more is shifted by its own popup and visited again in the same pass.
TEST_F(BonusTest, FruitVisitedAgainInThePassScoresOnce) {
  MakeHero(100, 100);
  // The popup's depth of 25 sorts before 30, so it enters the list ahead of the fruit and pushes
  // it one place on, to where the pass looks next.
  Make(500, 100, 100, "apple", 30);
  new TSprite(Engine);  // at depth 0 ... after the move below, at its end
  Engine->SpriteAt(0)->SetZ(40);
  Engine->Move(kTick);
  EXPECT_EQ(Popups(), 1);
  EXPECT_EQ(Form1->FruitsLeft, 0);
  EXPECT_EQ(Form1->GetScore(), 25);
  EXPECT_EQ(CountPlayed("bonus"), 1);
  EXPECT_EQ(Form1->Hero->Effects.size(), 1u);
}

TEST_F(BonusTest, ClearingTheLevelLeavesOnlyTheCursor) {
  AddImage("cursor", 32, 32);
  TCursor* cursor = new TCursor(Engine);
  cursor->SetImageName("cursor");
  MakeHero(100, 100);
  for (int i = 0; i < 3; ++i) Make(500, 200 + 100 * i, 300, "apple", 30);
  Make(532, 400, 100);
  // An open portal brings a second sprite, its glow, and the count of one below shows that this
  // goes too.
  MakePortal(500, 0)->ActivatePortal();
  // Read before the clear, so the test compares against the real count rather than a fixed number.
  const int fruits = Form1->FruitsLeft;
  Level->Clear();
  ASSERT_EQ(Engine->Count(), 1);
  EXPECT_EQ(Engine->SpriteAt(0), cursor);
  EXPECT_EQ(Form1->FruitsLeft, fruits) << "no count changes while clearing";
  EXPECT_EQ(ParticleManager->Count(), 0) << "no effects while clearing";
  EXPECT_FALSE(Form1->HasExitPortal);
  EXPECT_FALSE(Level->Clearing);
}

// The points table is indexed by kind - 500: entry 8 is the 35 points that fruit 508 scores above.
TEST(FruitTables, PointsAndEffects) {
  EXPECT_EQ(FruitPoints[0], 25);
  EXPECT_EQ(FruitPoints[8], 35);
  EXPECT_EQ(FruitPoints[12], 15);
  // The literal is split because a hex escape takes in all hex digits that follow, and the 8 would
  // become part of it.
  EXPECT_EQ(FruitEffect(500), "\xF1" "8.pss");
  EXPECT_EQ(FruitEffect(508), "\xF1" "11.pss");
  EXPECT_EQ(FruitEffect(512), "\xF1" "9.pss");
  EXPECT_EQ(FruitEffect(510), "");
}

}  // namespace
