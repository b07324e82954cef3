// Turrets: their parts, the firing cycle, the barrel's sweep and the shots.
#include "objects/turret.h"

#include <cmath>

#include "engine/depth.h"
#include "levels/game_level.h"
#include "objects/bullets.h"
#include "objects/decoration.h"
#include "platform/numbers.h"
#include "shell/form1.h"

namespace {

// Runs stationary turrets from one table row per kind. DoMove follows the camera, advances the
// animation, lets FireOnFrame release a shot at the right picture, then starts a new cycle when
// ShootTimer runs out. Barrel guns have no firing animation and call Fire straight from the timer,
// and their barrel sweeps on an arc around a pivot. Fired links the two halves: Fire sets it, and
// a new cycle clears it.
constexpr double kPi = 3.14159265358979323846;

struct TPartSetup {
  int32_t Kind;
  TPoint2 At, Mirrored;
  int32_t Depth;
};

struct TTurretKind {
  const char* Image;
  bool ReadsMirror;
  TPoint2 Muzzle, MirroredMuzzle;
  // The two barrel guns have 0 because DoMove never starts an animation for them. Their zero
  // headings are unused too: Fire takes the direction from the barrel.
  float CycleFps;  // 0: no firing animation
  int32_t Projectile;
  // Degrees, with -90 pointing up the screen. The mirrored value is -180 minus the plain one, so
  // -150 becomes -30.
  double Heading, MirroredHeading;
  double Speed, Gravity;
  bool Turns;
  const char* Sound;
};

const TTurretKind Kinds[7] = {
    {"wallgun1", true, {46, 6}, {110, 6}, 18, 1, -150, -30, 3, 0.03, true, "gunshot"},
    {"stationargun_1", false, {}, {}, 0, 2, 0, 0, 2, 0.04, false, "shoter1"},
    {"bow", true, {1, 70}, {85, 70}, 18, 4, -180, 0, 9, 0.01, true, "arbalet"},
    {"ballista", true, {164, 13}, {10, 13}, 18, 13, 0, -180, 9, 0.01, true, "arbalet"},
    {"strelomet", true, {3, 16}, {102, 16}, 24, 9, -170, -10, 6, 0.01, true, "arbalet"},
    {"stationargun_2", false, {}, {}, 0, 11, 0, 0, 2, 0.04, false, "shoter2"},
    {"katapulta", true, {108, 24}, {32, 24}, 45, 10, -20, -160, 3, 0.06, false, "shoter3"},
};

}  // namespace

