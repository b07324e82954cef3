// The shaman boss: its own movement, thinking, frames and states on top of TEnemy.
#include "objects/shaman.h"

#include <cmath>

#include "levels/geometry.h"
#include "objects/game_classes.h"
#include "objects/waypoints.h"
#include "platform/numbers.h"
#include "shell/form1.h"
#include "shell/globals.h"

// The BossPresent flag raised here is lowered again by Kill. Flying is cleared in the body, so it
// overrides whatever the base constructor left in it.
TShaman::TShaman(TSpriteEngine* engine, int32_t mapIndex) : TEnemy(engine, mapIndex, TDeferStart{}) {
  HitPoints = 100;
  Form1->BossPresent = true;
  Flying = 0;  // whatever the map says: the boss walks at its map height
  FrameTimer = 0;
  // Called last, so the start-up sees Flying and the hit points already set. Any virtual call it
  // makes reaches this class's overrides, which a call from the base constructor would not.
  StartEnemy();
}

// The Dead test lets the level flags be set only once; without it a repeated call would put
// BossDefeatDelay back to 100.
void TShaman::Kill() {
  if (Dead()) return;
  Form1->BossPresent = false;
  Form1->LevelComplete = true;
  Form1->BossDefeatDelay = 100;
  TEnemy::Kill();
}

void TShaman::DoDraw() { TEnemy::DoDraw(); }

void TShaman::DoMove(float dt) {
  const double cx = Form1->CameraX, cy = Form1->CameraY;
  BeginStep(cx, cy);
  // No gravity, no terrain and no frame step of the animated sprite: UpdateAction runs the
  // frames.
  if (!Stunned && !Dying) {
    Think();
    UpdateAction(dt);
    const double step = static_cast<double>(CurrentSpeed) * dt;
    if (State == 3)
      MoveLeft(-step);
    else if (State == 2)
      MoveRight(step);
  } else {
    UpdateAction(dt);
  }
  // Tested again because UpdateAction can end a stun through Recover. A boss that recovers in this
  // step can touch the hero in the same step.
  if (!Stunned && !Dying) {
    TouchHero(dt);
    SetState(State);
  }
  // Only X receives a step; Y is left alone, which keeps the boss at its height.
  X = static_cast<float>(X + StepX);
  WorldX = static_cast<float>(X - cx);
  WorldY = static_cast<float>(Y - cy);
}

// Turns the signed distance to the current waypoint into a walking state. Within R on either side
// choose changes nothing, so the boss keeps its state instead of flipping left and right around
// the point.
void TShaman::Think() {
  // Without waypoints the boss has no direction to choose and no waypoint to reach.
  const bool haveWaypoints = !Waypoints.empty();
  const double R = ReachRadius();
  double dx = 0;
  if (haveWaypoints) {
    const TCheckPoint& p = Waypoints[static_cast<size_t>(WaypointIndex)];
    dx = (p.X + Form1->CameraX) - X;
  }
  const auto choose = [&] {
    if (!haveWaypoints) return;
    if (dx > R)
      SetState(2);
    else if (dx < -R)
      SetState(3);
  };

  if (Waiting) {
    if (WaitTimer > 0) {
      // With FrameTime in seconds, the 320 set after a throw runs out after 320 / 75, about 4.3
      // seconds.
      WaitTimer -= FrameTime * 75.0;
    } else {
      Waiting = 0;
      choose();
    }
    return;
  }
  // A throw runs to its last frame: until UpdateAction leaves state 5, the boss neither turns nor
  // changes waypoint here.
  if (State == 5) return;
  choose();

  AimThrow(Form1->HeroAlive ? Form1->Hero.Get() : nullptr, 320, 200);

  // Only the horizontal distance counts. dx still belongs to the waypoint being left, so the turn
  // towards the next one comes with a later call.
  if (haveWaypoints && dx * dx < ReachSquared)
    WaypointIndex = NextWaypointIndex(WaypointIndex, PatrolDirection, Waypoints.size());
}

void TShaman::Recover() {
  Stunned = 0;
  Think();
}

