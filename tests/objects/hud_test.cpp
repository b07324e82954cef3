/*
 * Steps the in-game display sprites by hand and checks what they show: bars, hero face, radar
 * arrow and cursor. A test builds its sprite on an engine, sets the state that sprite reads (the
 * hero, Form1, the boss or the pointer), calls DoMove and compares scale, position, angle or
 * visibility. The hero and Form1 are shared state, so they must be in place before the step that
 * reads them.
 */
#include "objects/hud.h"

#include <gtest/gtest.h>

#include <cmath>

#include "objects/bonus.h"
#include "levels/map_loader.h"
#include "objects/cursor.h"
#include "objects/shaman.h"
#include "platform/device.h"
#include "platform/form.h"
#include "platform/numbers.h"
#include "platform/platform_events.h"
#include "tests/objects/pickup_fixture.h"
#include "tools/lib/map_json.h"

namespace {

constexpr float kTick = 1.0f / 75;
constexpr double kPi = 3.14159265358979323846;

class HudTest : public PickupFixture {
 protected:
  void SetUp() override {
    PickupFixture::SetUp();
    AddImage("h_bar_fill", 106, 12);
    AddImage("s_bar_fill", 106, 12);
    AddImage("bonus_bar_flyfill", 84, 8);
    AddImage("bonus_bar_redfill", 84, 8);
    AddImage("act_good", 100, 100, 4);
    AddImage("act_happy", 100, 100, 6);
    AddImage("radar_arrow", 16, 20);
    AddImage("table1", 260, 120, 4);
    AddImage("exit", 226, 200);
    AddImage("exit_part", 80, 80);
    Form1->BaseImageCount = Form1->Images.Count();
  }
  // The hero with his centre at (cx, cy): his picture is 40 x 100.
  TActor* HeroCentredAt(float cx, float cy) { return MakeHero(cx - 20, cy - 50); }
  // A crystal whose centre is at the screen point.
  TBonus* CrystalAt(double cx, double cy) { return new TBonus(Engine, 510, "", cx - 130, cy - 60, 5, cx - 130, cy - 60); }
  // The arrow's direction: the angle it was turned to, less the quarter turn.
  static double Heading(const TRadarArrow& a) { return a.Angle - kPi / 2; }
};

TEST_F(HudTest, HealthBarShrinksAboutItsLeftEndAndHidesAtZero) {
  TActor* hero = MakeHero(100, 100);
  TBar bar(Engine, 0, 77, 22);
  // The scale is health / 100 but stops at 0.01, so at zero the bar keeps the size of one point
  // and is hidden instead. At 50 the shift is 106 x 0.5 / 2 = 26.5, which rounds to the even 26;
  // at 1 it is 52.47, so 52.
  struct Case {
    int32_t health;
    float scale, x;
    bool visible;
  } cases[] = {{100, 1, 77, true}, {50, 0.5f, 77 - 26, true}, {1, 0.01f, 77 - 52, true}, {0, 0.01f, 77 - 52, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    hero->Health = c.health;
    bar.DoMove(kTick);
    EXPECT_FLOAT_EQ(bar.ScaleX, c.scale);
    EXPECT_FLOAT_EQ(bar.X, c.x);  // 77 - round(106 x (1 - scale) / 2)
    EXPECT_EQ(bar.Visible, c.visible ? 1 : 0);
  }
}

TEST_F(HudTest, BonusBarRunsDownHalfAPointAFrameAndEndsTheBonusAtZero) {
  TActor* hero = MakeHero(100, 100);
  hero->Energy = 3;
  TBar bar(Engine, 1, 117, 47);
  EXPECT_EQ(bar.Value, 3) << "starts at the hero's energy";
  EXPECT_FALSE(bar.Visible);
  bar.MaxValue = 4;
  hero->Weapon = 2;
  hero->Flying = true;
  // Emptied after the bar took its 3, so the countdown below comes from the bar's own value and
  // not from the hero's energy.
  hero->Energy = 0;
  // Five steps of 0.5 leave 3 - 2.5 = 0.5, still above zero, so the weapon must hold; the sixth
  // step reaches 0 and ends weapon and flight together.
  for (int frame = 1; frame <= 5; ++frame) {
    bar.DoMove(0.5f);  // the frame time does not matter
    EXPECT_EQ(bar.Value, 3 - 0.5 * frame);
    EXPECT_EQ(hero->Weapon, 2) << "running while the shown value lasts";
  }
  bar.DoMove(kTick);
  EXPECT_EQ(bar.Value, 0);
  EXPECT_EQ(hero->Weapon, -1);
  EXPECT_FALSE(hero->Flying);
  hero->Energy = 100;
  bar.Value = 50;
  bar.DoMove(kTick);
  EXPECT_EQ(bar.Value, 50) << "it never rises by itself";
}

TEST_F(HudTest, FaceReturnsToItsUsualLookOnceASetLookHasPlayed) {
  auto* face = new TGamePanel(Engine, 6);
  // SetHeroFace is given no sprite and works on Form1->HeroFace, so this must be set before the
  // call.
  Form1->HeroFace = face;
  EXPECT_EQ(face->AnimSpeed, 12);
  SetHeroFace("act_happy");
  EXPECT_EQ(face->ImageName(), "act_happy");
  int frames = 0;
  while (face->ImageName() == "act_happy" && frames < 500) face->DoMove(kTick), ++frames;
  EXPECT_EQ(face->ImageName(), "act_good");
  EXPECT_EQ(face->AnimSpeed, 16);
  EXPECT_TRUE(face->Looped);
  EXPECT_EQ(face->AnimCount, 4);
  EXPECT_EQ(face->PatternIndex, 0);
}

TEST_F(HudTest, RadarPointsAtTheNearestCrystalTheEarliestOnATieThenAtTheOpenPortal) {
  HeroCentredAt(400, 300);
  TRadarArrow arrow(Engine, 750, 58);
  // Both crystals are 200 px from the hero, so distance cannot decide and the list order does.
  TBonus* left = CrystalAt(200, 300);
  TBonus* right = CrystalAt(600, 300);  // as near, and first in the list (the newest of a depth)
  arrow.DoMove(kTick);
  EXPECT_NEAR(Heading(arrow), 0, 1e-6);
  // The arrow stands 42 px from its home (750, 58) along the heading: pointing right gives 750 +
  // 42 = 792 with Y unchanged.
  EXPECT_FLOAT_EQ(arrow.X, 792);
  EXPECT_FLOAT_EQ(arrow.Y, 58);
  auto* stranger = new TSprite(Engine);  // a picture named like a crystal that is none
  stranger->SetImageName("table1");
  // About 36 px from the hero's centre, far nearer than the crystals, so it would win if the radar
  // went by picture name.
  stranger->SetX(370);
  stranger->SetY(320);
  right->Taken = 1;
  arrow.DoMove(kTick);
  EXPECT_NEAR(std::fabs(Heading(arrow)), kPi, 1e-6) << "the smashed one is skipped";
  // Setting Taken by hand does not lower the counter, so the test zeroes it itself below to bring
  // the portal into play.
  EXPECT_EQ(Form1->CrystalsLeft, 2);
  left->Taken = 1;
  Form1->CrystalsLeft = 0;
  auto* portal = new TBonus(Engine, 550, "exit", 287, 400, 4, 287, 400);  // centre (400, 500)
  Form1->ExitPortal = portal;
  const float before = arrow.Angle;
  arrow.DoMove(kTick);
  EXPECT_EQ(arrow.Angle, before) << "a closed portal is no target";
  portal->ActivatePortal();
  arrow.DoMove(kTick);
  EXPECT_NEAR(Heading(arrow), kPi / 2, 1e-6);
  EXPECT_FLOAT_EQ(arrow.Y, 100);
  Form1->LevelComplete = true;
  arrow.DoMove(kTick);
  EXPECT_FALSE(arrow.Active);
  Form1->HeroAlive = true;
  // With the portal now above the hero, an arrow that still followed it would go to Y 58 - 42 =
  // 16; 100 is its place when pointing down, 58 + 42.
  portal->WorldY = 0;
  portal->DoMove(kTick);
  arrow.DoMove(kTick);
  EXPECT_FLOAT_EQ(arrow.Y, 100) << "frozen once the level is complete";
}

// When the two centres are equal there is no direction to take, so the arrow keeps its starting
// place and angle instead of jumping 42 px some way.
TEST_F(HudTest, RadarLeavesTheArrowWhenTheHeroStandsOnItsTarget) {
  HeroCentredAt(400, 300);
  TRadarArrow arrow(Engine, 750, 58);
  CrystalAt(400, 300);
  arrow.DoMove(kTick);
  EXPECT_FLOAT_EQ(arrow.X, 750);
  EXPECT_FLOAT_EQ(arrow.Y, 58);
  EXPECT_EQ(arrow.Angle, 0);
}

TEST_F(HudTest, CursorFollowsThePointerInLogicalSpace) {
  AddImage("cursor", 32, 32, 4);
  DeviceScaleX = DeviceScaleY = 2;
  TPlatformEvent move;
  move.What = TPlatformEvent::Kind::MouseMove;
  move.X = 300;
  move.Y = 200;
  DeliverPlatformEvent(move);
  TCursor cursor(Engine);
  cursor.HotSpotX = cursor.HotSpotY = 3;
  cursor.DoMove(kTick);
  // Device pixels are divided by the scale, then the hot spot is taken off: 300 / 2 - 3 = 147 and
  // 200 / 2 - 3 = 97.
  EXPECT_FLOAT_EQ(cursor.X, 147);
  EXPECT_FLOAT_EQ(cursor.Y, 97);
  EXPECT_EQ(cursor.Z(), 1000);
  // The scale and the input state are global and outlive the fixture, so they are put back for the
  // tests that follow.
  DeviceScaleX = DeviceScaleY = 1;
  ResetInputState();
}

TEST_F(HudTest, BossBarShrinksAboutItsRightEndAndTheBossPanelsGoWithTheBoss) {
  AddImage("shaman_go", 400, 280, 12);
  AddImage("shaman_head", 110, 110, 12);
  AddImage("herohead1", 70, 70);
  AddImage("h_bar", 120, 20);
  TObjectInfo start, boss;
  start.Kind = 999;
  boss.Kind = 627;
  TMapInfo info;
  info.Params = {{"a", "back"}, {"b", "parallax"}, {"c", "false"}, {"d", "clouds"}};
  Level->MapLoader.LoadFromData(WriteMap(info, {start, boss}), "test.map");
  auto* shaman = new TShaman(Engine, 1);
  Form1->Boss = shaman;
  MakeHero(100, 100);
  auto* head = new TGamePanel(Engine, 8);
  auto* heroHead = new TGamePanel(Engine, 7);
  auto* frame = new TGamePanel(Engine, 9);
  TBar* bar = nullptr;
  // No line here builds the bar: it comes into being with the sprites made above, so it is looked
  // up in the engine by type and Kind.
  for (TSprite* s : Engine->Sprites())
    if (auto* b = dynamic_cast<TBar*>(s); b && b->Kind == 2) bar = b;
  ASSERT_TRUE(bar);
  EXPECT_FLOAT_EQ(bar->BaseX, 593);
  EXPECT_TRUE(bar->MirrorX);
  shaman->HitPoints = 50;
  Engine->Move(kTick);
  EXPECT_FLOAT_EQ(bar->ScaleX, 0.5f);
  EXPECT_FLOAT_EQ(bar->X, 593 + 26) << "593 + round(106 x 0.5 / 2)";
  EXPECT_FALSE(head->Dead());
  shaman->HitPoints = 0;
  // These four are stepped one by one and the boss is not, so each has to find the zero hit points
  // by itself.
  head->DoMove(kTick);
  heroHead->DoMove(kTick);
  frame->DoMove(kTick);
  bar->DoMove(kTick);
  EXPECT_TRUE(head->Dead());
  EXPECT_TRUE(heroHead->Dead());
  EXPECT_TRUE(frame->Dead());
  EXPECT_TRUE(bar->Dead());
}

TEST_F(HudTest, HeroFaceRestartsOnlyForANewName) {
  Form1->Images.Add(MakeTestImage("face_a", 8, 8, 4));
  Form1->Images.Add(MakeTestImage("face_b", 8, 8, 6));
  TSpriteEngine engine;
  engine.Images = &Form1->Images;
  auto* face = new TAnimatedSprite(&engine);
  Form1->HeroFace = face;
  SetHeroFace("face_a");
  EXPECT_EQ(face->ImageName(), "face_a");
  EXPECT_EQ(face->AnimCount, 4);
  EXPECT_EQ(face->AnimSpeed, 12.0f);
  EXPECT_EQ(face->Looped, 0);
  EXPECT_EQ(face->PlayMode, 2);
  // A position in mid-animation serves as a marker: it survives if the animation was left alone
  // and goes back to 0 on a restart.
  face->AnimPos = 2.5f;
  SetHeroFace("face_a");
  EXPECT_EQ(face->AnimPos, 2.5f);  // same name: the animation runs on
  SetHeroFace("face_b");
  EXPECT_EQ(face->AnimPos, 0.0f);
  EXPECT_EQ(face->AnimCount, 6);
  EXPECT_EQ(face->PatternIndex, 0);
}

}  // namespace
