// How the keys and the mouse steer the hero, his walking with the horizontal camera and the
// screen band of the vertical camera.
#include <cmath>
#include <cstdlib>

#include "levels/game_level.h"
#include "objects/actor.h"
#include "objects/cursor.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// A bound code outside the key table (a damaged settings file) is never held.
bool KeyHeld(int binding) {
  const int32_t code = Keys[size_t(binding)];
  return code >= 0 && code < int32_t(Form1->KeysDown.size()) && Form1->KeysDown[size_t(code)];
}

void ShowCursor(bool show) {
  if (TCursor* cursor = Form1->MouseCursor.Get()) cursor->SetVisible(show ? 1 : 0);
}

void MouseControlOn() {
  Form1->MouseControl = true;
  Form1->CursorIdleTime = 0;
  ShowCursor(true);
}

// Without a level the width equals the screen's, so the right end of the camera's travel is 0 and
// it cannot scroll.
double MapWidth() { return Form1->GameLevel ? Form1->GameLevel->MapLoader.Info.Width : 800; }

}  // namespace

// Mouse steering is applied first and the keys after it, so a held key overrides the cursor, and
// left overrides right when both are held.
void TActor::HandleInput() {
  TAsphyreMouse& mouse = Form1->AsphyreMouse1;
  const bool right = KeyHeld(0), left = KeyHeld(1), up = KeyHeld(2), down = KeyHeld(3);
  const bool jump = KeyHeld(4), fire = KeyHeld(5);
  const double w = PatternWidth();
  TCursor* cursor = Form1->MouseCursor.Get();

  // Cleared every frame: he climbs, and StepAnimation moves the climbing picture, only in frames
  // where some input asks for it.
  ClimbDir = 0;
  if (std::abs(mouse.DeltaX) > 10 || std::abs(mouse.DeltaY) > 10) MouseControlOn();
  // The idle clock stands still while he walks, so a long walk towards the cursor does not end
  // mouse control.
  if (Form1->CursorIdleTime < 2 && MoveCode != 2 && MoveCode != 3) Form1->CursorIdleTime += FrameTime;
  if (Form1->CursorIdleTime >= 2 && GameState == gsPlaying) {
    Form1->MouseControl = false;
    ShowCursor(false);
  }
  if (Form1->MouseControl && cursor) {
    // The hero's own width is a dead zone. At X 370 and width 100 a cursor at 480 sends him right,
    // one at 300 left, and 370 to 470 lets him stand.
    if (X + w < cursor->X) {
      SetMoveDirection(3);
      IdleTime = 0;
    }
    if (cursor->X < X) {
      SetMoveDirection(2);
      IdleTime = 0;
    }
  }
  bool stop = !left && !right;
  if (Form1->MouseControl && cursor) stop = stop && cursor->X >= X && cursor->X <= X + w;
  if (stop) {
    // Walking codes turn into the standing code of the same side, so he keeps facing the way he
    // went.
    if (MoveCode == 3) SetMoveDirection(1);
    if (MoveCode == 2) SetMoveDirection(0);
  }
  if (right) {
    SetMoveDirection(3);
    IdleTime = 0;
    // Any value from 2 up makes the next frame's check end mouse control while the game is being
    // played.
    Form1->CursorIdleTime = 3;
  }
  if (left) {
    SetMoveDirection(2);
    IdleTime = 0;
    Form1->CursorIdleTime = 3;
  }
  if (fire || mouse.ButtonPressed(1)) {
    // A kick comes before a shot. KickFound is the result of FindKickableEnemy for this frame.
    if (KickFound)
      KickEnemy();
    else if (RedFire || BlueFire)
      Fire();
    IdleTime = 0;
  }
  if (OnStairs && mouse.DeltaY > 0) {
    if (CanClimbDown) {
      Climbing = true;
      ClimbDir = 2;
      if (AnimState != 4) SetAnimState(4);
      IdleTime = 0;
    }
    MouseControlOn();
  }
  if (jump || mouse.ButtonPressed(0)) {
    // Only a standing hero can jump; setting state 1 at once bars a second jump while the button
    // stays down.
    if (VerticalState == 0) {
      Form1->PlaySound("jump");
      VY = JumpVY;
      VerticalState = 1;
      SetAnimState(1);
      OnSlope = false;
    }
    IdleTime = 0;
  }
  if (OnStairs && mouse.DeltaY < 0) {
    if (CanClimbUp) {
      Climbing = true;
      ClimbDir = 1;
      if (AnimState != 3) SetAnimState(3);
      IdleTime = 0;
    }
    MouseControlOn();
  }
  if (up && OnStairs && CanClimbUp) {
    Climbing = true;
    ClimbDir = 1;
    if (AnimState != 3) SetAnimState(3);
    IdleTime = 0;
    Form1->CursorIdleTime = 3;
  }
  if (down && OnStairs) {
    // Unlike up, down puts the hero on the ladder even where it does not go on below.
    Climbing = true;
    ClimbDir = 2;
    if (CanClimbDown && AnimState != 4) SetAnimState(4);
    IdleTime = 0;
    Form1->CursorIdleTime = 3;
  }
  // The clock stops after reaching 400, about 5.3 seconds; from then on ResolveCollisions no
  // longer forces the standing picture.
  if (IdleTime < 400) IdleTime += double(FrameTime) * 75;
}

