// The hero's contact pass against one tile, platform or ladder segment at a time (or two, where
// the order decides).
#include <gtest/gtest.h>

#include "objects/actor.h"
#include "objects/game_classes.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/hero_world.h"

namespace {

constexpr float kLeft = 100;  // the hero quad spans x 100..136

// Each case places a hero and an obstacle by their quads, runs one contact pass and reads his
// state. The quads are set directly, so the limits can be tested to the pixel without moving
// anything first.
class ActorCollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World.W->AddImage("tile", 75, 75);
    World.W->AddImage("ladder", 30, 75);
    World.W->AddImage("platform", 180, 40, 4);
    World.W->AddImage("dis_platform1", 180, 60, 6);
    World.W->AddImage("dis_platform1_part1", 60, 30);
    World.W->AddImage("dis_platform1_eye", 6, 6);
    TObjectInfo o;
    o.Kind = 570;
    o.ImageName = "platform";
    o.RealParams = {{"Speed", 1}};
    // The vanishing and the moving platform tests both build their panels from this one object
    // entry.
    PanelIndex = World.W->AddObject(o);
  }
  // A hero whose pass quad has its feet at bottom; his sprite stands near the quad.
  TActor* Hero(float bottom, double vy = 300) {
    TActor* h = World.Hero(kLeft - 27, bottom - kHeroH);
    // No update has run yet, so the quad is set by hand. The sprite stands 27 pixels left of it,
    // and a positive speed means falling.
    h->Quad = QuadBox(kLeft, bottom - kHeroH, 36, kHeroH);
    h->VY = vy;
    return h;
  }
  // The second quad lies far outside by default, so only the main one can touch the hero. Both are
  // written after construction and replace whatever the constructor set.
  TTile* Tile(int32_t kind, TQuad main, TQuad second = QuadBox(-900, -900, 1, 1), int z = 0) {
    auto* t = new TTile(World.W->Engine, "tile", kind, 0, 100, 300, z, 0, 0, 0, 100, 300);
    t->MainQuad = main;
    t->SecondQuad = second;
    return t;
  }
  // Frees the hero along with the obstacles, so pointers from the previous case are invalid
  // afterwards. The camera steps live in Form1 and would otherwise carry over.
  void Clear() {
    for (TSprite* s : World.W->Engine->Sprites()) s->Kill();
    World.W->Engine->FreeDead();
    Form1->CameraDeltaX = Form1->CameraDeltaY = 0;
  }
  THeroWorld World;
  int32_t PanelIndex = 0;
};

TEST_F(ActorCollisionTest, GroundCatchesWithin15PxAndSlopesOneLower) {
  struct Case {
    const char* what;
    int32_t kind;
    TQuad main;
    float bottom;
    bool lands;
    // On flat ground this is the surface minus his height, 400 - 140 = 260. The slope's surface at
    // x 118 is 446 - 118 * 36 / 300 = 431.84, and he stands one pixel lower: 431.84 - 140 + 1 =
    // 292.84.
    float y;  // where he is placed
  } cases[] = {
      {"flat, 14 px in", 1, QuadBox(0, 400, 300, 75), 414, true, 260},
      {"flat, 15 px in", 1, QuadBox(0, 400, 300, 75), 415, false, 0},
      {"flat, overlap rule, 14 px in", 2, QuadBox(0, 400, 300, 75), 414, true, 260},
      {"flat of tileset 3 without that shape", 3002, QuadBox(0, 400, 300, 75), 414, false, 0},
      {"ground with a wall, 10 px in", 7, QuadBox(0, 400, 300, 75), 410, true, 260},
      {"ground with a wall, 11 px in", 7, QuadBox(0, 400, 300, 75), 411, false, 0},
      {"deep ground, 40 px in", 9, QuadBox(0, 400, 300, 75), 440, true, 260},
      {"deep ground, 41 px in", 9, QuadBox(0, 400, 300, 75), 441, false, 0},
      // Surface from (0, 446) to (300, 410): 428 at the bottom centre x 118... 429 - 0.16.
      {"slope, 69 px in", 11, TQuad{0, 446, 300, 410, 300, 500, 0, 500}, 431.84f + 69, true,
       float(446 - 118 * 36.0 / 300 - kHeroH + 1)},
      {"slope, 70 px in", 11, TQuad{0, 446, 300, 410, 300, 600, 0, 600}, 431.84f + 70.5f, false, 0},
  };
  for (const Case& c : cases) {
    TActor* h = Hero(c.bottom);
    Tile(c.kind, c.main);
    h->ResolveCollisions(FrameTime);
    // 0 is standing and 2 is falling; a hero who is not caught simply goes on falling.
    EXPECT_EQ(h->VerticalState, c.lands ? 0 : 2) << c.what;
    if (c.lands) {
      EXPECT_FLOAT_EQ(h->Y, c.y) << c.what;
      EXPECT_EQ(h->VY, 200) << c.what;
      EXPECT_EQ(h->AnimState, 0) << c.what;
      EXPECT_EQ(h->OnSlope, c.kind == 11) << c.what;
    }
    Clear();
  }
}

