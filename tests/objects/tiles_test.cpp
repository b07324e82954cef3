// Tiles: collision shapes per tileset, leaving and coming back, the random draws of sparkles,
// the jump pad's animation, eyes, the spider's two animations and the guarded particle systems.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/particle_manager.h"
#include "engine/sprite_engine.h"
#include "levels/game_level.h"
#include "objects/decoration.h"
#include "objects/game_classes.h"
#include "platform/random.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/play_world.h"

namespace {

class TileTest : public ::testing::Test {
 protected:
  TPlayWorld World;
  TSpriteEngine* Engine = World.Engine;
  TGameLevel* Level = World.Level;

  void Image(const std::string& name, int w, int h, int patterns = 1) { World.Image(name, w, h, patterns); }
  void Effect(const std::string& name) { World.Effect(name); }
  void Frames(int n, float dt) { World.Frames(n, dt); }
  TTile* Make(const std::string& image, int32_t kind, double x, double y, int32_t mapIndex = 0) {
    return new TTile(Engine, image, kind, mapIndex, x, y, 0, mapIndex, 0, 0, x - Form1->CameraX,
                     y - Form1->CameraY);
  }
  // A one-object map, so the tile's created flag and waypoints have a place.
  void OneObjectMap(int32_t kind, double x, double y, const std::string& image,
                    std::vector<TCheckPoint> waypoints = {}) {
    TObjectInfo o;
    o.Kind = kind;
    o.X = x;
    o.Y = y;
    o.ImageName = image;
    o.CheckPoints = std::move(waypoints);
    Level->MapLoader.Objects = {o};
    Level->MapLoader.Created = {0};
  }
};

using Corners = std::array<float, 8>;

Corners Of(const TQuad& q) { return {q.X1, q.Y1, q.X2, q.Y2, q.X3, q.Y3, q.X4, q.Y4}; }

struct TShapeCase {
  int32_t Kind;
  Corners Main;
  std::optional<Corners> Second;  // none: the second quad stays at (0, 0)
};

// A 150 x 150 picture at (100, 200): X+W = 250, Y+H = 350. Corners 1 to 4.
const Corners Zero{};
const TShapeCase ShapeCases[] = {
    {0, {100, 200, 250, 200, 250, 350, 100, 350}, {}},
    {1, {100, 246, 250, 246, 250, 350, 100, 350}, {}},
    {1001, {100, 250, 250, 250, 250, 380, 100, 380}, {}},
    {2001, {98, 242, 252, 242, 250, 350, 100, 350}, {}},
    {3001, {98, 248, 252, 248, 250, 350, 100, 350}, {}},
    {2002, {126, 242, 250, 242, 250, 350, 126, 350}, {}},
    {1003, {100, 250, 220, 250, 220, 350, 100, 350}, {}},
    {3004, {118, 200, 250, 200, 250, 350, 118, 350}, {}},
    {3006, {100, 200, 217, 200, 217, 350, 100, 350}, {}},
    {7, {100, 246, 250, 246, 250, 350, 100, 350}, Corners{136, 200, 250, 200, 250, 350, 136, 350}},
    {2008, {100, 242, 250, 242, 250, 350, 100, 350}, Corners{100, 200, 220, 200, 220, 350, 100, 350}},
    {9, {100, 246, 215, 246, 215, 350, 100, 350}, Corners{100, 247, 216, 247, 216, 350, 100, 350}},
    {1010, {132, 250, 250, 250, 250, 350, 132, 350}, Corners{130, 251, 250, 251, 250, 350, 130, 350}},
    {2010, {122, 242, 250, 242, 250, 350, 122, 350}, Corners{120, 251, 250, 251, 250, 350, 120, 350}},
    {11, {100, 246, 250, 210, 250, 350, 100, 350}, {}},
    {12, {175, 360, 188, 267, 188, 350, 175, 350}, {}},
    {1012, {93, 270, 252, 250, 252, 350, 98, 350}, {}},
    {1013, {172, 368, 340, 260, 325, 370, 172, 370}, {}},
    {2013, {100, 366, 250, 267, 250, 370, 100, 370}, {}},
    {1015, {100, 200, 250, 200, 250, 333, 100, 333}, {}},
    {3016, {100, 200, 217, 200, 217, 317, 100, 317}, Corners{100, 200, 217, 200, 217, 317, 100, 317}},
    {2018, {100, 200, 250, 200, 250, 324, 100, 324}, Corners{120, 200, 250, 200, 250, 350, 120, 350}},
    {1019, {100, 200, 250, 200, 250, 333, 100, 333}, Corners{130, 200, 250, 200, 250, 350, 130, 350}},
    {21, {98, 246, 175, 353, 175, 360, 100, 360}, {}},
    {1022, {98, 250, 327, 357, 327, 350, 100, 350}, {}},
    {30, {106, 217, 250, 217, 250, 360, 106, 360}, {}},
    {1030, {115, 217, 210, 217, 210, 360, 115, 360}, {}},
    {2030, {100, 217, 240, 217, 240, 380, 100, 380}, {}},
    {42, {136, 241, 255, 241, 250, 350, 136, 350}, {}},
    {2043, {95, 240, 220, 240, 220, 350, 95, 350}, {}},
    {3043, {95, 241, 217, 241, 217, 350, 95, 350}, {}},
    // Kinds without a shape, among them shapes a tileset lacks.
    {3002, Zero, {}},
    {3011, Zero, {}},
    {5, Zero, {}},
    {44, Zero, {}},
    {25, Zero, {}},
    {401, Zero, {}},
};

TEST_F(TileTest, CollisionQuadsOfEveryTileset) {
  Image("pic", 150, 150);
  Image("wide", 300, 150);
  Image("pad6", 150, 150, 6);
  Image("part", 10, 10);
  for (const char* p : {"jumper3_part1", "jumper3_part2"}) Image(p, 10, 10);
  for (const TShapeCase& c : ShapeCases) {
    TTile* t = Make(c.Kind == 2030 ? "pad6" : "pic", c.Kind, 100, 200);
    EXPECT_EQ(Of(t->MainQuad), c.Main) << "kind " << c.Kind;
    EXPECT_EQ(Of(t->SecondQuad), c.Second.value_or(Zero)) << "kind " << c.Kind;
  }
  // Kind 1013 places corners 2 and 3 at X+240 and X+225 whatever the width.
  const TTile* wide = Make("wide", 1013, 100, 200);
  EXPECT_EQ(wide->MainQuad.X2, 340);
  EXPECT_EQ(wide->MainQuad.X3, 325);
  EXPECT_EQ(wide->MainQuad.X1, 172);
}

TEST_F(TileTest, QuadsFollowTheTileAndAShapelessKindStaysAtZero) {
  Image("pic", 150, 150);
  OneObjectMap(7, 0, 0, "pic");
  TTile* seven = new TTile(Engine, "pic", 7, 0, 100, 200, 0, 0, 1, 2, 75, 150);
  TTile* none = new TTile(Engine, "pic", 3002, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  Form1->CameraX = 10.5;
  Form1->CameraY = -20.25;
  Engine->Move(0.01f);
  // Grid placement: cell * 75 + camera.
  EXPECT_EQ(seven->X, 85.5f);
  EXPECT_EQ(seven->Y, 129.75f);
  EXPECT_EQ(seven->MainQuad.Y1, 129.75f + 46);
  EXPECT_EQ(seven->SecondQuad.X1, 85.5f + 36);
  EXPECT_EQ(Of(none->MainQuad), Zero);
  EXPECT_EQ(Of(none->SecondQuad), Zero);
}

TEST_F(TileTest, AMissingPictureRaisesTheEnginesError) {
  try {
    Make("nothing", 1, 0, 0);
    FAIL() << "no error";
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "\"nothing\" not found");
  }
  // A kind without quads needs no picture.
  EXPECT_NO_THROW(Make("nothing", 450, 0, 0));
}

TEST_F(TileTest, LeavesOnlyBeyondTheBoundsAndStreamingBringsItBack) {
  Image("deco", 40, 40);
  // World-placed, so the screen position is camera + world exactly.
  OneObjectMap(450, 0, 0, "deco");
  struct {
    double CameraX, CameraY;
    bool Stays;
  } cases[] = {
      {-350, 0, true},   {1150, 0, true},   {0, -300, true},   {0, 900, true},
      {-350.01, 0, false}, {1150.01, 0, false}, {0, -300.01, false}, {0, 900.01, false},
  };
  for (const auto& c : cases) {
    Form1->CameraX = Form1->CameraY = 0;
    Level->StreamTiles();
    ASSERT_EQ(Engine->Count(), 1);
    TTile* t = dynamic_cast<TTile*>(Engine->SpriteAt(0));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(Level->MapLoader.IsCreated(0));
    Form1->CameraX = c.CameraX;
    Form1->CameraY = c.CameraY;
    Engine->Move(0.01f);
    EXPECT_EQ(!t->Dead(), c.Stays) << c.CameraX << " " << c.CameraY;
    EXPECT_EQ(Level->MapLoader.IsCreated(0), c.Stays);
    if (c.Stays) t->Kill();
    Engine->FreeDead();
    EXPECT_FALSE(Level->MapLoader.IsCreated(0));
  }
  // Back in range, a new tile with its own fresh draw.
  Form1->CameraX = Form1->CameraY = 0;
  const uint32_t before = RandSeed;
  Level->StreamTiles();
  ASSERT_EQ(Engine->Count(), 1);
  RandSeed = before;
  const int32_t expected = Random(100) + 50;
  EXPECT_EQ(dynamic_cast<TTile*>(Engine->SpriteAt(0))->ShineTimer, expected);
}

TEST_F(TileTest, SparkleDrawsComeInOrder) {
  Image("penek", 100, 90);
  Image("penek_eye", 4, 4);
  Effect("shine.pss");
  Form1->ShineEnabled = false;
  EXPECT_EQ(Make("penek", 401, 30, 40)->ShineTimer, 50);

  ResetGameRandom();
  Form1->ShineEnabled = true;
  TTile* t = Make("penek", 401, 30, 40);
  EXPECT_EQ(t->ShineTimer, 159);
  ASSERT_TRUE(t->ShineActive);
  ASSERT_TRUE(t->ShineSystem);
  // After the two timers, the point's x offset is drawn before its y offset.
  ResetGameRandom();
  Random(100);
  Random(300);
  const int32_t dx = Random(90), dy = Random(70);
  EXPECT_EQ(t->ShineSystem->X, 30 + 10 + dx);
  EXPECT_EQ(t->ShineSystem->Y, 40 + 10 + dy);
  EXPECT_EQ(t->ShineSystem->Tag, "movemedontpaint");
}

TEST_F(TileTest, SparkleOnATinyPictureStillStepsTheGenerator) {
  Image("tiny", 10, 20);
  Effect("shine.pss");
  Form1->ShineEnabled = true;
  TTile* t = Make("tiny", 25, 5, 6);
  ASSERT_TRUE(t->ShineSystem);
  EXPECT_EQ(t->ShineSystem->X, 15);
  EXPECT_EQ(t->ShineSystem->Y, 16);
  // Two timers and two offsets of Random(0): four steps of the generator.
  const uint32_t after = RandSeed;
  ResetGameRandom();
  for (int i = 0; i < 4; ++i) Random(1);
  EXPECT_EQ(RandSeed, after);
}

TEST_F(TileTest, SparklesRestartAfterTheyFinishAndAFailedStartStopsThem) {
  Image("bush", 60, 40);
  Effect("shine.pss");
  Form1->ShineEnabled = true;
  TTile* t = Make("bush", 25, 100, 100);
  ASSERT_TRUE(t->ShineActive);
  // The manager frees the finished system: the tile's reference reads as none, the draw counts
  // it finished, and killing the tile skips it.
  ParticleManager->Clear();
  EXPECT_FALSE(t->ShineSystem);
  t->DoDraw();
  EXPECT_FALSE(t->ShineActive);
  // A new sparkle once the timer has run out, from the previous frame's position.
  t->ShineTimer = -1;
  Effect("shine.pss");
  Engine->Move(0.01f);
  EXPECT_TRUE(t->ShineActive);
  EXPECT_TRUE(t->ShineSystem);
  EXPECT_GE(t->ShineTimer, 150 - 1);

  // Without the definition the start fails: the flag stays set and no further sparkle starts.
  ParticleManager->Clear();
  TTile* failed = Make("bush", 25, 100, 100);
  EXPECT_TRUE(failed->ShineActive);
  EXPECT_FALSE(failed->ShineSystem);
  for (int i = 0; i < 800; ++i) {
    Engine->Move(1.0f / 70);
    Engine->Draw();
  }
  EXPECT_TRUE(failed->ShineActive);
  EXPECT_LE(failed->ShineTimer, 0);
  EXPECT_EQ(ParticleManager->Count(), 0);
  failed->Kill();
  t->Kill();
  Engine->FreeDead();
}

TEST_F(TileTest, JumpPadRunsForwardAndBackAndItsPartsTurnOnlyMeanwhile) {
  Image("jumper3", 120, 60, 6);
  Image("jumper3_part1", 20, 20);
  Image("jumper3_part2", 20, 20);
  OneObjectMap(2030, 300, 500, "jumper3", {{300, 200, {0}}});
  TTile* pad = new TTile(Engine, "jumper3", 2030, 0, 300, 500, 0, 0, 0, 0, 300, 500);
  EXPECT_EQ(pad->PadHeight, 300);
  ASSERT_EQ(pad->PartCount, 2);
  TMehanizmPart* part = pad->Parts[0].Get();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->RotSpeed, 0);  // its rate came after its mode

