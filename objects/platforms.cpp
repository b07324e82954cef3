// Moving platforms that carry the hero between waypoints, and vanishing platforms that fade out
// and in under him.
#include <cmath>

#include "engine/depth.h"
#include "levels/game_level.h"
#include "objects/actor.h"
#include "objects/decoration.h"
#include "objects/game_classes.h"
#include "objects/waypoints.h"
#include "platform/numbers.h"
#include "shell/form1.h"

namespace {

// Runs two kinds of platform, both of which keep a world position and derive the screen position
// and collision quad from it and the camera each frame. The moving one tests whether its current
// waypoint is reached, then waits or picks a direction per axis, then moves. The vanishing one
// alternates between waiting and fading, and its alpha also decides whether its face and eyes
// show. Map values are read once, in the constructors, and fall back to 0 without a map object.
const TObjectInfo* MapObject(int32_t index) {
  return Form1->GameLevel ? Form1->GameLevel->MapLoader.Object(index) : nullptr;
}

}  // namespace

// --- moving platform ---

TMovingPanel::TMovingPanel(TSpriteEngine* engine, int32_t kind, int32_t index, double sx, double sy, double z,
                           double x, double y)
    : TAnimatedSprite(engine) {
  Kind = kind;
  SmokeEnabled = false;
  const TObjectInfo* info = MapObject(index);
  if (kind == 570) {
    if (info) SetImageName(info->ImageName);
    SmokeTimer = 0;
    SmokePeriod = 100;
    SmokeSide = 1;
    SmokePoints = {TPoint2{8, 0}, TPoint2{155, 0}};
    SmokeEnabled = true;
  }
  CollideMode = 1;
  CanCollide = 0;
  SetX(static_cast<float>(sx));
  SetY(static_cast<float>(sy));
  SetZ(RoundHalfEven(z));
  WorldX = x;
  WorldY = y;
  UpdateQuad();
  ReachRadius = 20;
  Direction = info ? info->GetInt("Direction") : 0;
  const double speed = info ? info->GetReal("Speed") : 0;
  // Pixels per second, a little faster vertically: a map speed of 0.5 gives 96 across and 100 up
  // or down.
  HSpeed = speed * 192;
  VSpeed = speed * 200;
  Waiting = false;
  WaitTime = 0;
  DoAnimate = 1;
  AnimStart = 0;
  AnimCount = 4;
  AnimSpeed = 46;
  Looped = 1;
  AnimPos = 0;
}

// Only kind 570 stands the hero; the other kinds keep an empty quad.
void TMovingPanel::UpdateQuad() {
  if (Kind != 570) return;
  const double w = PatternWidth(), h = PatternHeight();
  // The standing surface is inset from the picture: at X 100 with a 200 pixel wide pattern it runs
  // from 116 to 284, and its top lies 15 pixels below the sprite's.
  Quad = TQuad{float(X + 16.0), float(Y + 15.0), float(X + w - 16), float(Y + 15.0),
               float(X + w - 16), float(Y + h),   float(X + 16.0),   float(Y + h)};
}

void TMovingPanel::Kill() { TAnimatedSprite::Kill(); }
void TMovingPanel::DoDraw() { TAnimatedSprite::DoDraw(); }

