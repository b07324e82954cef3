// Moving and vanishing platforms and air tubes on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "objects/actor.h"
#include "objects/decoration.h"
#include "objects/game_classes.h"
#include "objects/object_factory.h"
#include "objects/stairs.h"
#include "platform/random.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/hero_world.h"

namespace {

// Steps platforms and air tubes directly in a hero world. The helpers put an object's settings on
// the map first and hand the constructor its index, which is how speed, periods and tube waypoints
// get there.
class PlatformsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World.W->AddImage("platform", 180, 40, 4);
    World.W->AddImage("mp1_smoke", 32, 32, 5);
    World.W->AddImage("dis_platform1", 180, 60, 6);
    World.W->AddImage("dis_platform1_part1", 60, 30);
    World.W->AddImage("dis_platform1_eye", 6, 6);
    World.W->AddImage("airtube", 60, 40, 4);
    // FrameTime is a global that the tests also pass to DoMove, so both agree on 1/75 s.
    FrameTime = 1.0f / 75;
  }
  TMovingPanel* Panel(double speed, int32_t direction, std::vector<TCheckPoint> points, int32_t current) {
    TObjectInfo o;
    o.Kind = 570;
    o.ImageName = "platform";
    o.X = 100, o.Y = 300;
    o.IntParams = {{"Direction", direction}};
    o.RealParams = {{"Speed", speed}};
    o.CheckPoints = points;
    const int32_t index = World.W->AddObject(o);
    // static_cast makes no check at run time, so this relies on the factory call making a
    // TMovingPanel.
    auto* p = static_cast<TMovingPanel*>(
        GameObjectFactory().CreateMovingPanel(World.W->Engine, 570, index, 100, 300, 3, 100, 300, direction, points, current));
    return p;
  }
  TDisapearPanel* Vanishing(double period, double offPeriod) {
    TObjectInfo o;
    o.Kind = 580;
    o.RealParams = {{"Period", period}, {"OffPeriod", offPeriod}};
    return new TDisapearPanel(World.W->Engine, 580, World.W->AddObject(o), 100, 300, 3, 400, 10);
  }
  TAirTube* Tube(std::vector<TCheckPoint> points) {
    TObjectInfo o;
    o.Kind = 590;
    o.ImageName = "airtube";
    o.CheckPoints = std::move(points);
    return new TAirTube(World.W->Engine, 590, World.W->AddObject(o), 300, 400, 2);
  }
  THeroWorld World;
};

TEST_F(PlatformsTest, SpeedOneMoves192AcrossAnd200Down) {
  // The target lies to the right and below, so both axes move at full speed at once: 192 / 75 =
  // 2.56 px across and 200 / 75 = 2.67 px down in one frame.
  TMovingPanel* p = Panel(1, 1, {{1000, 1000, {0}}}, 0);
  p->DoMove(FrameTime);
  const double dt = FrameTime;
  EXPECT_DOUBLE_EQ(p->WorldX, 100 + 192 * dt);
  EXPECT_DOUBLE_EQ(p->WorldY, 300 + 200 * dt);
  // HMove 1 is right and VMove 0 is down; 2 stands for no motion on that axis, and VMove 1 further
  // below for up.
  EXPECT_EQ(p->HMove, 1);
  EXPECT_EQ(p->VMove, 0);
  // A waypoint straight above, within the dead zone sideways: no sideways motion.
  TMovingPanel* q = Panel(1, 1, {{104, 0, {0}}}, 0);
  q->DoMove(FrameTime);
  EXPECT_EQ(q->WorldX, 100);
  EXPECT_EQ(q->HMove, 2);
  EXPECT_EQ(q->VMove, 1);
}

TEST_F(PlatformsTest, WaypointOrderAndAZeroWaitHoldsOneFrame) {
  // All three points lie where the panel already is, so each step reaches its target and moves
  // Current on. Direction 1 counts up from 0 and wraps after 2; 0 and -1 both count down from 2
  // and wrap after 0.
  const std::vector<TCheckPoint> points = {{100, 300, {0}}, {100, 300, {0}}, {100, 300, {0}}};
  struct Case {
    int32_t direction, start;
    std::vector<int32_t> order;
  } cases[] = {{1, 0, {1, 2, 0, 1}}, {0, 2, {1, 0, 2, 1}}, {-1, 2, {1, 0, 2, 1}}};
  for (const Case& c : cases) {
    TMovingPanel* p = Panel(1, c.direction, points, c.start);
    for (int32_t want : c.order) {
      p->DoMove(FrameTime);  // reached: waits this frame
      EXPECT_EQ(p->Current, want) << c.direction;
      EXPECT_EQ(p->HMove, 2);
      EXPECT_TRUE(!p->Waiting);  // a 0 wait ends in the same frame, so it moves next frame
    }
  }
  // Without waypoints it stands still.
  TMovingPanel* none = Panel(1, 1, {}, 0);
  none->DoMove(FrameTime);
  EXPECT_EQ(none->WorldX, 100);
  EXPECT_EQ(none->HMove, 2);
  EXPECT_EQ(none->VMove, 2);
}