// Scroll states: 0 the camera rests at the map's left end and the hero walks, 1 the camera
// follows and the hero stays at x 370, 2 the camera rests at the right end.
void TActor::MoveRight(double dx) {
  // The camera's lowest x: -1200 for a map 2000 wide. The two scroll states change together and
  // keep the pairs 0/2, 1/1 and 2/0.
  const double rightEnd = 800 - MapWidth();
  switch (RightScroll) {
    case 0:
      if (X + dx >= 370) {
        SetX(370);
        Form1->CameraDeltaX -= dx;
        RightScroll = 1, LeftScroll = 1;
      } else {
        StepX += dx;
        RightScroll = 0, LeftScroll = 2;
      }
      break;
    case 1:
      // If the step would reach or pass the end, the camera snaps to it and the hero takes the
      // step. With the end at -1200, camera -1195 and dx 8, the test sees -1203 and he walks on.
      if (rightEnd >= Form1->CameraX - dx) {
        Form1->CameraX = rightEnd;
        StepX += dx;
        RightScroll = 2, LeftScroll = 0;
      } else {
        Form1->CameraDeltaX -= dx;
        RightScroll = 1, LeftScroll = 1;
      }
      break;
    case 2:
      Form1->CameraX = rightEnd;
      StepX += dx;
      RightScroll = 2, LeftScroll = 0;
      break;
    default:
      break;
  }
}

// The mirror of MoveRight with dx <= 0, so subtracting dx moves the camera towards 0, the map's
// left end.
void TActor::MoveLeft(double dx) {
  switch (LeftScroll) {
    case 0:
      if (X + dx > 370) {
        StepX += dx;
        RightScroll = 2, LeftScroll = 0;
      } else {
        SetX(370);
        Form1->CameraDeltaX -= dx;
        RightScroll = 1, LeftScroll = 1;
      }
      break;
    case 1:
      if (Form1->CameraX - dx >= 0) {
        Form1->CameraX = 0;
        StepX += dx;
        RightScroll = 0, LeftScroll = 2;
      } else {
        Form1->CameraDeltaX -= dx;
        RightScroll = 1, LeftScroll = 1;
      }
      break;
    case 2:
      Form1->CameraX = 0;
      StepX += dx;
      RightScroll = 0, LeftScroll = 2;
      break;
    default:
      break;
  }
}

// 350 itself is clamped, 200 itself is not.
void TActor::PlaceInBand(double newY) {
  // What the band cuts off goes to the camera, keeping his place in the world: 380 gives Y 350 and
  // a delta of -30, 150 gives Y 200 and +50. The delta is assigned, not added, so a later call
  // outside the band replaces it.
  if (newY >= 350) {
    SetY(350);
    Form1->CameraDeltaY = 350 - newY;
  } else if (newY < 200) {
    SetY(200);
    Form1->CameraDeltaY = 200 - newY;
  } else {
    SetY(static_cast<float>(newY));
  }
}