void TMovingPanel::DoMove(float frameTime) {
  const double dt = frameTime;
  TAnimatedSprite::DoMove(frameTime);
  if (Kind == 570 && SmokeEnabled) {
    // Counted in frames: a puff every 100 frames whatever their length.
    if (SmokeTimer >= SmokePeriod) {
      // SmokeSide flips between 1 and -1, so puffs alternate between the two points, starting with
      // the one at 155.
      const TPoint2 at = SmokePoints[SmokeSide > 0 ? 1 : 0];
      // VMove still holds the previous frame's direction here, because this frame's is chosen
      // further down.
      new TSmoke(Engine(), VMove == 1 ? 1 : 2, double(X) + at.x, double(Y) + at.y, DepthAbove(Z(), 1), 0, false);
      SmokeSide = -SmokeSide;
      SmokeTimer = 0;
    }
    SmokeTimer += 1;
  }

  // Without waypoints the platform stands still.
  const bool hasPoints = !Points.empty();
  // Also keeps the indexing below in range if the waypoint list is replaced by a shorter one.
  if (hasPoints && (Current < 0 || Current >= int32_t(Points.size()))) Current = 0;
  // The reach test pairs last frame's position with this frame's camera.
  if (!Waiting && hasPoints) {
    const TCheckPoint& t = Points[size_t(Current)];
    const double dx = Form1->CameraX + t.X - X, dy = Form1->CameraY + t.Y - Y;
    // Compares squares to avoid a root: offsets of 12 and 15 give 369, under 400, so the waypoint
    // counts as reached.
    if (dx * dx + dy * dy < ReachRadius * ReachRadius) {
      Waiting = true;
      WaitTime = WaypointWait(t);
      // The next target is chosen on arrival, after the wait of the reached point has been read;
      // when the wait ends the platform heads straight for it.
      Current = NextWaypointIndex(Current, Direction, Points.size());
    }
  }
  StepDirX = 0;
  StepDirY = 0;
  if (Waiting) {
    HMove = 2;
    VMove = 2;
    CountDownWaypointWait(WaitTime, Waiting, dt);  // moves again from the next frame
  } else if (!hasPoints) {
    HMove = 2;
    VMove = 2;
  } else {
    const TCheckPoint& t = Points[size_t(Current)];
    // About 4.47 pixels. Inside it an axis stands still instead of jittering round the target.
    // Both axes at rest mean a distance of at most about 6.3, well within the reach radius of 20,
    // so the platform cannot stall short of its waypoint.
    const double d = std::sqrt(ReachRadius);  // the dead zone
    const double dx = Form1->CameraX + t.X - X, dy = Form1->CameraY + t.Y - Y;
    if (dx > d)
      StepDirX = -1, HMove = 1;
    else if (dx < -d)
      StepDirX = 1, HMove = 0;
    else
      StepDirX = 0, HMove = 2;
    if (dy > d)
      StepDirY = -1, VMove = 0;
    else if (dy < -d)
      StepDirY = 1, VMove = 1;
    else
      StepDirY = 0, VMove = 2;
  }
  // StepDir has the opposite sign of the motion: moving right is -1, and subtracting it increases
  // WorldX.
  WorldX -= StepDirX * HSpeed * dt;
  WorldY -= StepDirY * VSpeed * dt;
  SetX(static_cast<float>(WorldX + Form1->CameraX));
  SetY(static_cast<float>(WorldY + Form1->CameraY));
  UpdateQuad();
}

// --- vanishing platform ---

TDisapearPanel::TDisapearPanel(TSpriteEngine* engine, int32_t kind, int32_t index, double x, double y, double z,
                               double, double)
    : TSprite(engine) {
  Kind = kind;
  const int32_t depth = RoundHalfEven(z);
  if (kind == 580) {
    SetImageName("dis_platform1");
    auto* face = new TSprite(engine);
    face->SetImageName("dis_platform1_part1");
    face->SetName("dp_face");
    // The face lies one depth step above the platform and the eyes two, so the eyes are drawn over
    // the face.
    face->SetZ(DepthAbove(depth, 1));
    Face = face;
    FaceOffset = {51, 19};
    HasFace = true;
    const double rests[2][2] = {{71, 36}, {87, 36}};
    for (int i = 0; i < 2; ++i) {
      auto* eye = new TEye(engine, 4, x + Form1->CameraX + rests[i][0], y + Form1->CameraY + rests[i][1],
                           DepthAbove(depth, 2));
      eye->RestX = rests[i][0];
      eye->RestY = rests[i][1];
      eye->RangeX = 7;
      eye->RangeY = 7;
      Eyes[size_t(i)] = eye;
    }
    HasEyes = true;
  }
  CollideMode = 1;
  CanCollide = 0;
  SetX(static_cast<float>(x + Form1->CameraX));
  SetY(static_cast<float>(y + Form1->CameraY));
  SetZ(depth);
  WorldX = x;
  WorldY = y;
  UpdateQuad();
  const TObjectInfo* info = MapObject(index);
  // In ticks of 1/75 second: a period of 150 keeps the platform shown for 2 seconds.
  OnTicks = info ? RoundHalfEven(info->GetReal("Period")) : 0;
  OffTicks = info ? RoundHalfEven(info->GetReal("OffPeriod")) : 0;
  SetVisible(1);
  SetAlpha(255);
  Shown = true;
  Fading = false;
  WaitTimer = 0;
  FrameTimer = 0;
  FadeAlpha = 0;
}