  const float dt = 1.0f / 70;
  FrameTime = dt;
  Frames(10, dt);
  EXPECT_EQ(part->Angle, 0);

  pad->PadDirection = 1;
  pad->PadAnimating = true;
  std::vector<int> seen{pad->PatternIndex};
  int frames = 0;
  float turned = 0;
  while (pad->PadAnimating && frames < 200) {
    Engine->Move(dt);
    ++frames;
    if (pad->PatternIndex != seen.back()) seen.push_back(pad->PatternIndex);
    turned = part->Angle;
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0}));
  // A step once more than 2 ticks have gathered (1.07 a frame at 1/70 s): the first on the
  // third frame, the next eleven every second frame, since the timer restarts within a step.
  EXPECT_EQ(frames, 25);
  EXPECT_NE(turned, 0);
  EXPECT_EQ(part->Mode, -1);
  Frames(10, dt);
  EXPECT_EQ(part->Angle, turned);

  // Without a waypoint the pad's height is -1.
  OneObjectMap(30, 0, 0, "jumper3");
  EXPECT_EQ(Make("jumper3", 30, 0, 0)->PadHeight, -1);
}

TEST_F(TileTest, EyesFollowTheHeroOnlyWhileHeIsAlive) {
  Image("tree3", 250, 250);
  Image("tree3_eye", 4, 4);
  Image("actor_stand", 50, 80);
  TTile* t = Make("tree3", 404, 100, 100);
  TEye* eye = t->Eyes[0].Get();
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->X, 100 + 168);
  EXPECT_EQ(eye->Y, 100 + 173);
  EXPECT_FALSE(eye->MirrorX);
  EXPECT_TRUE(t->Eyes[1]->MirrorX);

  // No hero: the eyes stay where they were created.
  Engine->Move(0.01f);
  EXPECT_EQ(eye->Y, 100 + 173);

  // The hero's centre straight to the right of the rest point (268, 240): range x 2.
  TActor* hero = new TActor(Engine, 268 + 100 - 25, 240 - 40, 0);
  Form1->Hero = hero;
  ASSERT_TRUE(Form1->HeroAlive);
  Engine->Move(0.01f);
  EXPECT_FLOAT_EQ(eye->X, 268 + 2);
  EXPECT_FLOAT_EQ(eye->Y, 240);

  // At zero distance the eye sits at its rest point, never NaN.
  hero->SetX(268 - 25);
  Engine->Move(0.01f);
  EXPECT_EQ(eye->X, 268);
  EXPECT_EQ(eye->Y, 240);

  // Not alive: left where it was.
  hero->SetX(600);
  Form1->HeroAlive = false;
  Engine->Move(0.01f);
  EXPECT_EQ(eye->X, 268);
}

