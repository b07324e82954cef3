// Enemies: creation from the map, patrolling, waiting, charging and throwing, animation and the
// knock-out. The hit box, the terrain pass and the contact with the hero: enemy_contact.cpp.
#include "objects/enemy.h"

#include <cmath>

#include "engine/depth.h"
#include "levels/game_level.h"
#include "objects/bullets.h"
#include "objects/game_classes.h"
#include "objects/waypoints.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "shell/form1.h"

namespace {

bool IsOneOf(int32_t code, std::initializer_list<int32_t> codes) {
  for (int32_t c : codes)
    if (c == code) return true;
  return false;
}

// The codes whose waypoint waits are all 0.
bool NeverWaits(int32_t code) {
  return code == 601 || (code >= 605 && code <= 609) || (code >= 614 && code <= 616) || code == 618 ||
         (code >= 623 && code <= 627);
}

// Scales both the walking and the charging speed by 0.7 in ReadMapObject.
bool IsSlow(int32_t code) { return IsOneOf(code, {606, 607, 615, 616}); }

// The code settles the behaviour for most creatures; the map's own "AI" value counts only for 611,
// 613 and 628 to 630, and any code not listed just patrols.
int32_t FixedAIMode(int32_t code, int32_t fromMap) {
  switch (code) {
    case 603: case 612: case 619: case 620: return 2;
    case 604: case 607: case 616: case 617: case 618: case 622: return 1;
    case 627: return 3;
    case 611: case 613: case 628: case 629: case 630: return fromMap;
    default: return 0;
  }
}

}  // namespace

// SetAnimation appends "_go", "_at", "_stand" or "_konf" to this prefix to get a picture name, so
// a new code needs pictures for the states it can enter.
std::string TEnemy::Family(int32_t code) {
  switch (code) {
    case 601: return "ork1";
    case 602: return "ork2";
    case 603: return "ork3";
    case 604: return "ork4";
    case 605: return "butterfly";
    case 606: return "snake";
    case 607: return "snake2";
    case 608: return "butterfly2";
    case 609: return "komar";
    case 610: return "ork5";
    case 612: return "ork7";
    case 614: return "komar2";
    case 615: return "ulitka1";
    case 616: return "ulitka2";
    case 617: return "ork6";
    case 618: return "ork8";
    case 619: return "ork9";
    case 620: return "ork10";
    case 621: return "ork11";
    case 622: return "ork12";
    case 623: return "ezh";
    case 624: return "krisa";
    case 625: return "voron";
    case 626: return "mish";
    default: return "";
  }
}

// Virtual calls made while this constructor runs reach TEnemy's own SetState and SetAnimation,
// which is why derived classes take the deferred constructor below and call StartEnemy themselves.
TEnemy::TEnemy(TSpriteEngine* engine, int32_t mapIndex) : TAnimatedSprite(engine) {
  ReadMapObject(mapIndex);
  StartEnemy();
}

TEnemy::TEnemy(TSpriteEngine* engine, int32_t mapIndex, TDeferStart) : TAnimatedSprite(engine) {
  ReadMapObject(mapIndex);
}

