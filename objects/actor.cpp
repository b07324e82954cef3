// The hero's creation, his frame update and his place in the sprite engine.
#include "objects/actor.h"

#include <algorithm>

#include "engine/particle_manager.h"
#include "objects/cursor.h"
#include "platform/numbers.h"
#include "shell/form1.h"
#include "shell/globals.h"

void TWalking::DoMove(float dt) {
  TSprite::DoMove(dt);
  DoWalk();
}

void TWalking::DoWalk() {}

TActor::TActor(TSpriteEngine* engine, double x, double y, double z) : TWalking(engine) {
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  SetZ(RoundHalfEven(z));
  SetName("actor");
  SetImageName("actor_stand");
  CollideMode = 1;
  CanCollide = 1;
  // The quad is computed from the position and the pattern size, so position and picture are set
  // before it.
  UpdateCollisionQuad();
  SetMoveDirection(1);
  Form1->HeroAlive = true;
  Form1->MouseControl = false;
  Form1->CursorIdleTime = 0;
  if (TCursor* cursor = Form1->MouseCursor.Get()) cursor->SetVisible(0);
}

// One frame of the hero: animation, then timers, input, vertical movement and collisions, or the
// death fall instead. The sideways step is applied after that, and teleporting is handled last.
void TActor::Update(float frameTime) {
  const double dt = frameTime;
  // Timers and several rates count in ticks of 1/75 s, which keeps them independent of the frame
  // rate: a frame of 1/60 s is 1.25 ticks.
  const double ticks = dt * 75;
  if (!OnStairs) Climbing = false;
  if (Climbing) VerticalState = 4;
  Form1->CameraDeltaX = 0;
  Form1->CameraDeltaY = 0;
  StepX = 0;
  // The quad from before this frame's movement serves every contact test of the frame.
  UpdateCollisionQuad();
  StepAnimation();

  if (!Dying && !LevelEnd) {
    if (FireCooldown > 0) FireCooldown -= ticks;
    if (Blinking) {
      // The alpha swings between 120 and 250 by 5 a tick, so one way takes 26 ticks, about a third
      // of a second. Each end clamps the value and turns the direction.
      BlinkAlpha += BlinkDir * ticks * 5;
      if (BlinkAlpha < 120) {
        BlinkAlpha = 120;
        BlinkDir = 1;
      } else if (BlinkAlpha > 250) {
        BlinkAlpha = 250;
        BlinkDir = -1;
      }
      SetAlpha(RoundHalfEven(BlinkAlpha));
      if (BlinkTimer > 0)
        BlinkTimer -= ticks;
      else
        EndBlink();
    }
    if (InputEnabled && GameState == gsPlaying) {
      FindKickableEnemy();
      HandleInput();
      if (MoveCode == 3) MoveRight(double(WalkSpeed) * dt);
      if (MoveCode == 2) MoveLeft(-double(WalkSpeed) * dt);
    }
    VY += Gravity * dt;
    // Only this copy is limited and used for the movement; VY itself keeps its full value.
    ClampedVY = std::clamp(VY, -MaxFall, MaxFall);
    if (VerticalState == 1 || VerticalState == 2) PlaceInBand(Y + ClampedVY * dt + Gravity * dt * dt / 2);
    if (Climbing) {
      double step = 0;
      if (ClimbDir == 1 && CanClimbUp)
        step = -ClimbSpeed * dt;
      else if (ClimbDir == 2 && CanClimbDown)
        step = ClimbSpeed * dt;
      PlaceInBand(Y + step);
    }
    if (Hurt) {
      if (HurtTimer > 0)
        HurtTimer -= ticks;
      else
        EndHurt();
    }
    // The vertical movement is already in Y here, while StepX is still pending and reaches X only
    // near the end of Update.
    ResolveCollisions(frameTime);
    if (VerticalState == 2 && VY > 0 && !OnSlope && !Climbing && !InAirTube && !Hurt && !Teleporting &&
        !Arriving && AnimState != 2)
      SetAnimState(2);
    if (VerticalState == 0 && !Climbing && !OnMovingPanel && !InAirTube && !Hurt && !Teleporting &&
        !Arriving && IdleTime >= 400) {
      IdleTime += ticks;
      SetAnimState(8);
    }
    SetMoveDirection(MoveCode);
  } else if (Dying && !LevelEnd) {
    // The death fall: no screen band, the camera stays.
    VY += Gravity * dt;
    ClampedVY = std::clamp(VY, -MaxFall, MaxFall);
    SetY(static_cast<float>(Y + ClampedVY * dt + Gravity * dt * dt / 2));
    SetX(static_cast<float>(X + DeathDrift * ticks));
    if (Y > 650) Kill();
  }

  SetX(static_cast<float>(X + StepX));
  // The jump waits for the last picture of the vanishing animation. The arrival test below runs in
  // the same call, so state 10 must not begin at picture 0, or the arrival would end at once.
  if (Teleporting && PatternIndex == PatternCount() - 1) {
    Teleporting = false;
    Arriving = true;
    TeleportTo(TeleportTarget.x, TeleportTarget.y);
    SetAnimState(10);
  }
  if (Arriving && PatternIndex == 0) {
    Teleporting = false;
    Arriving = false;
    SetAnimState(0);
    // Control returns to the player only when the arrival has played down to picture 0.
    InputEnabled = true;
  }
}