TEST_F(TileTest, SpiderWaitsThenPlaysItsOtherAnimationOnce) {
  Image("pauk1_stay", 40, 40, 6);
  Image("pauk1_other", 40, 40, 33);
  TTile* t = Make("pauk1_stay", 425, 100, 100);
  ResetGameRandom();
  Random(100);  // its sparkle timer comes first
  const double wait = Random(100) + 100;
  EXPECT_EQ(t->AnimValue, wait);
  const float dt = 1.0f / 64;  // 1.171875 ticks, exactly
  int frames = 0;
  int highest = 0;
  while (!t->SpiderActive && frames < 2000) {
    Engine->Move(dt);
    ++frames;
    highest = std::max(highest, t->PatternIndex);
  }
  ASSERT_TRUE(t->SpiderActive);
  EXPECT_EQ(highest, 5);
  EXPECT_EQ(t->ImageName(), "pauk1_other");
  EXPECT_EQ(t->PatternIndex, 0);
  EXPECT_GE(frames * 1.171875, wait);
  std::vector<int> other{0};
  while (t->SpiderActive && frames < 4000) {
    Engine->Move(dt);
    ++frames;
    if (t->PatternIndex != other.back()) other.push_back(t->PatternIndex);
  }
  EXPECT_EQ(t->ImageName(), "pauk1_stay");
  ASSERT_EQ(other.size(), 34u);  // 0 to 32, then back to 0
  EXPECT_EQ(other[32], 32);
  EXPECT_EQ(other.back(), 0);
  EXPECT_GE(t->AnimValue, 100);
  EXPECT_LT(t->AnimValue, 200);
}

