/*
 * Runs teleporters, checkpoint signs and hint signs against a hero placed by hand, mostly one
 * DoMove at a time. The hint panel is reached through global callbacks, which the fixture replaces
 * with recorders: a shown hint is logged by its number, a hide as -1, and raises are counted.
 * Teleporters find each other through the slots of Form1->Portals, which the tests fill
 * themselves. Results are read from the hero's flags, the played sounds and the respawn point in
 * Form1.
 */
#include "objects/signs.h"

#include <gtest/gtest.h>

#include "levels/map_loader.h"
#include "tests/objects/pickup_fixture.h"
#include "tools/lib/map_json.h"

namespace {

constexpr float kTick = 1.0f / 75;

class SignsTest : public PickupFixture {
 protected:
  void SetUp() override {
    PickupFixture::SetUp();
    // Six checkpoint pictures and three hint pictures are registered, so kinds 306 and 803 are the
    // first of their families to find none.
    for (int n = 1; n <= 6; ++n) AddImage("save_table" + std::to_string(n), 80, 120, 3);
    AddImage("teleport", 120, 60, 9);
    for (int n = 1; n <= 3; ++n) AddImage("question_table" + std::to_string(n), 90, 90);
    AddEffect("fire_small.pss");
    Form1->BaseImageCount = Form1->Images.Count();
    ShowHintPanel = [this](int32_t n) { Hints.push_back(n); };
    HideHintPanel = [this] { Hints.push_back(-1); };
    RaiseHintPanel = [this] { ++Raised; };
  }
  // The callbacks are globals that capture this fixture, so they must be cleared before it is
  // destroyed, or a later call would use a dead pointer.
  void TearDown() override {
    ShowHintPanel = nullptr;
    HideHintPanel = nullptr;
    RaiseHintPanel = nullptr;
    PickupFixture::TearDown();
  }
  // The pair 201 (slot 1, sends to slot 0) and 210 (slot 0, sends to slot 1).
  void MakePair() {
    // The last digit of the kind is the teleporter's own slot and the one before it the target
    // slot: 201 sits in slot 1 and sends to 0, 210 the other way round. The slots are filled by
    // hand below.
    From = new TPortal(Engine, 201, "teleport", 100, 200, 3);
    To = new TPortal(Engine, 210, "teleport", 600, 300, 3);
    Form1->Portals[1] = From;
    Form1->Portals[0] = To;
  }
  // A hero dropping onto the first teleporter: its quad's top middle at x 150, its bottom
  // 10 px above the teleporter's bottom edge (260).
  TActor* Dropping(float middle = 150, float bottom = 250) {
    // The hero's quad is 40 wide and 100 high, so the defaults of 150 and 250 put its corner at
    // (130, 150).
    TActor* hero = MakeHero(middle - 20, bottom - 100);
    hero->VY = 500;
    return hero;
  }
  std::vector<int32_t> Hints;
  int Raised = 0;
  TPortal* From = nullptr;
  TPortal* To = nullptr;
};

// Each row changes one thing from a drop that works. The limits are strict: the fall speed must
// exceed 300, and the distances between the top middles and between the bottoms must both stay
// below 20. For example, a middle of 169 is 19 away from 150 and is sent, while 170 is not.
TEST_F(SignsTest, TeleporterSendsOnlyAHeroWhoDropsSquarelyOntoIt) {
  struct Case {
    const char* what;
    double vy;
    float middle, bottom;
    bool hurt, climbing, noInput, teleporting, arriving, sent;
  } cases[] = {
      {"drops onto it", 301, 150, 250, false, false, false, false, false, true},
      {"lands softly", 300, 150, 250, false, false, false, false, false, false},
      {"hurt", 500, 150, 250, true, false, false, false, false, false},
      {"climbing", 500, 150, 250, false, true, false, false, false, false},
      {"without input", 500, 150, 250, false, false, true, false, false, false},
      {"already teleporting", 500, 150, 250, false, false, false, true, false, false},
      {"arriving", 500, 150, 250, false, false, false, false, true, false},
      {"top middles 19 apart", 500, 169, 250, false, false, false, false, false, true},
      {"top middles 20 apart", 500, 170, 250, false, false, false, false, false, false},
      {"bottoms 19 apart", 500, 150, 241, false, false, false, false, false, true},
      {"bottoms 20 apart", 500, 150, 240, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sounds and sprites must not carry over between rows: the sound count is compared with
    // exactly 0 or 1, and Level->Clear at the end removes the pair and the hero.
    Sounds.clear();
    MakePair();
    TActor* hero = Dropping(c.middle, c.bottom);
    hero->VY = c.vy;
    hero->Hurt = c.hurt;
    hero->Climbing = c.climbing;
    hero->InputEnabled = !c.noInput;
    hero->Teleporting = c.teleporting;
    hero->Arriving = c.arriving;
    From->DoMove(kTick);
    EXPECT_EQ(CountPlayed("toteleport"), c.sent ? 1 : 0);
    if (c.sent) {
      EXPECT_TRUE(hero->Teleporting);
      EXPECT_FALSE(hero->InputEnabled);
      EXPECT_EQ(hero->AnimState, 9);
      // The target lies 20 left of and 170 above the other teleporter's corner: 600 - 20 and 300 -
      // 170.
      EXPECT_FLOAT_EQ(hero->TeleportTarget.x, 580);
      EXPECT_FLOAT_EQ(hero->TeleportTarget.y, 130);
      EXPECT_FALSE(From->Armed);
      // The receiving end is disarmed as well, so a hero who arrives falling fast is not sent
      // straight back.
      EXPECT_FALSE(To->Armed);
      // The receiving end is held fully open, at its last pattern 8, for 100 ticks.
      EXPECT_TRUE(To->Busy);
      EXPECT_EQ(To->BusyTimer, 100);
      EXPECT_EQ(To->PatternIndex, 8);
    } else {
      EXPECT_TRUE(From->Armed);
      EXPECT_TRUE(To->Armed);
    }
    Level->Clear();
  }
}

TEST_F(SignsTest, TeleporterWithoutATargetSendsNothing) {
  From = new TPortal(Engine, 231, "teleport", 100, 200, 3);  // slot 1, target slot 3: empty
  Form1->Portals[1] = From;
  TActor* hero = Dropping();
  From->DoMove(kTick);
  EXPECT_TRUE(Sounds.empty());
  EXPECT_TRUE(From->Armed);
  EXPECT_TRUE(hero->InputEnabled);
}

TEST_F(SignsTest, DisarmedTeleporterRearmsWhenTheHeroSlowsAndSendsOnlyAfterThat) {
  MakePair();
  From->Armed = 0;
  TActor* hero = Dropping();
  From->DoMove(kTick);
  EXPECT_FALSE(From->Armed) << "still falling fast";
  // The hero still falls faster than the 300 needed for a teleport, so the third call can send him
  // without any change to his speed.
  hero->VY = 399;
  From->DoMove(kTick);
  EXPECT_TRUE(From->Armed);
  EXPECT_TRUE(Sounds.empty()) << "re-arming ends the frame's test";
  From->DoMove(kTick);
  EXPECT_EQ(CountPlayed("toteleport"), 1);
}

TEST_F(SignsTest, TeleporterOpensForAHeroAboveAndAnArrivalHoldsItOpen) {
  MakePair();
  TActor* hero = MakeHero(130, 100);  // 40 px higher than the teleporter's top less 40
  // Standing still keeps the hero from being sent, so only the opening animation runs.
  hero->VY = 0;
  int frames = 0;
  while (From->PatternIndex < 8 && frames < 200) From->DoMove(kTick), ++frames;
  EXPECT_EQ(frames, 8 * 5) << "a pattern every 5 ticks";
  hero->X = 130;
  hero->Y = 170;  // no longer above it
  From->DoMove(kTick);
  // Seven calls in all hold one whole step of 5 ticks but not two, so the pattern goes from 8 down
  // to 7.
  for (int i = 0; i < 6; ++i) From->DoMove(kTick);
  EXPECT_EQ(From->PatternIndex, 7);
  // The far end: an arrival keeps it open for 100 ticks, then it closes.
  To->Busy = 1;
  To->BusyTimer = 100;
  To->SetPatternIndex(8);
  for (int i = 0; i < 100; ++i) To->DoMove(kTick);
  EXPECT_EQ(To->PatternIndex, 8);
  // Ten more ticks leave room for at least one closing step after the hold has run out.
  for (int i = 0; i < 10; ++i) To->DoMove(kTick);
  EXPECT_FALSE(To->Busy);
  EXPECT_LT(To->PatternIndex, 8);
}

TEST_F(SignsTest, CheckpointIsTakenOnceAndALaterOneMovesTheRespawn) {
  TActor* hero = MakeHero(100, 500);
  auto* first = new TSaveTable(Engine, 300, 100, 500, 2);
  auto* torch = new TSaveTable(Engine, 302, 400, 500, 2);
  first->DoMove(kTick);
  EXPECT_TRUE(first->Activated);
  EXPECT_EQ(first->PatternIndex, 2);
  EXPECT_EQ(Form1->RespawnX, 100);
  // The respawn point takes the sign's x and lies 100 px, one hero height, above its y: 500 - 100.
  EXPECT_EQ(Form1->RespawnY, 400);
  first->DoMove(kTick);
  EXPECT_EQ(CountPlayed("savetable"), 1) << "only once";

  hero->X = 400;
  // Setting X does not move the hero's collision quad, so the quad is placed again by hand.
  hero->Quad = QuadBox(400, 500, 40, 100);
  torch->DoMove(kTick);
  EXPECT_TRUE(torch->Activated);
  // A sign with a torch keeps pattern 0 when taken, whereas the first sign switched to pattern 2.
  EXPECT_EQ(torch->PatternIndex, 0);
  ASSERT_TRUE(torch->Torch);
  EXPECT_EQ(torch->Torch->Tag, TagDontPaint);
  // The torch stands a third of the 80 px picture in from the sign's left edge.
  EXPECT_FLOAT_EQ(torch->Torch->X, 400 + 80.0f / 3);
  EXPECT_EQ(Form1->RespawnX, 400);
  EXPECT_EQ(Form1->RespawnY, 400);
  torch->Kill();
  EXPECT_FALSE(torch->Torch->Emitting()) << "removing the sign stops its torch";
}

TEST_F(SignsTest, SignsWithoutAPictureAndSignsOffScreenDoNothing) {
  MakeHero(100, 500);
  auto* bare = new TSaveTable(Engine, 306, 100, 500, 2);
  bare->DoMove(kTick);
  EXPECT_FALSE(bare->Activated);
  EXPECT_EQ(bare->Quad, TQuad{});
  auto* hint = new TQuestionTable(Engine, 803, 0, 100, 500, 2);
  hint->DoMove(kTick);
  EXPECT_TRUE(Hints.empty());
  Form1->CameraX = -2000;  // the sign at world 2100 stands at screen 100 ...
  // Screen position is world plus camera, so the sign is created right where the hero stands. It
  // must use its current position of 2100, or it would be taken by mistake.
  auto* far = new TSaveTable(Engine, 301, 2100, 500, 2);
  Form1->CameraX = 0;  // ... and now off to the right
  far->DoMove(kTick);
  EXPECT_FALSE(far->Activated);
  EXPECT_EQ(Form1->RespawnX, 0);
}

TEST_F(SignsTest, HintSignShowsItsHintWhileTheHeroStandsAtItTheLastCallWinning) {
  TObjectInfo start, sign;
  start.Kind = 999;
  sign.Kind = 800;
  sign.IntParams = {{"Q_number", 4}};
  TMapInfo info;
  info.Params = {{"a", "back"}, {"b", "parallax"}, {"c", "false"}, {"d", "clouds"}};
  Level->MapLoader.LoadFromData(WriteMap(info, {start, sign}), "test.map");

  TActor* hero = MakeHero(120, 480);  // quad middle (140, 530) inside the sign at (100, 480)
  // Both signs get map index 1 and so share hint number 4, but only this one has the hero inside
  // it.
  auto* near = new TQuestionTable(Engine, 800, 1, 100, 480, 2);
  auto* other = new TQuestionTable(Engine, 801, 1, 300, 480, 2);
  EXPECT_EQ(near->QNumber, 4);
  Engine->Move(kTick);
  // Sprite order decides: the later sign's hide comes last.
  ASSERT_EQ(Hints.size(), 2u);
  // The hero is a sprite in the same list and may come first, so the near sign leads if it is at
  // index 0, or at index 1 right behind the hero.
  const bool nearFirst = Engine->Sprites()[0] == near || (Engine->Sprites()[1] == near && Engine->Sprites()[0] == hero);
  EXPECT_EQ(Hints, nearFirst ? (std::vector<int32_t>{4, -1}) : (std::vector<int32_t>{-1, 4}));
  // Only the sign that shows its hint raises the panel; the one that hides it does not.
  EXPECT_EQ(Raised, 1);
  Hints.clear();
  other->Kill();
  hero->X = 400;  // centres 240 px or more apart: neither call
  // The hero's middle is now at x 420 and the sign's at 145, which is 275 apart. The other sign
  // was 205 away before, close enough to send its hide.
  hero->Quad = QuadBox(400, 480, 40, 100);
  near->DoMove(kTick);
  EXPECT_TRUE(Hints.empty());
}

}  // namespace