TEST_F(ActorCollisionTest, TheLaterTileInTheSpriteOrderDecides) {
  TActor* h = Hero(410);
  // Both tiles catch him, at 10 and 5 pixels deep, and the one handled last sets the height. The
  // depths must differ, because at equal depth the newer tile would be listed first and 400 would
  // win.
  Tile(1, QuadBox(0, 400, 300, 75), QuadBox(-900, -900, 1, 1), 0);
  Tile(1, QuadBox(0, 405, 300, 75), QuadBox(-900, -900, 1, 1), 1);  // deeper in the list
  h->ResolveCollisions(FrameTime);
  EXPECT_EQ(h->Y, 405 - kHeroH);
}

TEST_F(ActorCollisionTest, CeilingTurnsTheRiseIntoTheLandingSpeed) {
  struct Case {
    // The rise is turned round and limited to 200: -1000 gives 200, while -150 stays below the
    // limit and gives 150.
    double vy, after;
  } cases[] = {{-1000, 200}, {-200, 200}, {-150, 150}};
  for (const Case& c : cases) {
    TActor* h = Hero(245 + kHeroH, c.vy);  // his top 5 px inside the ceiling's underside at 250
    Tile(15, QuadBox(0, 175, 300, 75));
    h->ResolveCollisions(FrameTime);
    EXPECT_EQ(h->VY, c.after) << c.vy;
    // The underside is 175 + 75 = 250, and his top is moved down from 245 to it.
    EXPECT_EQ(h->Y, 250) << c.vy;
    EXPECT_EQ(h->VerticalState, 2);
    Clear();
  }
  TActor* h = Hero(239 + kHeroH, -1000);  // 11 px inside: not caught
  Tile(15, QuadBox(0, 175, 300, 75));
  h->ResolveCollisions(FrameTime);
  EXPECT_EQ(h->VY, -1000);
}

TEST_F(ActorCollisionTest, JumpPadThrowsByItsHeight) {
  struct Case {
    // The throw is 8.24 times the height without its sign: 500 gives -4120 and -250 gives -2060.
    // The value -1 stands for the default throw of -560.
    double padHeight, vy;
  } cases[] = {{-1, -560}, {500, -4120}, {-250, -2060}};
  for (const Case& c : cases) {
    TActor* h = Hero(420);
    TTile* pad = Tile(30, QuadBox(0, 400, 300, 75));
    pad->PadHeight = c.padHeight;
    h->ResolveCollisions(FrameTime);
    EXPECT_DOUBLE_EQ(h->VY, c.vy) << c.padHeight;
    EXPECT_EQ(h->VerticalState, 1);
    EXPECT_EQ(h->AnimState, 1);
    EXPECT_EQ(pad->PadDirection, 1);
    EXPECT_TRUE(pad->PadAnimating);
    Clear();
  }
  TActor* h = Hero(420);
  // A hurt hero is not thrown, so he keeps his falling speed of 300.
  h->Hurt = true;
  Tile(30, QuadBox(0, 400, 300, 75));
  h->ResolveCollisions(FrameTime);
  EXPECT_EQ(h->VY, 300);
}