void TDisapearPanel::UpdateQuad() {
  if (Kind != 580) return;
  const double w = PatternWidth(), h = PatternHeight();
  Quad = TQuad{float(X + 13.0), float(Y + 14.0), float(X + w - 13), float(Y + 14.0),
               float(X + w - 13), float(Y + h),   float(X + 13.0),   float(Y + h)};
}

void TDisapearPanel::Kill() {
  // The face and eyes are sprites of their own and would outlive the platform. Each handle is
  // checked because its sprite may already be gone.
  if (HasEyes)
    for (auto& eye : Eyes)
      if (TEye* e = eye.Get()) e->Kill();
  if (HasFace)
    if (TSprite* face = Face.Get()) face->Kill();
  TSprite::Kill();
}

void TDisapearPanel::DoMove(float frameTime) {
  const double ticks = double(frameTime) * 75;
  SetX(static_cast<float>(WorldX + Form1->CameraX));
  SetY(static_cast<float>(WorldY + Form1->CameraY));
  UpdateQuad();
  // Other kinds only follow the camera; they neither animate nor fade.
  if (Kind != 580) return;

  if (FrameTimer > 6) {
    // Cycles through patterns 0 to 5, moving on once more than 6 ticks have passed.
    SetPatternIndex(PatternIndex >= 5 ? 0 : PatternIndex + 1);
    FrameTimer = 0;
  }
  FrameTimer += ticks;

  if (!Fading) {
    if (WaitTimer < 0) Fading = true;
  } else if (Shown) {
    // Ten alpha steps per tick, so a full fade from 255 takes about 25.5 ticks, a third of a
    // second.
    FadeAlpha -= ticks * 10;
    if (FadeAlpha < 0) {
      // Clamped before SetAlpha, so a long frame cannot pass on a value below 0; the fade in does
      // the same at 255.
      FadeAlpha = 0;
      Fading = false;
      Shown = false;
      WaitTimer = OffTicks;
    }
    SetAlpha(RoundHalfEven(FadeAlpha));
  } else {
    FadeAlpha += ticks * 10;
    if (FadeAlpha > 255) {
      FadeAlpha = 255;
      Fading = false;
      Shown = true;
      WaitTimer = OnTicks;
    }
    SetAlpha(RoundHalfEven(FadeAlpha));
  }
  // Runs during fades too, which does no harm: the end of a fade sets the timer afresh, and it is
  // looked at only while not fading.
  WaitTimer -= ticks;

  if (HasFace) {
    // Demanding full alpha hides the face and eyes as soon as a fade begins, even with the hero
    // still on the platform.
    const bool show = HeroOn && Alpha == 255;
    if (TSprite* face = Face.Get()) {
      face->SetVisible(show ? 1 : 0);
      face->SetX(X + FaceOffset.x);
      face->SetY(Y + FaceOffset.y);
      face->SetAlpha(Alpha);
    }
    for (auto& eye : Eyes)
      if (TEye* e = eye.Get()) e->SetVisible(show ? 1 : 0);
  }
  if (HasEyes && Form1->HeroAlive)
    for (auto& eye : Eyes)
      if (TEye* e = eye.Get()) AimEyeAtHero(*e, X, Y);
}