TEST_F(TileTest, KillTakesItsChildrenAndEffectsAlong) {
  Image("snake", 80, 60);
  Image("snake_eye", 4, 4);
  Image("snake_veki", 14, 14);
  Image("fontan", 80, 60);
  Image("trees1", 200, 250);
  Image("light1", 40, 40);
  Effect("fontan.pss");
  Form1->ShineEnabled = true;
  OneObjectMap(402, 0, 0, "snake");
  TTile* snake = Make("snake", 402, 10, 10);
  TTile* fountain = Make("fontan", 430, 50, 60, 1);
  TTile* tree = Make("trees1", 431, 0, 0, 2);
  ASSERT_TRUE(snake->HasLid);
  ASSERT_TRUE(fountain->FountainSystem);
  EXPECT_EQ(fountain->FountainSystem->X, 50 + 40 + 2);
  EXPECT_EQ(fountain->FountainSystem->Tag, "dontpaint");
  ASSERT_EQ(tree->LightCount, 2);
  EXPECT_EQ(tree->Lights[0]->X, 21 - 20);
  std::vector<TSprite*> children{snake->Eyes[0].Get(), snake->Eyes[1].Get(), snake->Lid.Get(),
                                 tree->Lights[0].Get(), tree->Lights[1].Get()};
  TXParticleSystem* water = fountain->FountainSystem.Get();
  snake->Kill();
  tree->Kill();
  fountain->Kill();
  for (TSprite* c : children) EXPECT_TRUE(c->Dead());
  EXPECT_FALSE(water->Emitting());
  EXPECT_FALSE(Level->MapLoader.IsCreated(0));
  Engine->FreeDead();
  EXPECT_EQ(Engine->Count(), 0);
}