void TShaman::UpdateAction(float dt) {
  // The call that steps a frame adds no time. With a dt of 1/75 the timer passes 0.1 after eight
  // additions, so the ninth call steps. State 4 stops on its last frame instead of looping.
  if (FrameTimer > 0.1) {
    if (PatternIndex < FrameCount - 1)
      SetPatternIndex(PatternIndex + 1);
    else if (State != 4)
      SetPatternIndex(0);
    FrameTimer = 0;
  } else {
    FrameTimer += dt;
  }
  // Frame 10 lasts for several calls, so Fired limits the throw to one. SetAnimation clears it
  // when the attack picture is put up again.
  if (State == 5 && PatternIndex == 10 && !Fired) {
    Fired = 1;
    Fire(3);
  }
  // The attack has 14 frames, so this happens at index 13. The pause picture has 12, and Show
  // therefore starts it at frame 0.
  if (State == 5 && PatternIndex == FrameCount - 1) {
    WaitTimer = 320;
    Waiting = 1;
    SetState(MirrorX ? 9 : 8);
  }
  if (State == 7 && PatternIndex == FrameCount - 1) Recover();
  FadeWhileDying(150.0);
}

void TShaman::SetState(uint8_t s) {
  if (s == 7) {
    // A red shot at a fading boss would stun it and send it walking again, half faded and
    // beyond any further red shot or stomp.
    if (Dying) return;
    Stunned = 1;
    Waiting = 0;
    SetPatternIndex(0);
    State = 7;
    SetAnimation(7);
  } else if (s == 4) {
    StartDying();
  } else {
    State = s;
    SetAnimation(s);
  }
}

void TShaman::Show(const char* image, int32_t frames) {
  SetImageName(image);
  FrameCount = frames;
  if (PatternIndex >= frames) SetPatternIndex(0);
}

// DoMove re-applies the current state on every active step, so the cases for 5 and 7 compare the
// picture name first. Without that test the attack would return to frame 0 each time and never
// reach its throw.
void TShaman::SetAnimation(uint8_t s) {
  FaceStateDirection(s);
  switch (s) {
    case 0: case 1: case 2: case 3:
      Show("shaman_go", 12);
      break;
    case 8: case 9:
      Show("shaman_at2", 12);
      break;
    case 5:
      if (ImageName() != "shaman_at") {
        SetPatternIndex(0);
        Show("shaman_at", 14);
        Fired = 0;
      }
      break;
    case 7:
      if (ImageName() != "shaman_konf2") {
        SetPatternIndex(0);
        Show("shaman_konf2", 15);
      }
      break;
    case 4:
      SetPatternIndex(0);
      Show("shaman_konf", 16);
      break;
    default:
      break;
  }
}

void TShaman::KnockOut() { TEnemy::KnockOut(); }

// With 25 per stomp the points go 100, 75, 50, 25; the fourth finds 25 - 25 = 0, which is not
// above zero, and knocks the boss out.
void TShaman::TakeDamage(int32_t damage) {
  if (HitPoints - damage > 0) {
    HitPoints -= damage;
    SetState(7);
  } else {
    HitPoints = 0;
    KnockOut();
  }
}

void TShaman::TouchHero(float) {
  TActor* hero = Form1->HeroAlive ? Form1->Hero.Get() : nullptr;
  if (!hero || hero->Hurt || hero->Dying) return;
  const double dx = static_cast<double>(hero->X) - X, dy = static_cast<double>(hero->Y) - Y;
  if (!(std::sqrt(dx * dx + dy * dy) < 500)) return;
  const TQuad& q = hero->Quad;
  if (!QuadsOverlap(q, HitQuad)) return;
  if (Stunned || Dying) return;
  // Only the pause after an attack leaves the boss open to a stomp.
  const double top = HitQuad.Y1;
  // Y grows downwards. With the boss's top at 300, a hero with level feet at 310 counts as landing
  // on it, while feet at 325 are too deep and the touch hurts him instead.
  const bool fromAbove = top - 5 <= q.Y3 || top - 5 <= q.Y4;
  const bool shallow = top + 20 > (static_cast<double>(q.Y3) + q.Y4) / 2;
  if (hero->VY > 0 && fromAbove && shallow && !hero->Climbing && ImageName() == "shaman_at2") {
    TakeDamage(25);
    hero->VY = -4000.0 / 3;
    return;
  }
  if (!hero->Blinking) {
    hero->Hit(RoundHalfEven(Form1->ContactDamage));
    Form1->PlaySound("playerhit");
  }
}