TShooterEnemy::TShooterEnemy(TSpriteEngine* engine, int32_t kind, int32_t mapIndex, double x, double y, double z)
    : TAnimatedSprite(engine) {
  X = static_cast<float>(x + Form1->CameraX);
  Y = static_cast<float>(y + Form1->CameraY);
  SetZ(RoundHalfEven(z));
  SetName("shooterenemy");
  CollideMode = 1;
  CanCollide = 0;
  Kind = kind;
  WorldX = x;
  WorldY = y;
  const TObjectInfo* info = Form1->GameLevel ? Form1->GameLevel->MapLoader.Object(mapIndex) : nullptr;
  // Returning here leaves PartCount at 0, so Kill finds no parts, and DoMove and Fire test the
  // range again before indexing Kinds.
  if (kind < 0 || kind > 6) {
    // No picture, no parts, no shot.
    SetVisible(0);
    return;
  }
  const TTurretKind& k = Kinds[kind];
  SetImageName(k.Image);
  // Kinds that do not read the mirror flag stay unmirrored whatever the map object says.
  const bool mirrored = k.ReadsMirror && info && info->GetInt("DoMirrorX") == 1;
  MirrorX = mirrored ? 1 : 0;
  const TPoint2 muzzle = mirrored ? k.MirroredMuzzle : k.Muzzle;
  MuzzleX = muzzle.x;
  MuzzleY = muzzle.y;

  std::vector<TPartSetup> parts;
  const float ph = static_cast<float>(PatternHeight());
  switch (kind) {
    case 0: parts = {{0, {125, 42}, {21, 43}, 1}}; break;
    case 1:
    case 5: {
      const bool second = kind == 5;
      // The order matters: the fifth entry is the barrel, which DoMove and Fire reach as Parts[4],
      // and its offset is the pivot.
      parts = {{second ? 17 : 1, {0, 4}, {0, 4}, 2},
               {2, {45, 30}, {45, 30}, 3},
               {3, {23, 30}, {23, 30}, 3},
               {4, {32, 16}, {32, 16}, 3},
               {second ? 18 : 5, {36, ph - 3}, {36, ph - 3}, 2}};
      break;
    }
    case 2:
      parts = {{7, {138, 55}, {6, 55}, 1},
               {8, {140, 68}, {8, 68}, 1},
               {9, {123, 81}, {21, 81}, 1},
               {7, {135, 85}, {11, 85}, 1}};
      break;
    default: break;
  }
  for (const TPartSetup& p : parts) {
    const size_t i = static_cast<size_t>(PartCount++);
    PartOffsets[i] = mirrored ? p.Mirrored : p.At;
    // The barrel guns' parts all start at the first offset and take their own from the first
    // move on.
    const TPoint2 at = IsBarrelGun() ? PartOffsets[0] : PartOffsets[i];
    Parts[i] = new TMehanizmPart(engine, p.Kind, static_cast<double>(X) + at.x, static_cast<double>(Y) + at.y,
                                 DepthAbove(Z(), p.Depth));
  }
  if (IsBarrelGun()) {
    // Radii of the ellipse the barrel travels on: a 90 x 60 picture gives 30 across and 40 down.
    // The sweep starts at -90 degrees, straight up.
    BarrelRadius = {static_cast<float>(PatternWidth() / 3.0), static_cast<float>(PatternHeight() * 6 / 9.0)};
    BarrelAngle = -kPi / 2;
    SweepDirection = 1;
  }
  for (int32_t i = 0; i < PartCount; ++i)
    if (TMehanizmPart* p = Parts[static_cast<size_t>(i)].Get()) p->MirrorX = MirrorX;
  // In seconds, and shorter with a larger difficulty factor: a map value of 120 at factor 1.5
  // gives 120 / 40 / 1.5 = 2 s. With no map object the period is 0, and a new cycle starts on
  // nearly every move.
  ShootPeriod = (info ? info->GetReal("ShootPeriod") : 0.0) / 40 / Form1->DifficultyFactor;
  ShootTimer = ShootPeriod;
  Fired = 0;
}

void TShooterEnemy::Kill() {
  for (int32_t i = 0; i < PartCount; ++i)
    if (TMehanizmPart* p = Parts[static_cast<size_t>(i)].Get()) p->Kill();
  TSprite::Kill();
}

void TShooterEnemy::DoDraw() { TAnimatedSprite::DoDraw(); }

void TShooterEnemy::DoMove(float dt) {
  X = static_cast<float>(WorldX + Form1->CameraX);
  Y = static_cast<float>(WorldY + Form1->CameraY);
  if (Kind < 0 || Kind > 6) return;
  const TTurretKind& k = Kinds[Kind];
  TAnimatedSprite::DoMove(dt);
  // Runs after the base move so that it sees the picture and DoAnimate of this frame.
  FireOnFrame();
  if (ShootTimer < 0) {
    if (IsBarrelGun()) {
      Fire();
    } else {
      SetPatternIndex(0);
      AnimPos = 0;
      SetAnim(k.Image, 0, PatternCount(), k.CycleFps, false, MirrorX != 0, true, 0);
    }
    // Allows one shot for the animation just started. A barrel gun has already fired above, and
    // FireOnFrame has no case for it, so clearing the flag brings no second shot.
    Fired = 0;
    ShootTimer = ShootPeriod;
  }
  ShootTimer -= dt;
  for (int32_t i = 0; i < PartCount; ++i) {
    TMehanizmPart* p = Parts[static_cast<size_t>(i)].Get();
    if (!p) continue;
    const TPoint2& o = PartOffsets[static_cast<size_t>(i)];
    p->SetX(static_cast<float>(static_cast<double>(X) + o.x));
    p->SetY(static_cast<float>(static_cast<double>(Y) + o.y));
  }
  if (IsBarrelGun()) {
    const TPoint2& o = PartOffsets[4];
    Pivot = {static_cast<float>(static_cast<double>(X) + o.x), static_cast<float>(static_cast<double>(Y) + o.y)};
    if (TMehanizmPart* barrel = Parts[4].Get()) {
      barrel->SetX(static_cast<float>(Pivot.x + std::cos(BarrelAngle) * BarrelRadius.x));
      barrel->SetY(static_cast<float>(Pivot.y + std::sin(BarrelAngle) * BarrelRadius.y));
      // The quarter turn makes sprite angle 0 match a barrel pointing up, that is BarrelAngle at
      // -90 degrees.
      barrel->Angle = static_cast<float>(BarrelAngle + kPi / 2);
    }
    // Two degrees per call, not scaled by dt. A step that would leave the range between -160 and
    // -30 is dropped and only the direction flips, so the barrel rests for one move at each end.
    const double next = BarrelAngle + 2 * kPi / 180 * SweepDirection;
    const double degrees = next * 180 / kPi;
    if (degrees > -160 && degrees < -30)
      BarrelAngle = next;
    else
      SweepDirection = -SweepDirection;
  }
}