// The decorations' own frame animations: a step once the timer has passed 6, the timer then
// restarting at 0. At 1/64 s a frame (1.171875 ticks, exactly) the timer gains per frame 1.171875
// for 421, that over 1.6 for 422 and that times AnimValue for 423 and 424.
TEST_F(TileTest, DecorationsStepTheirFramesAtTheirOwnPace) {
  Image("deco7", 100, 100, 7);
  Image("deco12", 100, 100, 12);
  Image("3_tree1_eye", 4, 4);
  Form1->ShineEnabled = false;
  struct Case {
    int32_t kind;
    double animValue;  // 423 and 424 only
    int period;        // frames from one step to the next
    int last;          // the last pattern before 0 again
  } cases[] = {
      {421, 0, 6, 6},     // 6 x 1.171875 = 7.03
      {422, 0, 9, 11},    // 9 x 0.732 = 6.59, 8 x 0.732 = 5.86
      {423, 0.5, 11, 11},  // 11 x 0.586 = 6.45, 10 x 0.586 = 5.86
      {424, 0.4, 13, 11},  // 13 x 0.469 = 6.09, 12 x 0.469 = 5.63
  };
  const float dt = 1.0f / 64;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TTile* t = Make(c.kind == 421 ? "deco7" : "deco12", c.kind, 100, 100);
    if (c.animValue > 0) t->AnimValue = c.animValue;
    std::vector<int> stepFrames, patterns{t->PatternIndex};
    for (int frame = 1; frame <= (c.last + 2) * c.period + 1; ++frame) {
      Engine->Move(dt);
      if (t->PatternIndex != patterns.back()) {
        stepFrames.push_back(frame);
        patterns.push_back(t->PatternIndex);
      }
    }
    ASSERT_EQ(stepFrames.size(), size_t(c.last + 2));
    // The timer starts at 0, so the first step comes one frame later than the others.
    for (size_t i = 0; i < stepFrames.size(); ++i) EXPECT_EQ(stepFrames[i], c.period + 1 + int(i) * c.period) << i;
    for (int i = 0; i <= c.last; ++i) EXPECT_EQ(patterns[size_t(i)], i);
    EXPECT_EQ(patterns[size_t(c.last) + 1], 0) << "back to the first pattern";
    EXPECT_EQ(patterns.back(), 1);
    t->Kill();
    Engine->FreeDead();
  }
}