TEST_F(PlatformsTest, SmokeEvery100FramesAlternatingSides) {
  // The puff's kind follows the vertical motion of the last move: 1 going up, 2 otherwise. With
  // speed 0 the platform keeps heading for its waypoint without reaching it.
  struct Case {
    const char* what;
    TCheckPoint waypoint;
    int32_t kind;
  } cases[] = {
      {"going up", {100, 0, {0}}, 1},
      {"going down", {100, 900, {0}}, 2},
      {"waiting", {100, 300, {1000}}, 2},
  };
  for (const Case& c : cases) {
    TMovingPanel* p = Panel(0, 1, {c.waypoint}, 0);
    auto smokes = [&] {
      std::vector<TSmoke*> out;
      for (TSprite* s : World.W->Engine->Sprites())
        if (auto* smoke = dynamic_cast<TSmoke*>(s); smoke && !smoke->Dead()) out.push_back(smoke);
      return out;
    };
    for (int i = 0; i < 100; ++i) p->DoMove(FrameTime);
    EXPECT_TRUE(smokes().empty()) << c.what;
    p->DoMove(FrameTime);
    ASSERT_EQ(smokes().size(), 1u) << c.what;
    TSmoke* first = smokes()[0];
    for (int i = 0; i < 99; ++i) p->DoMove(FrameTime);
    EXPECT_EQ(smokes().size(), 1u) << c.what;
    p->DoMove(FrameTime);
    ASSERT_EQ(smokes().size(), 2u) << c.what;
    TSmoke* second = smokes()[0] == first ? smokes()[1] : smokes()[0];
    // The right point first, then the left one, both on the platform's top edge.
    EXPECT_EQ(first->X, 100 + 155) << c.what;
    EXPECT_EQ(second->X, 100 + 8) << c.what;
    EXPECT_EQ(first->Y, 300) << c.what;
    EXPECT_EQ(second->Y, 300) << c.what;
    for (TSmoke* s : {first, second}) {
      EXPECT_EQ(s->Kind, c.kind) << c.what;
      EXPECT_EQ(s->Z(), p->Z() + 1) << c.what;
      EXPECT_EQ(s->MirrorX, 0) << c.what;
    }
    for (TSprite* s : World.W->Engine->Sprites()) s->Kill();
    World.W->Engine->FreeDead();
  }
}

TEST_F(PlatformsTest, VanishingCycle) {
  TDisapearPanel* p = Vanishing(100, 50);
  // It vanishes in its third update.
  p->DoMove(FrameTime);
  p->DoMove(FrameTime);
  EXPECT_EQ(p->Alpha, 255);
  p->DoMove(FrameTime);
  EXPECT_EQ(p->Alpha, 0);
  EXPECT_FALSE(p->Shown);
  // Then, counting frames of one tick: invisible, fading in, visible, fading out.
  std::vector<std::pair<int32_t, int>> runs;  // (phase, frames): 0 hidden, 1 fading, 2 shown
  // -1 matches no phase, so the first frame opens a run and runs.back() below has an element to
  // count in.
  int last = -1;
  // One round takes about 50 + 26 + 100 + 26 = 202 frames, so 400 frames hold the five runs
  // checked below.
  for (int i = 0; i < 400; ++i) {
    p->DoMove(FrameTime);
    const int phase = p->Fading ? 1 : (p->Alpha == 255 ? 2 : 0);
    if (phase != last) runs.push_back({phase, 0}), last = phase;
    ++runs.back().second;
  }
  ASSERT_GE(runs.size(), 5u);
  EXPECT_EQ(runs[0].first, 0);
  EXPECT_NEAR(runs[0].second, 50, 2);
  EXPECT_EQ(runs[1].first, 1);
  EXPECT_NEAR(runs[1].second, 26, 1);
  EXPECT_EQ(runs[2].first, 2);
  EXPECT_NEAR(runs[2].second, 100, 2);
  EXPECT_EQ(runs[3].first, 1);
  EXPECT_NEAR(runs[3].second, 26, 1);
  EXPECT_EQ(runs[4].first, 0);
}