void TShooterEnemy::FireOnFrame() {
  switch (Kind) {
    case 0:
      // The shot leaves during the animation, from picture 4 on; Fired stops the later pictures
      // from firing again.
      if (PatternIndex > 3 && !Fired) {
        Fire();
        new TSmoke(Engine(), 0, static_cast<double>(X) + MuzzleX, static_cast<double>(Y) + MuzzleY,
                   DepthAbove(Z(), 1), 0, MirrorX != 0);
      }
      if (!DoAnimate) SetPatternIndex(0);
      break;
    case 2:
    case 3:
      // The bow and ballista shoot when the animation has ended, not at a picture within it.
      if (!Fired && !DoAnimate) {
        SetPatternIndex(0);
        DoAnimate = 0;
        Fire();
      }
      break;
    case 4:
      if (!Fired && !DoAnimate) {
        Fire();
        SetPatternIndex(0);
        DoAnimate = 0;
      }
      break;
    case 6:
      if (PatternIndex > 4 && !Fired) Fire();
      // Covers an animation that ended before a picture past 4 was seen. After a normal shot Fired
      // is set and this is skipped.
      if (!Fired && !DoAnimate) {
        Fire();
        SetPatternIndex(0);
        DoAnimate = 0;
      }
      break;
    default: break;
  }
}

void TShooterEnemy::Fire() {
  if (Kind < 0 || Kind > 6) return;
  Fired = 1;
  const TTurretKind& k = Kinds[Kind];
  // DoMove calls this before it moves the barrel, so position and angle are both those of the
  // previous move and agree with each other.
  if (IsBarrelGun()) {
    TMehanizmPart* barrel = Parts[4].Get();
    if (!barrel) return;
    const double b = barrel->Angle;
    const double w = barrel->PatternWidth() / 2.0, h = barrel->PatternHeight() / 2.0;
    // Half the diagonal of the barrel picture: 12 x 16 gives 10. At angle 0 the shot starts 10
    // above the barrel's position and heads at -90, straight up.
    const double r = std::sqrt(w * w + h * h);
    new TEnemyBullet(Engine(), k.Projectile, barrel->X + std::cos(b - kPi / 2) * r,
                     barrel->Y + std::sin(b - kPi / 2) * r, DepthAbove(Z(), 1), b * 180 / kPi - 90, k.Speed, k.Gravity,
                     k.Turns);
  } else {
    // MuzzleX and MuzzleY were already chosen for the mirrored side in the constructor; only the
    // heading is picked here.
    new TEnemyBullet(Engine(), k.Projectile, static_cast<double>(X) + MuzzleX, static_cast<double>(Y) + MuzzleY,
                     DepthAbove(Z(), 1), MirrorX ? k.MirroredHeading : k.Heading, k.Speed, k.Gravity, k.Turns);
  }
  // Only the sound depends on being on or near the screen; the shot is created wherever the turret
  // stands.
  if (X > -100 && X < 900 && Y > -100 && Y < 700) Form1->PlaySound(k.Sound);
}