// After the tile has moved with the camera, its lid, glows and machine parts sit at their
// offsets from its new corner; a glow by its centre.
TEST_F(TileTest, LidGlowsAndPartsFollowTheTile) {
  Image("snake", 80, 60);
  Image("snake_eye", 4, 4);
  Image("snake_veki", 14, 14);
  Image("trees1", 200, 250);
  Image("light1", 40, 30);
  Image("mill", 200, 200);
  for (const char* p : {"melnica_part1", "melnica_part2", "melnica_part3", "melnica_part4"}) Image(p, 20, 20, 2);
  Image("jumper3", 120, 60, 6);
  for (const char* p : {"jumper3_part1", "jumper3_part2"}) Image(p, 20, 20);
  Form1->ShineEnabled = true;  // the glows need it
  TTile* snake = Make("snake", 402, 10, 20);
  TTile* tree = Make("trees1", 431, 300, 40);
  TTile* mill = Make("mill", 412, 500, 100);
  TTile* pad = Make("jumper3", 2030, 200, 400);
  Form1->CameraX = -37.25;
  Form1->CameraY = 12.5;
  Engine->Move(1.0f / 64);
  EXPECT_EQ(snake->X, 10 - 37.25f);
  EXPECT_EQ(snake->Y, 20 + 12.5f);

  TVeki* lid = snake->Lid.Get();
  ASSERT_NE(lid, nullptr);
  EXPECT_FLOAT_EQ(lid->X, snake->X + 33);
  EXPECT_FLOAT_EQ(lid->Y, snake->Y + 1);

  ASSERT_EQ(tree->LightCount, 2);
  EXPECT_FLOAT_EQ(tree->Lights[0]->X, tree->X + 21 - 20);
  EXPECT_FLOAT_EQ(tree->Lights[0]->Y, tree->Y + 118 - 15);
  EXPECT_FLOAT_EQ(tree->Lights[1]->X, tree->X + 173 - 20);
  EXPECT_FLOAT_EQ(tree->Lights[1]->Y, tree->Y + 107 - 15);

  ASSERT_EQ(mill->PartCount, 4);
  const float millOffsets[4][2] = {{113, 77}, {15, 139}, {15, 139}, {2, 60}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(mill->Parts[i]->X, mill->X + millOffsets[i][0]) << i;
    EXPECT_FLOAT_EQ(mill->Parts[i]->Y, mill->Y + millOffsets[i][1]) << i;
  }
  ASSERT_EQ(pad->PartCount, 2);
  EXPECT_FLOAT_EQ(pad->Parts[0]->X, pad->X + 86);
  EXPECT_FLOAT_EQ(pad->Parts[0]->Y, pad->Y + 41);
  EXPECT_FLOAT_EQ(pad->Parts[1]->X, pad->X + 74);
  EXPECT_FLOAT_EQ(pad->Parts[1]->Y, pad->Y + 43);
}