TEST_F(ActorCollisionTest, AWallStopsOnlyInsideItsWindowAndOnlyAWalker) {
  struct Case {
    // The window runs from 200 to 210 with both ends left out, so 200.5 and 209.5 stop him while
    // 200 and 210 do not.
    float rightEdge;  // the hero quad's right edge
    uint8_t moveCode;
    bool stops;
  } cases[] = {{200, 3, false}, {200.5f, 3, true}, {209.5f, 3, true}, {210, 3, false}, {205, 1, false}, {205, 2, false}};
  for (const Case& c : cases) {
    TActor* h = Hero(400);
    h->Quad = QuadBox(c.rightEdge - 36, 260, 36, kHeroH);
    h->MoveCode = c.moveCode;
    // Walking moves either the hero or the camera, so a wall has to cancel both steps.
    h->StepX = 5;
    Form1->CameraDeltaX = -5;
    Tile(4, QuadBox(200, 300, 75, 75));
    h->ResolveCollisions(FrameTime);
    EXPECT_EQ(h->StepX, c.stops ? 0 : 5) << c.rightEdge << " " << int(c.moveCode);
    EXPECT_EQ(Form1->CameraDeltaX, c.stops ? 0 : -5) << c.rightEdge;
    Clear();
  }
}

// The walls of the other shapes, each with its window, its ends and its walking direction. The
// wall box spans x 200..275 and reaches above and below the hero, so his corners lie inside it
// wherever his edge is in the window; shape 6 has its wall in the main quad, the others in the
// second, and the quad without the wall lies far away.
TEST_F(ActorCollisionTest, EveryWallShapeStopsInsideItsWindowOnlyAWalkerItsWay) {
  struct Shape {
    int32_t kind;
    bool onMain;
    bool rightEdge;  // the hero's right edge against the wall's left (else left against right)
    float width;
    bool ends;  // the window's ends count
    uint8_t moveCode;
  } shapes[] = {
      {6, true, false, 10, false, 2},   {7, false, true, 10, true, 3},    {8, false, true, 40, false, 2},
      {9, false, false, 10, false, 2},  {10, false, true, 20, false, 3},  {16, false, false, 20, true, 2},
      {19, false, false, 20, true, 2},  {17, false, true, 20, true, 3},   {18, false, true, 20, true, 3},
      {1006, true, false, 10, false, 2}, {3017, false, true, 20, true, 3},
  };
  const TQuad wall = QuadBox(200, 200, 75, 300);
  const TQuad away = QuadBox(-900, -900, 1, 1);
  for (const Shape& sh : shapes) {
    // Window positions measured into the wall from its edge; the edge lies at 0.
    struct Probe {
      float into;
      uint8_t moveCode;
      bool stops;
    };
    const uint8_t other = sh.moveCode == 3 ? 2 : 3;
    const uint8_t standing = sh.moveCode == 3 ? 1 : 0;
    const Probe probes[] = {
        {0, sh.moveCode, sh.ends},
        {0.5f, sh.moveCode, true},
        {sh.width - 0.5f, sh.moveCode, true},
        {sh.width, sh.moveCode, sh.ends},
        {sh.width + 0.5f, sh.moveCode, false},
        {sh.width / 2, other, false},
        {sh.width / 2, standing, false},
    };
    for (const Probe& p : probes) {
      SCOPED_TRACE(testing::Message() << "shape " << sh.kind << ", " << p.into << " in, move code " << int(p.moveCode));
      TActor* h = Hero(400);
      // The quad's right edge at 200 + into, or its left edge at 275 - into.
      const float left = sh.rightEdge ? 200 + p.into - 36 : 275 - p.into;
      h->Quad = QuadBox(left, 260, 36, kHeroH);
      h->MoveCode = p.moveCode;
      h->StepX = 5;
      Form1->CameraDeltaX = -5;
      Tile(sh.kind, sh.onMain ? wall : away, sh.onMain ? away : wall);
      h->ResolveCollisions(FrameTime);
      EXPECT_EQ(h->StepX, p.stops ? 0 : 5);
      EXPECT_EQ(Form1->CameraDeltaX, p.stops ? 0 : -5);
      Clear();
    }
  }
}

