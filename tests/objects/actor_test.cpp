// The hero's walking with the camera, the screen band, his input and his animation.
#include "objects/actor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/cursor.h"
#include "objects/enemy.h"
#include "platform/input.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "tests/support/hero_world.h"

namespace {

// The framework mouse, opened for the test and emptied again at its end.
class TMouseScope {
 public:
  TMouseScope() { Form1->AsphyreMouse1.OpenInput(); }
  ~TMouseScope() {
    Form1->AsphyreMouse1.OpenInput();
    Form1->AsphyreMouse1.CloseInput();
  }
  void Hold(int button, bool down = true) {
    MouseFeedButton(button, down);
    Form1->AsphyreMouse1.Poll();
  }
  // This frame's movement.
  void Move(int dx, int dy) {
    MouseFeedMotion(dx, dy);
    Form1->AsphyreMouse1.Poll();
  }
};

class ActorTest : public ::testing::Test {
 protected:
  THeroWorld World;
};

TEST_F(ActorTest, CreatedInTheAirFacingRight) {
  TActor* h = World.Hero(150, 300);
  EXPECT_EQ(h->Name, "actor");
  EXPECT_EQ(h->ImageName(), "actor_stand");
  EXPECT_EQ(h->VerticalState, 2);
  EXPECT_EQ(h->VY, 2000);
  EXPECT_EQ(h->MoveCode, 1);
  EXPECT_EQ(h->MirrorX, 0);
  EXPECT_TRUE(Form1->HeroAlive);
  // The middle 40 % of the picture over its full height.
  EXPECT_EQ(h->Quad, (TQuad{177, 300, 213, 300, 213, 440, 177, 440}));
}

TEST_F(ActorTest, WalkRowsAndTheirScrollStates) {
  struct Case {
    const char* what;
    bool right;
    int32_t rightScroll, leftScroll;
    float x;
    double cameraX, dx;
    float wantX;
    double wantCameraX, wantDeltaX, wantStepX;
    int32_t wantRight, wantLeft;
  } cases[] = {
      {"right 0 reaches 370", true, 0, 2, 365, 0, 5, 370, 0, -5, 0, 1, 1},
      {"right 0 just short", true, 0, 2, 364, 0, 5, 364, 0, 0, 5, 0, 2},
      {"right 1 follows", true, 1, 1, 370, -1000, 5, 370, -1000, -5, 0, 1, 1},
      {"right 1 hits the right end", true, 1, 1, 370, -2198, 5, 370, -2200, 0, 5, 2, 0},
      {"right 1 exactly at the end", true, 1, 1, 370, -2195, 5, 370, -2200, 0, 5, 2, 0},
      {"right 2 walks", true, 2, 0, 500, -2200, 5, 500, -2200, 0, 5, 2, 0},
      {"left 0 walks", false, 2, 0, 380, -2200, -5, 380, -2200, 0, -5, 2, 0},
      {"left 0 reaches 370", false, 2, 0, 375, -2200, -5, 370, -2200, 5, 0, 1, 1},
      {"left 1 follows", false, 1, 1, 370, -1000, -5, 370, -1000, 5, 0, 1, 1},
      {"left 1 hits the left end", false, 1, 1, 370, -3, -5, 370, 0, 0, -5, 0, 2},
      {"left 2 walks", false, 0, 2, 200, 0, -5, 200, 0, 0, -5, 0, 2},
  };
  for (const Case& c : cases) {
    TActor* h = World.Hero(c.x, 300);
    h->RightScroll = c.rightScroll;
    h->LeftScroll = c.leftScroll;
    Form1->CameraX = c.cameraX;
    Form1->CameraDeltaX = 0;
    h->StepX = 0;
    if (c.right)
      h->MoveRight(c.dx);
    else
      h->MoveLeft(c.dx);
    EXPECT_EQ(h->X, c.wantX) << c.what;
    EXPECT_EQ(Form1->CameraX, c.wantCameraX) << c.what;
    EXPECT_EQ(Form1->CameraDeltaX, c.wantDeltaX) << c.what;
    EXPECT_EQ(h->StepX, c.wantStepX) << c.what;
    EXPECT_EQ(h->RightScroll, c.wantRight) << c.what;
    EXPECT_EQ(h->LeftScroll, c.wantLeft) << c.what;
    h->Kill();
    World.W->Engine->FreeDead();
  }
}

TEST_F(ActorTest, WalkingRightFrom300ReachesExactly370AndThenTheCameraMoves) {
  FrameTime = 1.0f / 70;
  TActor* h = World.Hero(300, 300);
  h->RightScroll = 0, h->LeftScroll = 2;
  World.Hold(0);
  const double step = 320.0 * (1.0f / 70);
  int frames = 0;
  while (h->X < 370 && frames < 100) {
    const float before = h->X;
    h->Update(FrameTime);
    ++frames;
    if (h->X >= 370) {
      EXPECT_GE(before + step, 370);
      EXPECT_EQ(h->X, 370);
      EXPECT_DOUBLE_EQ(Form1->CameraDeltaX, -step);  // the camera takes the whole step
    } else {
      EXPECT_FLOAT_EQ(h->X, float(before + step));
    }
  }
  EXPECT_EQ(frames, 16);  // 300 + 15 steps of 4.57 is 368.6
  World.W->Level->Scroll();
  h->Update(FrameTime);
  EXPECT_EQ(h->X, 370);
  EXPECT_DOUBLE_EQ(Form1->CameraDeltaX, -step);
}

TEST_F(ActorTest, TheBandClamps350ButNot200) {
  struct Case {
    double newY;
    float y;
    double delta;  // CameraDeltaY was 7 before
  } cases[] = {{350, 350, 0}, {351, 350, -1}, {349, 349, 7}, {200, 200, 7}, {199, 200, 1}, {260, 260, 7}};
  TActor* h = World.Hero();
  for (const Case& c : cases) {
    Form1->CameraDeltaY = 7;
    h->PlaceInBand(c.newY);
    EXPECT_EQ(h->Y, c.y) << c.newY;
    EXPECT_EQ(Form1->CameraDeltaY, c.delta) << c.newY;
  }
}

TEST_F(ActorTest, FirstFrameOfAJump) {
  FrameTime = 1.0f / 70;
  TActor* h = World.Hero(300, 300);
  h->VerticalState = 0;
  World.Hold(4);
  h->Update(FrameTime);
  const double dt = FrameTime;
  EXPECT_DOUBLE_EQ(h->VY, -2060 + 4200 * dt);
  EXPECT_DOUBLE_EQ(h->ClampedVY, -600);
  EXPECT_FLOAT_EQ(h->Y, float(300 - 600 * dt + 4200 * dt * dt / 2));
  EXPECT_EQ(h->AnimState, 1);
  // In the air the jump key only resets the idle time.
  h->IdleTime = 50;
  h->VerticalState = 2;
  const double vy = h->VY;
  h->HandleInput();
  EXPECT_EQ(h->VY, vy);
  EXPECT_DOUBLE_EQ(h->IdleTime, 75.0 * FrameTime);
}

TEST_F(ActorTest, KeysAndTheMouseSteer) {
  TActor* h = World.Hero(300, 300);
  // Both walking keys: left wins.
  World.Hold(0);
  World.Hold(1);
  h->HandleInput();
  EXPECT_EQ(h->MoveCode, 2);
  EXPECT_EQ(h->MirrorX, 1);
  World.Hold(0, false);
  World.Hold(1, false);
  h->HandleInput();
  EXPECT_EQ(h->MoveCode, 0);
  // A binding outside the key table is never held, not even as the key its low byte names.
  for (int32_t code : {300, -1, 256}) {
    Keys[0] = code;
    Form1->KeysDown[size_t(code & 0xFF)] = true;
    h->HandleInput();
    EXPECT_EQ(h->MoveCode, 0) << code;
    Form1->KeysDown[size_t(code & 0xFF)] = false;
  }
  // The same held key under a valid binding walks.
  Keys[0] = 44;
  Form1->KeysDown[44] = true;
  h->HandleInput();
  EXPECT_EQ(h->MoveCode, 3);
}

// The mouse: button 1 fires or kicks, button 0 jumps, and moving it up or down at a ladder
// climbs where the ladder goes on, taking mouse control in any case.
TEST_F(ActorTest, MouseButtonsAndTheMouseOnALadder) {
  FrameTime = 1.0f / 75;
  TMouseScope mouse;
  World.W->AddImage("cursor", 32, 32);
  auto* cursor = new TCursor(World.W->Engine);
  Form1->MouseCursor = cursor;
  std::vector<std::string> sounds;
  OnEffectPlayed = [&](const std::string& key) { sounds.push_back(key); };

  // Button 0 on the ground jumps.
  TActor* h = World.Hero(300, 300);
  cursor->SetX(h->X + 40);  // inside his picture: the cursor does not walk him
  h->VerticalState = 0;
  h->OnSlope = true;
  h->IdleTime = 50;
  mouse.Hold(0);
  h->HandleInput();
  EXPECT_EQ(h->VerticalState, 1);
  EXPECT_EQ(h->VY, -2060);
  EXPECT_EQ(h->AnimState, 1);
  EXPECT_FALSE(h->OnSlope);
  EXPECT_EQ(sounds, std::vector<std::string>{"jump"});
  EXPECT_DOUBLE_EQ(h->IdleTime, 1.0f / 75 * 75.0);
  mouse.Hold(0, false);

  // Button 1 with the red fire shoots; with an enemy to kick it kicks instead.
  h->GiveBonus(0);
  const int32_t energy = h->Energy;
  h->IdleTime = 50;
  mouse.Hold(1);
  h->HandleInput();
  EXPECT_EQ(h->FireCooldown, 50);
  EXPECT_EQ(h->Energy, energy - 34);
  EXPECT_DOUBLE_EQ(h->IdleTime, 1.0f / 75 * 75.0);
  for (const char* suffix : {"_go", "_at", "_stand", "_konf"}) World.W->AddImage(TEnemy::Family(601) + suffix, 140, 110, 10);
  TObjectInfo o;
  o.Kind = 601;
  o.X = 300, o.Y = 300;
  o.CheckPoints = {{300, 300, {}}};
  auto* enemy = new TEnemy(World.W->Engine, World.W->AddObject(o));
  h->FireCooldown = 0;
  h->KickFound = true;
  for (int i = 0; i < World.W->Engine->Count(); ++i)
    if (World.W->Engine->SpriteAt(i) == enemy) h->KickTarget = i;
  h->HandleInput();
  EXPECT_EQ(enemy->State, 4) << "knocked out";
  EXPECT_EQ(h->FireCooldown, 0) << "no shot";
  h->KickFound = false;
  mouse.Hold(1, false);

  // Moving the mouse at a ladder: down and up where it goes on, nothing where it ends.
  struct Case {
    int deltaY;
    bool canDown, canUp;
    bool climbs;
    uint8_t dir;
    int32_t anim;
  } cases[] = {
      {5, true, true, true, 2, 4},  {5, false, true, false, 0, 0},
      {-5, true, true, true, 1, 3}, {-5, true, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deltaY);
    SCOPED_TRACE(c.canDown ? "goes on below" : "ends below");
    h->SetAnimState(0);
    h->Climbing = false;
    h->OnStairs = true;
    h->CanClimbDown = c.canDown;
    h->CanClimbUp = c.canUp;
    Form1->MouseControl = false;
    Form1->CursorIdleTime = 3;
    cursor->SetVisible(0);
    mouse.Move(0, c.deltaY);  // less than 10: only the ladder takes it as movement
    h->HandleInput();
    EXPECT_EQ(h->Climbing, c.climbs);
    EXPECT_EQ(h->ClimbDir, c.dir);
    EXPECT_EQ(h->AnimState, c.anim);
    EXPECT_TRUE(Form1->MouseControl);
    EXPECT_EQ(Form1->CursorIdleTime, 0);
    EXPECT_EQ(cursor->Visible, 1);
  }
  // Away from a ladder the same movement does nothing.
  h->OnStairs = false;
  Form1->MouseControl = false;
  mouse.Move(0, 5);
  h->HandleInput();
  EXPECT_FALSE(Form1->MouseControl);
  EXPECT_EQ(h->ClimbDir, 0);
  OnEffectPlayed = nullptr;
}

TEST_F(ActorTest, MouseControlWalksToTheCursorAndTimesOut) {
  FrameTime = 0.5f;
  TActor* h = World.Hero(300, 300);
  World.W->AddImage("cursor", 32, 32);
  auto* cursor = new TCursor(World.W->Engine);
  Form1->MouseCursor = cursor;
  cursor->SetX(600);
  Form1->AsphyreMouse1.DeltaX = 11;
  h->HandleInput();
  EXPECT_TRUE(Form1->MouseControl);
  EXPECT_EQ(h->MoveCode, 3);
  Form1->AsphyreMouse1.DeltaX = 10;  // not enough to count as movement
  cursor->SetX(h->X + 40);
  h->HandleInput();
  EXPECT_EQ(h->MoveCode, 1);  // the cursor is inside his picture: he stands
  // Standing still, the cursor idle time runs up to 2 s and mouse control ends.
  h->HandleInput();
  h->HandleInput();
  h->HandleInput();
  EXPECT_FALSE(Form1->MouseControl);
  EXPECT_EQ(cursor->Visible, 0);
}

TEST_F(ActorTest, DownAtTheFootOfALadderClimbsWithoutMoving) {
  FrameTime = 1.0f / 70;
  TActor* h = World.Hero(300, 300);
  h->OnStairs = true;
  h->CanClimbDown = false;
  World.Hold(3);
  h->HandleInput();
  EXPECT_TRUE(h->Climbing);
  EXPECT_EQ(h->ClimbDir, 2);
  EXPECT_NE(h->AnimState, 4);
  // The ladder step is 0 where the ladder does not go on.
  h->VerticalState = 4;
  h->Update(FrameTime);  // the contact pass clears OnStairs, but only for the next frame
  EXPECT_TRUE(h->Climbing);
  EXPECT_EQ(h->Y, 300);
  // Up moves him where the ladder goes on.
  World.Hold(3, false);
  World.Hold(2);
  h->OnStairs = true;
  h->Update(FrameTime);
  EXPECT_FLOAT_EQ(h->Y, float(300 - 300.0 * FrameTime));
  EXPECT_EQ(h->AnimState, 3);
}

TEST_F(ActorTest, IdleTimeCountsUpTo400AndAnyActionResetsIt) {
  FrameTime = 1.0f / 75;
  TActor* h = World.Hero(300, 300);
  h->IdleTime = 399;
  h->HandleInput();
  EXPECT_GE(h->IdleTime, 400);
  const double idle = h->IdleTime;
  h->HandleInput();
  EXPECT_EQ(h->IdleTime, idle);  // input stops counting at 400
  World.Hold(5);  // fire without a bonus still counts as an action
  h->HandleInput();
  EXPECT_LT(h->IdleTime, 2);
}

TEST_F(ActorTest, NoCameraMovementOutsideThePlayingStates) {
  const struct {
    TScreenState state;
    bool keeps;
  } cases[] = {{gsPlaying, true}, {gsLostLife, true}, {gsResumeDelay, true}, {gsPause, false}, {gsMainMenu, false}};
  TActor* h = World.Hero();
  for (const auto& c : cases) {
    GameState = c.state;
    Form1->CameraDeltaX = 4;
    Form1->CameraDeltaY = 5;
    h->StepX = 6;
    h->DoMove(FrameTime);
    EXPECT_EQ(Form1->CameraDeltaX, c.keeps ? 4 : 0) << c.state;
    EXPECT_EQ(Form1->CameraDeltaY, c.keeps ? 5 : 0) << c.state;
    EXPECT_EQ(h->StepX, c.keeps ? 6 : 0) << c.state;
  }
}

TEST_F(ActorTest, AFrameStepAfterAPictureChangeStaysInsideThePicture) {
  FrameTime = 1.0f / 75;
  TActor* h = World.Hero();
  // Walking at pattern 7 of the walk, then standing: the stand has 4 patterns.
  h->SetAnimState(0);
  h->SetPatternIndex(7);
  h->MoveCode = 1;
  h->AnimTimer = 5;
  h->StepAnimation();
  EXPECT_EQ(h->ImageName(), "actor_stand");
  EXPECT_EQ(h->PatternIndex, 0);
  // Climbing down steps backward: from past the end it goes to the last pattern.
  h->SetAnimState(4);
  h->SetPatternIndex(9);
  h->ClimbDir = 2;
  h->AnimTimer = 2;
  h->StepAnimation();
  EXPECT_EQ(h->PatternIndex, 5);
  // A climber at rest does not even count the time.
  h->ClimbDir = 0;
  h->MoveCode = 1;
  h->AnimTimer = 0.5;
  h->StepAnimation();
  EXPECT_EQ(h->AnimTimer, 0.5);
  // Hurt: from the last pattern over to "actor_dead2".
  h->SetAnimState(6);
  h->SetPatternIndex(3);
  h->AnimTimer = 4;
  h->StepAnimation();
  EXPECT_EQ(h->ImageName(), "actor_dead2");
  EXPECT_EQ(h->PatternIndex, 0);
}

TEST_F(ActorTest, LevelEndPlays14StepsIn42FramesThenCompletes) {
  FrameTime = 1.0f / 70;
  TActor* h = World.Hero();
  h->FinishLevel();
  EXPECT_TRUE(h->LevelEnd);
  EXPECT_EQ(h->Z(), 400);
  int frame = 0;
  int lastStep = 0;
  while (!Form1->LevelComplete && frame < 400) {
    const int before = h->PatternIndex;
    h->Update(FrameTime);
    ++frame;
    if (h->PatternIndex != before) {
      EXPECT_EQ(frame % 3, 0) << frame;
      lastStep = frame;
    }
  }
  EXPECT_EQ(lastStep, 42);
  EXPECT_EQ(h->PatternIndex, 14);
  EXPECT_EQ(h->Visible, 0);
  EXPECT_GE(frame - lastStep, 111);
  EXPECT_LE(frame - lastStep, 113);
  EXPECT_EQ(h->X, 300);  // the update only animates
}

}  // namespace