// Without sparkles no tile glows or sparkles; with them, kind 25 and 401 to 413 start one at
// creation, kinds 414 to 499 only once their first timer (50 to 149 ticks) has run out.
TEST_F(TileTest, SparklesOffMeansNoGlowsAndLateKindsWaitForTheirTimer) {
  Image("bush", 100, 90);
  Image("penek_eye", 4, 4);
  Image("b_tree4_eye", 4, 4);
  Image("trees1", 200, 250);
  Image("light1", 40, 30);
  Effect("shine.pss");
  const float dt = 1.0f / 64;  // 1.171875 ticks

  Form1->ShineEnabled = false;
  TTile* tree = Make("trees1", 431, 300, 40);
  EXPECT_EQ(tree->LightCount, 0);
  std::vector<TTile*> quiet;
  for (int32_t kind : {25, 401, 413, 414, 450, 499}) quiet.push_back(Make("bush", kind, 100, 100));
  Frames(300, dt);  // well past every first timer
  for (TTile* t : quiet) EXPECT_FALSE(t->ShineActive) << t->Kind;
  EXPECT_EQ(ParticleManager->Count(), 0);
  for (TSprite* s : Engine->Sprites()) {
    EXPECT_EQ(dynamic_cast<TLight*>(s), nullptr);
    s->Kill();
  }
  Engine->FreeDead();

  Form1->ShineEnabled = true;
  struct Case {
    int32_t kind;
    bool atOnce;
  } cases[] = {{25, true}, {401, true}, {413, true}, {414, false}, {450, false}, {499, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetGameRandom();
    TTile* t = Make("bush", c.kind, 100, 100);
    EXPECT_EQ(t->ShineActive, c.atOnce);
    if (!c.atOnce) {
      EXPECT_EQ(t->ShineTimer, 50) << "the first draw of the generator is 0";
      // 50 ticks run out in the 43rd frame (50.39 ticks); the 44th starts the sparkle.
      int frames = 0;
      while (!t->ShineActive && frames < 200) Engine->Move(dt), ++frames;
      EXPECT_EQ(frames, 44);
      EXPECT_TRUE(t->ShineSystem);
    }
    t->Kill();
    Engine->FreeDead();
  }
}

}  // namespace
