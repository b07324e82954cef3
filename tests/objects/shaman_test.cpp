/*
 * Drives a TShaman boss through its states one call at a time and checks damage, animation,
 * throwing and death. Make loads a small map and builds the boss from it; the tests then call
 * SetState, UpdateAction, TouchHero, Think or DoMove by hand, so positions and hit boxes change
 * just when a test asks. The states met here are 3 walking, 5 attacking, 7 stunned, 8 and 9 the
 * pause in its two facings, and 4 dying. Results are read from the boss, the hero, the engine's
 * sprite list and the global Form1.
 */
#include "objects/shaman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "levels/map_loader.h"
#include "objects/bullets.h"
#include "tests/objects/pickup_fixture.h"
#include "tools/lib/map_json.h"

namespace {

// One game tick: timers and speeds count 75 ticks to the second.
constexpr float kTick = 1.0f / 75;

class ShamanTest : public PickupFixture {
 protected:
  void SetUp() override {
    PickupFixture::SetUp();
    const std::pair<const char*, int> images[] = {
        {"shaman_go", 12}, {"shaman_at", 14}, {"shaman_at2", 12}, {"shaman_konf2", 15}, {"shaman_konf", 16}};
    for (auto [name, count] : images) AddImage(name, 400, 280, count);
    AddImage("p_bullet2", 24, 24);
    AddImage("p_bullet", 24, 24);
    // Read after the last AddImage, so the count covers the boss and bullet pictures too.
    Form1->BaseImageCount = Form1->Images.Count();
    Form1->DifficultyFactor = 1;
    Form1->ContactDamage = 35;
    // Think takes no time argument, so the global frame length is set to the same tick the other
    // calls are given.
    FrameTime = kTick;
  }
  // The boss at world (100, 100): its hit box spans x 240..320 and y 130..355.
  TShaman* Make(bool waypoints = true, int32_t flying = 0) {
    TObjectInfo start, boss;
    // This object takes index 0, which puts the boss at index 1, the index handed to the TShaman
    // constructor below. Keep the two in step.
    start.Kind = 999;
    boss.Kind = 627;
    boss.X = 100;
    boss.Y = 100;
    boss.Z = 8;
    boss.IntParams = {{"Direction", 0}, {"Flying", flying}};
    boss.RealParams = {{"Speed", 0.5}, {"ShootPeriod", 100}, {"AimPeriod", 10}};
    // Both points lie at the boss's own height, so walking between them leaves Y unchanged.
    if (waypoints) boss.CheckPoints = {{900, 100, {40}}, {100, 100, {40}}};
    TMapInfo info;
    info.Params = {{"a", "back"}, {"b", "parallax"}, {"c", "false"}, {"d", "clouds"}};
    Level->MapLoader.LoadFromData(WriteMap(info, {start, boss}), "test.map");
    auto* shaman = new TShaman(Engine, 1);
    Form1->Boss = shaman;
    return shaman;
  }
  // A hero coming down onto the boss's hit box top (y 130).
  TActor* Stomper() {
    TActor* hero = MakeHero(260, 35);
    // Positive VY is downward, which is what lets a contact count as a stomp.
    hero->VY = 300;
    return hero;
  }
  int Fireballs() const {
    int n = 0;
    // A killed sprite stays in the list until the engine frees it, hence the Dead test.
    for (TSprite* s : Engine->Sprites())
      if (auto* b = dynamic_cast<TEnemyBullet*>(s); b && b->Kind == 12 && !b->Dead()) ++n;
    return n;
  }
};

TEST_F(ShamanTest, StartsAsABossThatWalksWhateverTheMapSays) {
  TShaman* boss = Make(true, 1);
  EXPECT_EQ(boss->HitPoints, 100);
  EXPECT_TRUE(Form1->BossPresent);
  EXPECT_EQ(boss->Flying, 0);
  EXPECT_EQ(boss->ImageName(), "shaman_go");
  EXPECT_EQ(boss->FrameCount, 12);
  EXPECT_EQ(boss->AIMode, 3);
  const float y = boss->Y;
  for (int i = 0; i < 30; ++i) boss->DoMove(kTick);
  EXPECT_EQ(boss->Y, y) << "no gravity: it keeps its map height";
}

TEST_F(ShamanTest, FourStompsDuringThePauseBeatIt) {
  TShaman* boss = Make();
  TActor* hero = Stomper();
  boss->SetState(3);
  // No engine frame runs here, so the hit box has to be brought up to date by hand before the
  // touch.
  boss->UpdateHitQuad();
  boss->TouchHero(kTick);
  EXPECT_EQ(boss->HitPoints, 100) << "walking, it cannot be stomped";
  EXPECT_EQ(hero->Health, 65);
  for (double left : {75.0, 50.0, 25.0, 0.0}) {
    SCOPED_TRACE(left);
    // Undo what the previous touch left behind: a hurt, blinking hero thrown upward and a stunned
    // boss. Otherwise the next contact would not be a fresh stomp.
    hero->Hurt = hero->Blinking = false;
    hero->VY = 300;
    boss->Stunned = 0;
    boss->SetState(8);
    EXPECT_EQ(boss->ImageName(), "shaman_at2");
    boss->TouchHero(kTick);
    EXPECT_EQ(boss->HitPoints, left);
    EXPECT_DOUBLE_EQ(hero->VY, -4000.0 / 3);
    // Each stomp takes 25: at 75, 50 and 25 the boss goes to the stun, at 0 straight to dying.
    EXPECT_EQ(boss->State, left > 0 ? 7 : 4);
  }
  EXPECT_TRUE(boss->Dying);
}

TEST_F(ShamanTest, RedShotStunsAtAnyHitPointsAndAKickBeatsIt) {
  TShaman* boss = Make();
  boss->SetState(7);
  EXPECT_TRUE(boss->Stunned);
  EXPECT_EQ(boss->HitPoints, 100);
  EXPECT_EQ(boss->ImageName(), "shaman_konf2");
  // The knock-out leads to state 4 without touching the hit points, so defeat must be read from
  // the state and not from HitPoints reaching 0.
  boss->KnockOut();
  EXPECT_EQ(boss->State, 4);
  EXPECT_FALSE(boss->Stunned);
  EXPECT_EQ(boss->HitPoints, 100) << "beaten with its hit points left";
  EXPECT_TRUE(Form1->BossPresent) << "until its fade ends";
}

TEST_F(ShamanTest, FramesStepALittleAfterATenthOfASecond) {
  TShaman* boss = Make();
  boss->SetPatternIndex(0);
  // UpdateAction tests the timer before adding to it. After 8 calls it holds 8/75 = 0.107 s, the
  // first value above 0.1, and the 9th call steps and leaves it at 0.
  int frames = 0;
  while (boss->PatternIndex == 0 && frames < 100) boss->UpdateAction(kTick), ++frames;
  EXPECT_EQ(frames, 9) << "the step comes on the first frame after the timer passed 0.1 s";
  EXPECT_EQ(boss->FrameTimer, 0);
  boss->SetPatternIndex(11);
  // Any value above 0.1 forces a step on the next call; later tests use the same shortcut.
  boss->FrameTimer = 0.2;
  boss->UpdateAction(kTick);
  EXPECT_EQ(boss->PatternIndex, 0) << "round to the first frame";
}

TEST_F(ShamanTest, AttackThrowsFiveFireballsAtFrameTenThenPauses320Ticks) {
  TShaman* boss = Make();
  boss->SetState(5);
  EXPECT_EQ(boss->ImageName(), "shaman_at");
  EXPECT_EQ(boss->FrameCount, 14);
  boss->SetPatternIndex(9);
  boss->FrameTimer = 0.2;
  boss->UpdateAction(kTick);
  EXPECT_EQ(boss->PatternIndex, 10);
  EXPECT_EQ(Fireballs(), 5);
  // The timer has just restarted, so the boss is still on frame 10 and a throw tied to the frame
  // alone would repeat.
  boss->UpdateAction(kTick);
  EXPECT_EQ(Fireballs(), 5) << "once per attack";
  // The step from 12 reaches 13, the last of the 14 attack frames, which ends the attack. The
  // pause picture has frames 0 to 11, so the index must go back to 0.
  boss->SetPatternIndex(12);
  boss->FrameTimer = 0.2;
  boss->UpdateAction(kTick);
  EXPECT_EQ(boss->State, 9) << "mirrored while it faced left";
  EXPECT_EQ(boss->ImageName(), "shaman_at2");
  EXPECT_EQ(boss->PatternIndex, 0) << "frame 13 is past the pause's frames";
  EXPECT_TRUE(boss->Waiting);
  int ticks = 0;
  while (boss->Waiting && ticks < 1000) boss->Think(), ++ticks;
  EXPECT_NEAR(ticks, 321, 1);
}

TEST_F(ShamanTest, TheLevelIsCompleteOnlyWhenTheFadeEnds) {
  TShaman* boss = Make();
  boss->TakeDamage(100);
  EXPECT_EQ(boss->HitPoints, 0);
  EXPECT_EQ(boss->State, 4);
  int frames = 0;
  // Each frame takes 150 / 75 = 2 of opacity, so 240 lasts 120 frames and the next one completes
  // the level. The cap stops a broken fade from hanging the test.
  while (!Form1->LevelComplete && frames < 500) {
    boss->DoMove(kTick);
    ++frames;
    if (!Form1->LevelComplete) {
      EXPECT_TRUE(Form1->BossPresent);
    }
  }
  EXPECT_EQ(frames, 121) << "240 of opacity at 150 a second";
  EXPECT_FALSE(Form1->BossPresent);
  EXPECT_EQ(Form1->BossDefeatDelay, 100);
  EXPECT_TRUE(boss->Dead());
  // One step every 9 frames gives 121 / 9 = 13 whole steps.
  EXPECT_EQ(boss->PatternIndex, 13) << "the frames ran alongside the fade";
  boss->SetPatternIndex(15);
  boss->FrameTimer = 0.2;
  boss->UpdateAction(kTick);
  EXPECT_EQ(boss->PatternIndex, 15) << "dying, the last frame stays";
}

TEST_F(ShamanTest, ARedShotDuringTheFadeDoesNotStopTheDeath) {
  TShaman* boss = Make();
  boss->TakeDamage(100);
  for (int i = 0; i < 20; ++i) boss->DoMove(kTick);
  const int alpha = boss->Alpha;
  // On the near top corner of its box, within 200 px of its position.
  const TQuad& box = boss->HitQuad;
  // Corners 1 and 2 may swap sides when the boss is mirrored, so the smaller X is the left edge in
  // both facings.
  auto* shot = new TPlayerBullet(Engine, 0, std::min(box.X1, box.X2) + 10, box.Y1 + 10, 5, 0, 0);
  shot->UpdateHitQuad();
  shot->CheckHits();
  // A miss would make the checks below pass without testing anything, so the test stops here.
  ASSERT_TRUE(shot->Dead()) << "the shot hit the fading boss";
  EXPECT_EQ(boss->State, 4);
  EXPECT_FALSE(boss->Stunned);
  EXPECT_EQ(boss->ImageName(), "shaman_konf");
  // Starts at 20 for the fade frames already run, so the total compares with the 121 of an
  // undisturbed death.
  int frames = 20;
  while (!Form1->LevelComplete && frames < 3000) boss->DoMove(kTick), ++frames;
  EXPECT_LE(frames, 121) << "the fade ran on from opacity " << alpha;
  EXPECT_TRUE(boss->Dead());
}

TEST_F(ShamanTest, BossWithoutWaypointsStandsAndStillThrows) {
  TShaman* boss = Make(false);
  MakeHero(0, 150);  // in front of it, to the left
  // Both timers have already run out, so the attack is chosen in the very first move. With no
  // waypoints, index 0 names no element and must not be needed for that.
  boss->ShootTimer = -1;
  boss->AimTimer = -1;
  boss->DoMove(kTick);
  EXPECT_EQ(boss->State, 5);
  EXPECT_EQ(boss->WaypointIndex, 0);
}

TEST_F(ShamanTest, TheFanOfFiveFireballsMirrorsItsMuzzleAndHeadings) {
  struct Case {
    uint8_t mirrored;
    float x;  // the muzzle: (345, 152) from the top-left corner, or from the right edge
    // Mirroring turns a heading h into 180 - h: 216 becomes -36 and 360 becomes -180. The gaps are
    // uneven (36, 34, 36, 38), so list the values instead of computing them.
    double headings[5];
  } cases[] = {
      {0, 100 + 345, {216, 252, 286, 322, 360}},
      {1, 100 + 400 - 345, {-36, -72, -106, -142, -180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mirrored));
    TShaman* boss = Make();
    boss->MirrorX = c.mirrored;
    boss->Fire(3);
    std::vector<TEnemyBullet*> balls;
    for (TSprite* s : Engine->Sprites())
      if (auto* b = dynamic_cast<TEnemyBullet*>(s); b && !b->Dead()) balls.push_back(b);
    ASSERT_EQ(balls.size(), 5u);
    std::vector<double> headings;
    for (TEnemyBullet* b : balls) {
      EXPECT_EQ(b->Kind, 12);
      EXPECT_DOUBLE_EQ(b->Speed, 6) << "3, doubled into pixels per tick";
      EXPECT_FLOAT_EQ(b->X, c.x);
      EXPECT_FLOAT_EQ(b->Y, 100 + 152);
      EXPECT_EQ(b->MirrorX, 0) << "the fireballs themselves are never mirrored";
      EXPECT_EQ(b->Z(), boss->Z() + 1);
      headings.push_back(b->Heading);
    }
    // Sorted on both sides, so the order in which the fireballs are created does not matter.
    std::sort(headings.begin(), headings.end());
    std::vector<double> want(std::begin(c.headings), std::end(c.headings));
    std::sort(want.begin(), want.end());
    EXPECT_EQ(headings, want);
    // Without this the second case would also find the first boss's five fireballs.
    Level->Clear();
  }
}

TEST_F(ShamanTest, ATouchOutsideThePauseHurtsWithASound) {
  TShaman* boss = Make();
  TActor* hero = Stomper();
  boss->SetState(3);
  boss->UpdateHitQuad();
  boss->TouchHero(kTick);
  EXPECT_EQ(hero->Health, 65);
  EXPECT_EQ(CountPlayed("playerhit"), 1);
  // Blinking: no hurt and no sound.
  hero->Hurt = false;
  hero->Blinking = true;
  hero->VY = 300;
  boss->TouchHero(kTick);
  EXPECT_EQ(hero->Health, 65);
  EXPECT_EQ(CountPlayed("playerhit"), 1);
  // A stomp in the pause is no hit on the hero.
  hero->Blinking = false;
  // The sound count is cumulative, so it has to stay at 1 through this touch.
  boss->SetState(8);
  boss->TouchHero(kTick);
  EXPECT_EQ(boss->HitPoints, 75);
  EXPECT_EQ(CountPlayed("playerhit"), 1);
}

}  // namespace
