// Decoration sprites traced frame by frame: the eyelid's phases, the glow's alpha, smoke
// lifetimes and rise, the cloud layer's pulse and wrap, machine-part modes and the two
// background layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/sprite_engine.h"
#include "levels/game_level.h"
#include "objects/decoration.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/play_world.h"

namespace {

class DecorationTest : public ::testing::Test {
 protected:
  TPlayWorld World;
  TSpriteEngine* Engine = World.Engine;
};

// 1/64 s is exactly 1.171875 ticks, so the traces below carry no rounding.
constexpr float Dt = 1.0f / 64;
constexpr double TicksPerFrame = 1.171875;

TEST_F(DecorationTest, LidOpensAndClosesOnItsTicks) {
  World.Image("snake_veki", 14, 14);
  TVeki* lid = new TVeki(Engine, 1, 0, 0, 0, 250, 45);
  EXPECT_FALSE(lid->Visible);
  FrameTime = Dt;
  // The ticks at which the lid turns shown or hidden.
  std::vector<double> flips;
  uint8_t was = lid->Visible;
  for (int f = 1; f <= 700; ++f) {
    Engine->Move(Dt);
    if (lid->Visible != was) flips.push_back((f - 1) * TicksPerFrame);
    was = lid->Visible;
  }
  ASSERT_GE(flips.size(), 4u);
  // Open for 250 ticks, closed for 45, open for 250 again (to within a frame of the phase end).
  EXPECT_NEAR(flips[0], 250, TicksPerFrame);
  EXPECT_NEAR(flips[1] - flips[0], 45, 2 * TicksPerFrame);
  EXPECT_NEAR(flips[2] - flips[1], 250, 2 * TicksPerFrame);
  EXPECT_NEAR(flips[3] - flips[2], 45, 2 * TicksPerFrame);
  // The lid counts the global frame time, not its move's own.
  TVeki* other = new TVeki(Engine, 1, 0, 0, 0, 250, 45);
  FrameTime = 0;
  for (int f = 0; f < 1000; ++f) other->DoMove(Dt);
  EXPECT_FALSE(other->Visible);
}

TEST_F(DecorationTest, GlowTurnsOnItsFirstFrameThenPulses) {
  World.Image("light1", 40, 40);
  TLight* glow = new TLight(Engine, "light1", 100, 50, 0);
  EXPECT_EQ(glow->X, 80);
  EXPECT_EQ(glow->Y, 30);
  EXPECT_EQ(glow->Alpha, 120);
  std::vector<int> alphas;
  for (int f = 0; f < 400; ++f) {
    glow->DoMove(1.0f / 75);
    alphas.push_back(glow->Alpha);
  }
  // The first frame only turns the direction.
  EXPECT_EQ(alphas[0], 120);
  EXPECT_EQ(alphas[1], 179);
  EXPECT_EQ(alphas[2], 178);
  // From about 180 down to 60 and back, one unit a tick.
  const int low = *std::min_element(alphas.begin(), alphas.end());
  const int high = *std::max_element(alphas.begin() + 1, alphas.end());
  EXPECT_GE(low, 60);
  EXPECT_LE(low, 61);
  EXPECT_GE(high, 179);
  EXPECT_LE(high, 180);
  for (size_t i = 2; i < alphas.size(); ++i) EXPECT_LE(std::abs(alphas[i] - alphas[i - 1]), 1) << i;
}

TEST_F(DecorationTest, SmokeLivesItsFramesAndRisesPerFrame) {
  World.Image("wallgun1_smoke", 20, 20, 4);
  World.Image("mp1_smoke", 20, 20, 5);
  Form1->CameraX = 10;
  Form1->CameraY = 20;
  struct {
    int32_t Kind;
    int Frames;  // until it kills itself at 1/64 s
    int Patterns;
  } cases[] = {{0, 16, 4}, {1, 15, 5}, {2, 15, 5}};
  for (const auto& c : cases) {
    TSmoke* puff = new TSmoke(Engine, c.Kind, 110, 220, 0, 0.5, true);
    EXPECT_EQ(puff->WorldX, 100);
    EXPECT_EQ(puff->WorldY, 200);
    EXPECT_EQ(puff->DrawMode, 1);
    int frames = 0, highest = 0;
    while (!puff->Dead() && frames < 100) {
      puff->DoMove(Dt);
      ++frames;
      highest = std::max(highest, puff->PatternIndex);
    }
    EXPECT_EQ(frames, c.Frames) << "kind " << c.Kind;
    EXPECT_EQ(highest, c.Patterns - 1);
  }
  // Kind 1 rises 2 px a frame whatever the frame's length.
  for (float dt : {0.01f, 0.02f}) {
    TSmoke* puff = new TSmoke(Engine, 1, 0, 0, 0, 0, false);
    for (int f = 0; f < 3; ++f) puff->DoMove(dt);
    EXPECT_EQ(puff->WorldY, -20 - 6);
    EXPECT_EQ(puff->Y, 20 - 20 - 4);  // placed before this frame's rise
  }
}

TEST_F(DecorationTest, CloudsPulseAndDriftPerFrameAndWrapAround) {
  World.Image("clouds", 200, 60);
  TClouds* c = new TClouds(Engine, "clouds", -599.5, 200, -90);
  EXPECT_EQ(c->ScaleX, 3.0f);
  c->DoMove(1.0f);  // a long frame changes nothing more than a short one
  EXPECT_EQ(c->ScaleX, static_cast<float>(3.0 + 0.001));
  EXPECT_EQ(c->ScaleY, static_cast<float>(3.0 - 0.0005));
  EXPECT_EQ(c->X, static_cast<float>(-599.5 - 0.3));
  EXPECT_EQ(c->PulseTimer, 60 - 75);
  // The next frame turns the pulse (no scale change) and the layer leaves past -600.
  c->DoMove(Dt);
  EXPECT_EQ(c->ScaleStep, -0.001);
  EXPECT_EQ(c->ScaleX, static_cast<float>(3.0 + 0.001));
  EXPECT_EQ(c->X, 1400);
  EXPECT_EQ(c->PulseTimer, 60 - TicksPerFrame);
}

TEST_F(DecorationTest, MachinePartsByKindAndMode) {
  World.Image("melnica_part1", 50, 50);
  World.Image("melnica_part4", 20, 20, 4);
  World.Image("bow_part1", 20, 20);
  TMehanizmPart* blades = new TMehanizmPart(Engine, 13, 0, 0, 0);
  TMehanizmPart* wheel = new TMehanizmPart(Engine, 16, 0, 0, 0);
  TMehanizmPart* bow = new TMehanizmPart(Engine, 7, 0, 0, 0);
  EXPECT_EQ(blades->Mode, 1);
  EXPECT_EQ(blades->DrawMode, 1);
  EXPECT_FLOAT_EQ(blades->RotSpeed, static_cast<float>(-1 * 0.017453292519943295769));
  EXPECT_EQ(wheel->Mode, 0);
  EXPECT_EQ(wheel->AnimCount, 4);
  EXPECT_EQ(wheel->AnimSpeed, 12);
  EXPECT_TRUE(wheel->DoAnimate);
  // Kind 7 stores its rate after entering mode 1: it never turns by itself...
  EXPECT_EQ(bow->RotSpeed, 0);
  EXPECT_EQ(bow->AnimSpeed, 5);
  World.Frames(20, Dt);
  EXPECT_EQ(bow->Angle, 0);
  EXPECT_FLOAT_EQ(blades->Angle, static_cast<float>(20 * TicksPerFrame * blades->RotSpeed));
  EXPECT_GT(wheel->PatternIndex, 0);
  // ...until its mode is set again.
  bow->SetMode(1);
  EXPECT_FLOAT_EQ(bow->RotSpeed, static_cast<float>(5 * 0.017453292519943295769));
  bow->SetMode(2);
  EXPECT_EQ(bow->RotSpeed, 0);
  EXPECT_EQ(bow->DrawMode, 1);
  bow->SetMode(-1);
  EXPECT_EQ(bow->DrawMode, 1);  // stays rotated once it has been
}

TEST_F(DecorationTest, BackgroundLayersFollowTheCamera) {
  World.Image("sky", 256, 256);
  World.Image("hills", 512, 256);
  TMapInfo& info = World.Level->MapLoader.Info;
  info.Width = 2400;
  info.Height = 900;
  TBack* sky = new TBack(Engine, "sky", 0, -100);
  TBack* hills = new TBack(Engine, "hills", 1, -80);
  EXPECT_EQ(hills->FactorX, 0.5);
  struct {
    double CameraX, CameraY;
    float X, Y;
  } trace[] = {
      {0, 0, 0, 0},
      {-1600, -300, -800, -200},
      {-800, -150, -400, -100},
      {100, 0, -400, 0},       // beyond the left end: X is kept
      {-1700, -300, -400, -200},  // beyond the right end likewise
  };
  for (const auto& t : trace) {
    Form1->CameraX = t.CameraX;
    Form1->CameraY = t.CameraY;
    Engine->Move(Dt);
    EXPECT_EQ(hills->X, t.X) << t.CameraX;
    EXPECT_EQ(hills->Y, t.Y) << t.CameraY;
    EXPECT_EQ(sky->X, 0);
    EXPECT_EQ(sky->Y, 0);
  }
  // One screen wide or high: no parallax, never NaN.
  info.Width = 800;
  info.Height = 600;
  Form1->CameraX = Form1->CameraY = 0;
  TBack* flat = new TBack(Engine, "hills", 1, -80);
  EXPECT_EQ(flat->FactorX, 0);
  EXPECT_EQ(flat->FactorY, 0);
  Form1->CameraX = -10;
  flat->DoMove(Dt);
  EXPECT_EQ(flat->X, 0);  // the camera lies beyond the one-screen level: X kept
  EXPECT_EQ(flat->Y, 0);

  // Drawn as 1600 x 800 pixels from its position.
  World.Canvas.Calls.clear();
  hills->DoDraw();
  ASSERT_EQ(World.Canvas.Calls.size(), 1u);
  const TDrawCall& d = World.Canvas.Calls[0];
  EXPECT_EQ(d.Src.Right, 512);
  EXPECT_EQ(d.Src.Bottom, 256);
  EXPECT_FLOAT_EQ(d.Corners[2].x - d.Corners[0].x, 1600);
  EXPECT_FLOAT_EQ(d.Corners[2].y - d.Corners[0].y, 800);
}

}  // namespace