void TEnemy::ReadMapObject(int32_t mapIndex) {
  const TObjectInfo* info = Form1 && Form1->GameLevel ? Form1->GameLevel->MapLoader.Object(mapIndex) : nullptr;
  if (!info) throw EAssertionFailed("enemy: no map object " + std::to_string(mapIndex), "enemy");
  const double cx = Form1->CameraX, cy = Form1->CameraY;
  // X and Y are screen coordinates, the world place plus the camera; WorldX and WorldY keep the
  // place that survives camera movement.
  X = static_cast<float>(info->X + cx);
  Y = static_cast<float>(info->Y + cy);
  WorldX = static_cast<float>(X - cx);
  WorldY = static_cast<float>(Y - cy);
  SetZ(RoundHalfEven(info->Z));
  SetName("enemy");
  CollideMode = 1;
  CanCollide = 0;

  Charging = 0;
  Code = info->Kind;
  AIMode = FixedAIMode(Code, info->GetInt("AI"));
  Kickable = 1;
  if (Code == 627) {
    MuzzleX = 345;
    MuzzleY = 152;
  }

  PatrolDirection = info->GetInt("Direction");
  // The square root, about 5.5 pixels, is the tolerance for reaching a waypoint.
  ReachSquared = 30;

  // The waits are zeroed in this enemy's own list, not in the map object.
  Waypoints = info->CheckPoints;
  if (NeverWaits(Code))
    for (TCheckPoint& p : Waypoints)
      if (!p.Values.empty()) p.Values[0] = 0;
  // With four waypoints a forward patrol starts at index 0, while direction 0 or below starts at
  // index 3. An empty list gives 0, and Think then leaves the index unused.
  WaypointIndex = PatrolDirection > 0 || Waypoints.empty() ? 0 : static_cast<int32_t>(Waypoints.size()) - 1;

  VerticalState = 2;
  Gravity = 4200;
  MaxFall = 600;
  // This is above MaxFall, so the first drop keeps a steady 2000 px/s instead of accelerating.
  VY = 2000;
  LandingVY = 200;
  Stunned = 0;
  Waiting = 0;

  // Difficulty multiplies speeds and divides periods, so it must not be zero. A map Speed of 1 at
  // factor 1 gives 256 px/s, or 179.2 for a slow code; a ShootPeriod of 150 at factor 1.5 becomes
  // 100 ticks.
  const double factor = Form1->DifficultyFactor;
  const double slow = IsSlow(Code) ? 0.7 : 1.0;
  Speed = static_cast<float>(info->GetReal("Speed") * 320 * 0.8 * factor * slow);
  SuperSpeed = static_cast<float>(info->GetReal("SuperSpeed") * 320 * factor * slow);
  CurrentSpeed = Speed;
  ShootPeriod = RoundHalfEven(info->GetReal("ShootPeriod") / factor);
  AimPeriod = RoundHalfEven(info->GetReal("AimPeriod") / factor);
  ShootTimer = ShootPeriod;
  AimTimer = AimPeriod;

  Flying = info->GetInt("Flying") != 0 ? 1 : 0;
  Dying = 0;
  DyingSpeedX = 0;
}

void TEnemy::StartEnemy() {
  // Direction 0 starts facing left and 1 facing right; other values keep the default state 0, for
  // which the SetAnimation call below still loads a picture.
  if (PatrolDirection == 0)
    SetState(1);
  else if (PatrolDirection == 1)
    SetState(0);
  SetAnimation(State);
  // The muzzle points measured from the width of the first picture, the family's "_go".
  const float pw = Family(Code).empty() ? 0.0f : static_cast<float>(PatternWidth());
  switch (Code) {
    case 603: MuzzleX = pw + 100; MuzzleY = 68; break;
    case 612: MuzzleX = pw + 140; MuzzleY = 83; break;
    case 619: MuzzleX = pw + 70; MuzzleY = 55; break;
    case 620: MuzzleX = pw + 145; MuzzleY = 86; break;
    default: break;
  }
}

double TEnemy::ReachRadius() const { return std::sqrt(ReachSquared); }

// ---------------------------------------------------------------------------------------------
// Movement step

void TEnemy::DoMove(float dt) {
  // Walking and flying steps gather in StepX and StepY and reach X and Y only at the end, after
  // the terrain and hero passes. Falling is different: it changes Y at once, before those passes.
  const double cx = Form1->CameraX, cy = Form1->CameraY;
  BeginStep(cx, cy);

  // From VY -502 with dt 0.01, Y rises by about 4.8 pixels and VY becomes about -460. A speed
  // whose magnitude is at or above MaxFall is never changed here, not even an upward one.
  auto fall = [&] {
    Y = static_cast<float>(Y + VY * dt + Gravity * dt * dt / 2);
    if (std::fabs(VY) < MaxFall) VY = VY + Gravity * dt;
  };
  // The 800 x 600 screen with a margin of 175 pixels at the sides and 150 above and below; outside
  // it an enemy does not fall.
  const bool inFallBox = X >= -175 && X <= 975 && Y >= -150 && Y <= 750;
  const bool airborne = VerticalState == 1 || VerticalState == 2;
  if (!Stunned && !Dying) {
    Think();
    UpdateAction(dt);
    // Read after Think, which may have just switched CurrentSpeed between Speed and SuperSpeed.
    const double step = static_cast<double>(CurrentSpeed) * dt;
    if (Flying) {
      if (HorizontalMove == 0)
        StepX += step;
      else if (HorizontalMove == 1)
        StepX -= step;
      else
        StepX = 0;
      if (VerticalMove == 0)
        StepY -= step;
      else if (VerticalMove == 1)
        StepY += step;
      else
        StepY = 0;
    } else {
      // MoveLeft adds its argument just as MoveRight does, so the sign has to be given here.
      if (State == 3)
        MoveLeft(-step);
      else if (State == 2)
        MoveRight(step);
      if (inFallBox && airborne) fall();
    }
  } else {
    // A flyer starts with VerticalState 2 and skips CheckTerrain, so once knocked out it drops
    // through this branch like a walker in the air.
    UpdateAction(dt);
    if (inFallBox && airborne) {
      X = static_cast<float>(X + DyingSpeedX * dt);
      fall();
    }
  }

  TAnimatedSprite::DoMove(dt);
  if (!Flying) CheckTerrain(dt);
  if (!Stunned && !Dying) {
    TouchHero(dt);
    // Applied again each step so that the picture follows a change of Charging made in Think after
    // the direction was chosen.
    SetState(State);
  }

  X = static_cast<float>(X + StepX);
  Y = static_cast<float>(Y + StepY);
  WorldX = static_cast<float>(X - cx);
  WorldY = static_cast<float>(Y - cy);
}