void TActor::DoMove(float dt) {
  TWalking::DoMove(dt);
  // Another screen running the sprite engine must not make the camera drift.
  if (GameState != gsPlaying && GameState != gsLostLife && GameState != gsResumeDelay) {
    Form1->CameraDeltaX = 0;
    Form1->CameraDeltaY = 0;
    StepX = 0;
    UpdateCollisionQuad();
  }
}

void TActor::DoDraw() {
  // Finished systems are dropped here, before the particle manager frees them; one it has
  // already freed reads as none and goes the same way.
  TAsphyreCanvas* canvas = Engine()->Canvas;
  const int dx = Trunc(Form1->CameraX), dy = Trunc(Form1->CameraY);
  for (size_t i = 0; i < Effects.size();) {
    TXParticleSystem* ps = Effects[i].Get();
    if (!ps || (ps->EmitTimer < 0 && ps->Count() <= 0)) {
      // The last entry fills the gap, so the order is not kept. The index stays where it is,
      // because the entry moved here has not been looked at yet.
      Effects[i] = Effects.back();
      Effects.pop_back();
      continue;
    }
    if (canvas) ps->Draw(*canvas, dx, dy);
    ++i;
  }
  TSprite::DoDraw();
}

void TActor::Kill() {
  EndBonus();
  Form1->HeroAlive = false;
  TSprite::Kill();
}

void TActor::AttachParticles(const std::string& name, float x, float y) {
  if (!ParticleManager) return;
  // DoDraw paints these systems itself, just before the sprite and so behind the hero; the tag
  // keeps them out of the general painting.
  if (TXParticleSystem* ps = ParticleManager->SpawnTagged(name, x, y, TagDontPaint)) Effects.push_back(ps);
}

// Codes 0 and 2 face left, 1 and 3 face right; of these, Update walks only on 2 and 3. Any other
// code leaves the facing as it was.
void TActor::SetMoveDirection(uint8_t code) {
  MoveCode = code;
  if (code == 0 || code == 2) MirrorX = 1;
  if (code == 1 || code == 3) MirrorX = 0;
  if (ImageName() == "actor_les") MirrorX = 0;  // the ladder picture is seen from behind
}

// The quad covers the middle 40% of the picture's width and its full height: at X = 200 with a
// width of 100 it spans 230 to 270. It must be renewed after a move, as it does not follow X and Y
// by itself.
void TActor::UpdateCollisionQuad() {
  const double w = PatternWidth(), h = PatternHeight();
  const double left = X + 0.3 * w, right = X + 0.7 * w, bottom = Y + h;
  Quad = TQuad{float(left), Y, float(right), Y, float(right), float(bottom), float(left), float(bottom)};
}