TEST_F(PlatformsTest, FaceShowsOnlyWhileTheHeroStandsOnItFullyOpaque) {
  World.Hero(100, 200);
  TDisapearPanel* p = Vanishing(1000, 10);
  TSprite* face = p->Face.Get();
  ASSERT_NE(face, nullptr);
  auto faceShown = [&] {
    EXPECT_EQ(p->Eyes[0]->Visible, face->Visible);
    EXPECT_EQ(p->Eyes[1]->Visible, face->Visible);
    return face->Visible != 0;
  };
  p->DoMove(FrameTime);
  EXPECT_FALSE(faceShown()) << "opaque, but nobody on it";
  p->HeroOn = true;
  p->DoMove(FrameTime);
  EXPECT_TRUE(faceShown());
  EXPECT_EQ(face->X, p->X + 51);
  EXPECT_EQ(face->Y, p->Y + 19);
  EXPECT_EQ(face->Alpha, 255);
  // The fade-out has begun: it hides at once.
  p->DoMove(FrameTime);
  EXPECT_EQ(p->Alpha, 0);
  EXPECT_FALSE(faceShown());
  // Fading in with the hero on it, 10 alpha a tick: hidden at every step below 255.
  int frames = 0;
  while (!p->Shown && frames < 100) {
    p->DoMove(FrameTime);
    ++frames;
    if (p->Alpha != 255) {
      EXPECT_FALSE(faceShown()) << "alpha " << p->Alpha;
    }
    EXPECT_EQ(face->Alpha, p->Alpha);
  }
  EXPECT_EQ(p->Alpha, 255);
  EXPECT_TRUE(faceShown());
  // One short of opaque is not enough.
  p->Shown = false;
  p->Fading = true;
  p->FadeAlpha = 244;
  p->DoMove(FrameTime);
  EXPECT_EQ(p->Alpha, 254);
  EXPECT_FALSE(faceShown());
  p->DoMove(FrameTime);
  EXPECT_EQ(p->Alpha, 255);
  EXPECT_TRUE(faceShown());
  // Its kill takes the face and eyes along.
  TRef<TSprite> faceRef = face;
  TRef<TEye> eyeRef = p->Eyes[1];
  p->Kill();
  World.W->Engine->FreeDead();
  EXPECT_FALSE(faceRef);
  EXPECT_FALSE(eyeRef);
}

TEST_F(PlatformsTest, AirTubeKicksAWalkerAndPushesTheOthers) {
  TAirTube* tube = Tube({{300, 100, {}}});
  auto heroAtFoot = [&](const char* image, double vy) {
    TActor* h = World.Hero(300, 400 - kHeroH + 5);  // feet 5 px below the tube's top
    h->SetImageName(image);
    h->UpdateCollisionQuad();
    h->VY = vy;
    return h;
  };
  TActor* walker = heroAtFoot("actor_walk", 200);
  tube->PushActor();
  // The kick replaces the falling speed of 200 with -515 rather than adding to it.
  EXPECT_DOUBLE_EQ(walker->VY, -2060.0 / 4);
  EXPECT_TRUE(walker->InAirTube);
  walker->Kill();
  World.W->Engine->FreeDead();

  ResetGameRandom();
  TActor* stander = heroAtFoot("actor_stand", 200);
  const int32_t r = Random(30);
  // Reset again after the test's own draw, so the tube draws the same r. This holds while creating
  // the hero draws nothing and the push draws this number first.
  ResetGameRandom();
  tube->PushActor();
  EXPECT_DOUBLE_EQ(stander->VY, 200 - (r / 1000.0 + 0.02) * 2000);
  // The push is 2r + 40 with r from 0 to 29, so 40 to 98; r = 10 would give 60 and leave VY at
  // 140.
  EXPECT_GE(200 - stander->VY, 40);
  EXPECT_LE(200 - stander->VY, 98);
  // No push at the limit, none for a hurt hero.
  stander->VY = -600;
  tube->PushActor();
  EXPECT_EQ(stander->VY, -600);
  stander->VY = 0;
  stander->Hurt = true;
  tube->PushActor();
  EXPECT_EQ(stander->VY, 0);
  // Without a waypoint there is no column.
  stander->Hurt = false;
  TAirTube* bare = Tube({});
  // The hurt flag was cleared first, so the unchanged speed comes from the missing column and not
  // from the hurt rule.
  bare->PushActor();
  EXPECT_EQ(stander->VY, 0);
}

}  // namespace