void TEnemy::DoDraw() { TAnimatedSprite::DoDraw(); }

void TEnemy::Kill() { TSprite::Kill(); }

void TEnemy::Recover() {}

// ---------------------------------------------------------------------------------------------
// Thinking

void TEnemy::CountDownWait() { CountDownWaypointWait(WaitTimer, Waiting, FrameTime); }

void TEnemy::NextWaypoint() {
  if (!Waypoints.empty()) WaypointIndex = NextWaypointIndex(WaypointIndex, PatrolDirection, Waypoints.size());
}

// Needs at least one waypoint. The wait is read from the waypoint just reached, before the index
// moves on to the next; a wait of 0 lets the patrol continue without a stop.
void TEnemy::ArriveAtWaypoint() {
  WaitTimer = WaypointWait(Waypoints[static_cast<size_t>(WaypointIndex)]);
  if (WaitTimer > 0) {
    Waiting = 1;
    if (State == 1 || State == 3)
      SetState(9);
    else if (State == 0 || State == 2)
      SetState(8);
    else  // an attack begun this frame: wait facing the same way
      SetState(MirrorX ? 9 : 8);
  }
  NextWaypoint();
}

// Within R of the target the state stays as it is, which keeps the enemy from flipping back and
// forth on the spot: with R about 5.5, a dx of 3 changes nothing.
void TEnemy::ChooseDirection(double dx, double R) {
  if (dx > R)
    SetState(2);
  else if (dx < -R)
    SetState(3);
}

void TEnemy::Think() {
  // Without waypoints there is nowhere to go: the enemy keeps its state.
  if (Waypoints.empty()) return;
  const double R = ReachRadius();
  auto target = [&](double& dx, double& dy) {
    const TCheckPoint& p = Waypoints[static_cast<size_t>(WaypointIndex)];
    // Waypoints are in world coordinates and are compared with the picture's top left corner, not
    // its centre.
    dx = (p.X + Form1->CameraX) - X;
    dy = (p.Y + Form1->CameraY) - Y;
  };
  double dx = 0, dy = 0;
  target(dx, dy);

  if (Flying) {
    if (Waiting) {
      HorizontalMove = 2;
      VerticalMove = 2;
      CountDownWait();
      return;
    }
    // A flyer must be near on both axes, while a walker further down is judged by dx alone. The
    // target is measured again so that this step already heads for the next waypoint.
    if (std::fabs(dy) < R && std::fabs(dx) < R) {
      ArriveAtWaypoint();
      target(dx, dy);
    }
    VerticalMove = dy > R ? 1 : (dy < -R ? 0 : 2);
    HorizontalMove = dx > R ? 0 : (dx < -R ? 1 : 2);
    SetState(HorizontalMove == 0 ? 2 : 3);
    return;
  }

  // The waiting states 8 and 9 get no step in DoMove, so a walker stands still until the countdown
  // clears Waiting.
  if (Waiting) {
    CountDownWait();
    return;
  }
  // A running attack must not be overwritten by a walking state. UpdateAction ends it, and both
  // throw timers stand still meanwhile.
  if ((AIMode == 2 || AIMode == 3) && State == 5) return;
  ChooseDirection(dx, R);

  TActor* hero = Form1->HeroAlive ? Form1->Hero.Get() : nullptr;
  if (AIMode == 1 && hero) {
    double cx = 0, cy = 0;
    const bool front = HeroInFront(*hero, cx, cy);
    // The charge needs the hero's centre less than 500 pixels away across and 100 up or down; it
    // ends as soon as one condition fails.
    if (std::fabs(cx) < 500 && std::fabs(cy) < 100 && !hero->Hurt && front) {
      CurrentSpeed = SuperSpeed;
      Charging = 1;
    } else {
      CurrentSpeed = Speed;
      Charging = 0;
    }
  } else if (AIMode == 2) {
    AimThrow(hero, 420, 100);
  } else if (AIMode == 3) {
    AimThrow(hero, 520, 400);
  }

  if (std::fabs(dx) < R) ArriveAtWaypoint();
}