// While climbing, the floors of rules A, B, C and the slopes let the hero pass until he is at
// the ladder's foot; rule C needs him climbing down too; rule D always catches him. The ladder
// segment lies before the tile in the sprite order, so the pass knows at the tile whether the
// ladder goes on below.
TEST_F(ActorCollisionTest, AClimberPassesFloorsUntilTheFootOfTheLadder) {
  struct Case {
    const char* what;
    int32_t kind;
    TQuad main;
  } floors[] = {
      {"rule A", 1, QuadBox(0, 400, 300, 75)},
      {"rule B", 2, QuadBox(0, 400, 300, 75)},
      {"slope", 11, TQuad{0, 400, 300, 400, 300, 500, 0, 500}},
      {"rule C", 7, QuadBox(0, 400, 300, 75)},
      {"rule D", 9, QuadBox(0, 400, 300, 75)},
  };
  struct Climb {
    const char* what;
    bool climbing;
    int32_t ladderKind;  // 333 goes on below; 334 is the lowest segment, ending above his feet
    uint8_t climbDir;
    bool caught[5];  // A, B, slope, C, D
  } climbs[] = {
      {"walking", false, 333, 0, {true, true, true, true, true}},
      {"climbing down a ladder that goes on", true, 333, 2, {false, false, false, false, true}},
      {"climbing up a ladder that goes on", true, 333, 1, {false, false, false, false, true}},
      {"climbing down at the foot", true, 334, 2, {true, true, true, true, true}},
      {"climbing up from the foot", true, 334, 1, {true, true, true, false, true}},
      {"resting on the ladder at the foot", true, 334, 0, {true, true, true, false, true}},
  };
  for (const Climb& c : climbs) {
    for (size_t f = 0; f < 5; ++f) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << floors[f].what);
      TActor* h = Hero(410);  // 10 px into every floor
      h->Climbing = c.climbing;
      h->ClimbDir = c.climbDir;
      auto* ladder = new TStairs(World.W->Engine, c.ladderKind, "ladder", 103, 300, 2);
      ladder->Quad = QuadBox(103, 300, 30, 75);  // its bottom 35 px above his feet
      Tile(floors[f].kind, floors[f].main, QuadBox(-900, -900, 1, 1), 5);
      h->ResolveCollisions(FrameTime);
      EXPECT_TRUE(h->OnStairs);
      EXPECT_EQ(h->CanClimbDown, c.ladderKind == 333);
      EXPECT_EQ(h->VerticalState, c.caught[f] ? 0 : 2);
      if (c.caught[f]) {
        EXPECT_FLOAT_EQ(h->Y, floors[f].kind == 11 ? 400 - kHeroH + 1 : 400 - kHeroH);
      }
      Clear();
    }
  }
}

TEST_F(ActorCollisionTest, VanishingPlatformHoldsAbove100Alpha) {
  for (int32_t alpha : {100, 101}) {
    TActor* h = Hero(410);
    auto* p = new TDisapearPanel(World.W->Engine, 580, PanelIndex, 60, 390, 3, 400, 10);
    p->Quad = QuadBox(0, 400, 300, 60);
    p->SetAlpha(alpha);
    // Starts as the opposite of what is expected, so in both cases the pass has to change it.
    p->HeroOn = alpha == 100;  // a see-through platform clears it
    h->ResolveCollisions(FrameTime);
    EXPECT_EQ(h->VerticalState, alpha > 100 ? 0 : 2) << alpha;
    EXPECT_EQ(p->HeroOn, alpha > 100) << alpha;
    Clear();
  }
}