// Fills cx and cy even when the answer is false. The hero must be more than 5 pixels to the faced
// side, and only states 0 to 3 count as facing, so a waiting or attacking enemy gets false.
bool TEnemy::HeroInFront(const TActor& hero, double& cx, double& cy) const {
  cx = (hero.X + hero.PatternWidth() / 2.0) - (X + PatternWidth() / 2.0);
  cy = (hero.Y + hero.PatternHeight() / 2.0) - (Y + PatternHeight() / 2.0);
  return ((State == 0 || State == 2) && cx > 5) || ((State == 1 || State == 3) && cx < -5);
}

// ShootTimer runs down first; only then can AimTimer run, at 75 ticks per second, and leaving the
// zone refills it. Both must fall below 0, so a period of 0, whose timer stays at 0, means no
// throw at all.
void TEnemy::AimThrow(const TActor* hero, double zoneX, double zoneY) {
  if (hero) {
    double cx = 0, cy = 0;
    const bool front = HeroInFront(*hero, cx, cy);
    if (std::fabs(cx) < zoneX && std::fabs(cy) < zoneY && !hero->Hurt && ShootTimer < 0 && front) {
      if (AimTimer < 0) {
        SetState(5);
        ShootTimer = ShootPeriod;
      }
      if (AimTimer > 0) AimTimer -= FrameTime * 75.0;
    } else {
      AimTimer = AimPeriod;
    }
  }
  if (ShootTimer > 0) ShootTimer -= FrameTime * 75.0;
}

// ---------------------------------------------------------------------------------------------
// Actions, states and animation

void TEnemy::UpdateAction(float) {
  // The projectile leaves at a set picture of the attack. The test is "at or past" because a long
  // frame may skip a picture, and Fired keeps it to one shot per attack.
  if (State == 5 && !Fired) {
    if (Code == 603 && PatternIndex >= 8) {
      Fired = 1;
      Fire(0);
      Form1->PlaySound("enemyshot1");
    } else if ((Code == 612 || Code == 620) && PatternIndex >= 6) {
      Fired = 1;
      Fire(1);
    } else if (Code == 619 && PatternIndex >= 8) {
      Fired = 1;
      Fire(2);
      Form1->PlaySound("enemyshot2");
    }
  }
  // The attack animation does not loop; when it has stopped the enemy walks on the way it was
  // facing.
  if (State == 5 && !DoAnimate) SetState(MirrorX ? 3 : 2);
  FadeWhileDying(200.0);
}

void TEnemy::BeginStep(double cameraX, double cameraY) {
  // The camera may have moved since the last step, so the screen position is rebuilt from the
  // world one before anything is measured.
  X = static_cast<float>(WorldX + cameraX);
  Y = static_cast<float>(WorldY + cameraY);
  StepX = 0;
  StepY = 0;
  UpdateHitQuad();
}

// From alpha 255 at 200 per second the fade to 15 takes about 1.2 seconds.
void TEnemy::FadeWhileDying(double perSecond) {
  if (State != 4) return;
  if (DyingAlpha > 15) {
    SetAlpha(RoundHalfEven(DyingAlpha));
    DyingAlpha -= FrameTime * perSecond;
  } else {
    Kill();
  }
}

// Sets State directly, because SetState(4) leads back here.
void TEnemy::StartDying() {
  Stunned = 0;
  Dying = 1;
  DyingAlpha = Alpha;
  State = 4;
  SetAnimation(4);
}

// Other states, such as the attack 5 and dying 4, keep the current facing, which Fire and
// UpdateAction rely on.
void TEnemy::FaceStateDirection(uint8_t s) {
  if (s == 1 || s == 3 || s == 9)
    MirrorX = 1;
  else if (s == 0 || s == 2 || s == 8)
    MirrorX = 0;
}

// State 7 is a request, never stored: KnockOut turns it into state 4.
void TEnemy::SetState(uint8_t s) {
  if (s == 4) {
    StartDying();
  } else if (s == 7) {
    KnockOut();
  } else {
    State = s;
    SetAnimation(s);
  }
}

void TEnemy::KnockOut() {
  SetState(4);
  // About 502 px/s upward, which gravity turns round after some 30 pixels. It has to stay below
  // MaxFall in magnitude, or the enemy would keep rising.
  VY = -2060 / 4.1;
  // Hero shots can outlive the hero: without him the enemy drifts right.
  TActor* hero = Form1->Hero.Get();
  // Thrown away from the hero: to the left when he is further right.
  DyingSpeedX = hero && hero->X > X ? -100 : 100;
}

void TEnemy::SetAnimation(uint8_t s) {
  FaceStateDirection(s);
  const std::string family = Family(Code);
  const bool mirror = MirrorX != 0;
  // PatternCount belongs to the current picture, so the name is set first; counting therefore also
  // switches the picture.
  auto count = [&](const std::string& name) {
    SetImageName(name);
    return PatternCount();
  };
  // A negative frame count means all the patterns of the picture.
  auto play = [&](const std::string& suffix, int32_t frames, float fps, bool looped) {
    const std::string name = family + suffix;
    SetAnim(name, 0, frames < 0 ? count(name) : frames, fps, looped, mirror, true, 0);
  };
  switch (s) {
    case 0:
    case 1: {
      const std::string name = family + "_go";
      SetAnim(name, 0, count(name), 16, true, mirror, false, 0);
      break;
    }
    case 2:
    case 3:
      switch (Code) {
        case 605: case 608: play("_go", 12, 70, true); break;
        case 606: case 607: play("_go", 12, 50, true); break;
        case 609: case 614: play("_go", 12, 34, true); break;
        case 615: case 616: play("_go", 12, 30, true); break;
        case 623: play("_go", -1, 31, true); break;
        case 624: play("_go", -1, 33, true); break;
        case 625: play("_go", -1, 30, true); break;
        case 626: play("_go", -1, 27, true); break;
        default:
          if (Charging)
            play("_at", -1, 33, true);
          else
            play("_go", -1, 25, true);
          break;
      }
      break;
    case 4: {
      AnimPos = 0;
      const char* sound = nullptr;
      switch (Code) {
        case 605: case 608: play("_go", 12, 70, true); break;
        case 606: case 607: play("_go", 12, 50, true); sound = "snake_dead"; break;
        case 609: case 614: play("_go", 12, 30, true); break;
        case 615: case 616: play("_go", 12, 10, true); sound = "ulitka_dead"; break;
        case 623: play("_go", -1, 27, true); sound = "ulitka_dead"; break;
        case 624: play("_go", -1, 27, true); sound = "snake_dead"; break;
        case 625: case 626: play("_go", -1, 27, true); break;
        default:
          play("_konf", -1, Code == 618 ? 16 : 10, false);
          break;
      }
      if (sound)
        Form1->PlaySound(sound);
      else if (!IsOneOf(Code, {605, 608, 609, 614, 625, 626}))
        Form1->PlaySound("orkdead" + std::to_string(Random(5)));
      break;
    }
    case 5: {
      const std::string name = family + "_at";
      // DoMove applies the state every step; without this test the attack would restart at its
      // first picture each time and never reach the one that fires.
      if (ImageName() != name) {
        AnimPos = 0;
        SetPatternIndex(0);
        const float fps = Code == 603 ? 18.0f : (Code == 612 || Code == 619 ? 20.0f : 10.0f);
        SetAnim(name, 0, count(name), fps, false, mirror, true, 0);
        Fired = 0;
      }
      break;
    }
    case 8:
    case 9:
      play("_stand", -1, 12, true);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Throwing

void TEnemy::Fire(int32_t attackKind) {
  TSpriteEngine* engine = Engine();
  const double z = DepthAbove(Z(), 1);
  const double pw = PatternWidth();
  const bool mirrored = MirrorX != 0;
  // MuzzleX is measured from the left edge when facing right and from the right edge when
  // mirrored. With X 300, width 200 and MuzzleX 160 the shot starts at 460 or at 340.
  const double x = mirrored ? X + pw - MuzzleX : X + static_cast<double>(MuzzleX);
  const double y = Y + static_cast<double>(MuzzleY);
  if (attackKind >= 0 && attackKind <= 2) {
    static constexpr int32_t kKinds[3] = {6, 7, 8};
    static constexpr double kSpeeds[3] = {3, 5, 3};
    auto* b = new TEnemyBullet(engine, kKinds[attackKind], x, y, z, mirrored ? -180 : 0, kSpeeds[attackKind], 0,
                               false);
    b->MirrorX = MirrorX;
  } else if (attackKind == 3) {
    // A fan of five shots over the upper half circle. Each left heading is 180 minus the right
    // one, as 180 - 216 = -36, so change both tables together.
    static constexpr double kRight[5] = {216, 252, 286, 322, 360};
    static constexpr double kLeft[5] = {-36, -72, -106, -142, -180};
    for (int i = 0; i < 5; ++i) new TEnemyBullet(engine, 12, x, y, z, mirrored ? kLeft[i] : kRight[i], 3, 0, false);
  }
}