TEST_F(ActorCollisionTest, MovingPlatformCarriesAndWalkingOffFallsAtFullSpeed) {
  FrameTime = 1.0f / 70;
  TActor* h = Hero(410);
  h->RightScroll = 1, h->LeftScroll = 1;
  auto* p = new TMovingPanel(World.W->Engine, 570, PanelIndex, 60, 390, 3, 60, 390);
  p->Quad = QuadBox(0, 400, 300, 40);
  p->HMove = 1;
  // Away from the map's edges the camera does the moving, so the platform's step shows up in
  // CameraDeltaX with the opposite sign.
  Form1->CameraX = -1000;
  h->ResolveCollisions(FrameTime);
  EXPECT_EQ(h->VerticalState, 0);
  EXPECT_EQ(h->VY, 2000);
  EXPECT_TRUE(h->OnMovingPanel);
  // Comes to 400 - 140 + 7 = 267, whatever the depth at which he was caught.
  EXPECT_FLOAT_EQ(h->Y, 400 - (410 - (410 - kHeroH)) + 7);  // 7 px deep
  EXPECT_DOUBLE_EQ(Form1->CameraDeltaX, -192.0 * FrameTime);  // carried right by the camera
  // Off the platform: the first frame finds nothing below, the next falls at the limit.
  Clear();
  // Clear has freed the first hero. The new one gets the 2000 that standing on a platform leaves
  // in VY, which must be held to 600 once he falls.
  h = Hero(410, 2000);
  h->VerticalState = 0;
  h->Update(FrameTime);
  EXPECT_EQ(h->VerticalState, 2);
  EXPECT_DOUBLE_EQ(h->ClampedVY, 600);
  const float y = h->Y;
  h->Update(FrameTime);
  const double dt = FrameTime;
  // With 1/70 s a frame this is 600 / 70 = 8.57 plus 4200 / 4900 / 2 = 0.43, about 9 pixels.
  EXPECT_FLOAT_EQ(h->Y, float(y + 600 * dt + 4200 * dt * dt / 2));
}

TEST_F(ActorCollisionTest, LadderEndsHave5PxMargins) {
  struct Case {
    int32_t kind;
    // Feet at 80 are at 380, just 5 below the bottom at 375; feet at 5 are at 305, just 5 below
    // the top.
    float feet;  // relative to the segment's top at 300 (its bottom at 375)
    bool onStairs, canDown, canUp;
  } cases[] = {
      {334, 80, true, true, true},   // 5 below the lowest segment's bottom
      {334, 81, true, false, true},  // 6 below
      {335, 5, true, true, true},    // 5 below the highest segment's top
      {335, 4, true, true, false},
      {333, 81, true, true, true},   // a middle segment limits nothing
  };
  for (const Case& c : cases) {
    TActor* h = Hero(300 + c.feet);
    // Narrower than the hero, so its corners lie inside his quad.
    auto* s = new TStairs(World.W->Engine, c.kind, "ladder", 103, 300, 2);
    s->Quad = QuadBox(103, 300, 30, 75);
    h->ResolveCollisions(FrameTime);
    EXPECT_EQ(h->OnStairs, c.onStairs) << c.kind << " " << c.feet;
    EXPECT_EQ(h->CanClimbDown, c.canDown) << c.kind << " " << c.feet;
    EXPECT_EQ(h->CanClimbUp, c.canUp) << c.kind << " " << c.feet;
    Clear();
  }
  // 16 px off the segment's middle is not at the ladder.
  TActor* h = Hero(350);
  auto* s = new TStairs(World.W->Engine, 333, "ladder", 103, 300, 2);
  // The segment's middle is then 119 + 15 = 134 against the hero's 118. In the cases above both
  // middles are at 118.
  s->Quad = QuadBox(103 + 16, 300, 30, 75);
  h->ResolveCollisions(FrameTime);
  EXPECT_FALSE(h->OnStairs);
}

TEST_F(ActorCollisionTest, StandingStillFor400TicksShowsTheIdlePicture) {
  FrameTime = 1.0f / 75;
  TActor* h = World.Hero(kLeft - 27, 400 - kHeroH);
  Tile(1, QuadBox(0, 400, 300, 75));
  int frames = 0;
  while (h->AnimState != 8 && frames < 600) {
    h->Update(FrameTime);
    ++frames;
    // Checked after the second frame, when he has landed and the idle count is still far from its
    // end.
    if (frames == 2) {
      EXPECT_EQ(h->VerticalState, 0);
      EXPECT_EQ(h->ImageName(), "actor_stand");
    }
  }
  // 400 ticks and the frame that ends them; the margin of 2 leaves room for the landing at the
  // start.
  EXPECT_NEAR(frames, 401, 2);
  EXPECT_EQ(h->ImageName(), "actor_wait");
  EXPECT_EQ(h->Y, 400 - kHeroH);  // every pass lands him again at the same height
  EXPECT_EQ(h->VY, 200);
}

}  // namespace
