// Projectiles: flight, homing, hit boxes, hits on enemies, tiles and the hero.
#include "objects/bullets.h"

#include <cmath>

#include "engine/particle_manager.h"
#include "levels/geometry.h"
#include "objects/enemy.h"
#include "objects/game_classes.h"
#include "platform/numbers.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// Flies projectiles and settles what they hit. The world position is the one that is advanced;
// Place derives the screen position from it and the camera. A frame runs in a fixed order: move,
// rebuild the hit quad, test for hits, then drop shots that left the screen. The test is virtual,
// so the hero's shots look for enemies and tiles and enemy shots for the hero and tiles, while the
// base class shares flight, trail and removal. Hits go out as calls on the enemy or the hero,
// followed by the shot's own Kill.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

const char* KindTrail(int32_t kind) {
  switch (kind) {
    case 0: case 10: case 11: return "fireball.pss";
    case 3: return "blueball.pss";
    case 12: return "shaman_fire.pss";
    default: return nullptr;
  }
}

// Measured between the sprites' X and Y, not their edges. The callers use it as a cheap first
// test, so something whose origin is 200 or more away is not hit, whatever its size.
double Distance(const TSprite& a, const TSprite& b) {
  const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
  return std::sqrt(dx * dx + dy * dy);
}

// Tiles whose second quad is the one that stops projectiles.
bool StopsOnSecondQuad(int32_t kind) { return (kind >= 7 && kind <= 10) || (kind >= 16 && kind <= 19); }

}  // namespace

const char* TBullet::KindImage(int32_t kind) {
  static const char* const kImages[14] = {
      "p_bullet",        "wallgun1_bullet", "stationargun1_bullet", "p_bullet2",        "bow_bullet",
      "ballista_bullet", "topor1_bullet",   "arbalet_bullet",       "topor2_bullet",    "strelomet_arrow",
      "katapulta_bullet", "stationargun2_bullet", "p_bullet2",      "ballista_arrow"};
  return kind >= 0 && kind < 14 ? kImages[kind] : "";
}

TBullet::TBullet(TSpriteEngine* engine, int32_t kind, double x, double y, double z, double heading, double speed,
                 bool rotateWithVelocity, double gravity)
    : TSprite(engine) {
  X = static_cast<float>(x);
  Y = static_cast<float>(y);
  // The inverse of Place: the world position is the master copy, so a moving camera does not drag
  // the shot along.
  WorldX = x - Form1->CameraX;
  WorldY = y - Form1->CameraY;
  SetZ(RoundHalfEven(z));
  Kind = kind;
  SetImageName(KindImage(kind));
  // The size comes from the image set just above and feeds both the trail's start and the corner
  // angles.
  const double pw = PatternWidth(), ph = PatternHeight();
  if (const char* trail = KindTrail(kind); trail && ParticleManager) {
    Trail = ParticleManager->SpawnTagged(trail, static_cast<float>(WorldX + pw / 2), static_cast<float>(WorldY + ph / 2),
                                         TagDontPaint);
    HasTrail = Trail ? 1 : 0;
  }
  SetName("bullet");
  CollideMode = 1;
  CanCollide = 0;
  Heading = heading;
  // The speed is stored doubled and counted per 1/75 s: the hero's 4 becomes 8, or 600 px/s.
  Speed = speed * 2;
  VX = std::cos(heading * kDeg) * Speed;
  // Y grows downward, so heading 0 flies right, 90 down and 180 left.
  VY = std::sin(heading * kDeg) * Speed;
  RotateWithVelocity = rotateWithVelocity ? 1 : 0;
  Gravity = gravity;
  SetDrawMode(1);
  const double t = std::atan((ph / 2) / (pw / 2));
  // Angles from the centre to the corners, in the order bottom left, top left, top right, bottom
  // right; t is 45 degrees for a square picture.
  CornerAngles = {kPi - t, t - kPi, -t, t};
}

void TBullet::UpdateHitQuad() {
  const double pw = PatternWidth(), ph = PatternHeight();
  // Half the diagonal, the distance of each corner from the centre. A picture of 40 by 30 gives
  // 25, and at angle 0 the quad reaches 20 pixels to either side of X and 15 above and below Y.
  const double r = std::sqrt((ph / 2) * (ph / 2) + (pw / 2) * (pw / 2));
  float c[8];
  for (int k = 0; k < 4; ++k) {
    const double a = static_cast<double>(Angle) + CornerAngles[static_cast<size_t>(k)];
    c[2 * k] = static_cast<float>(X + r * std::cos(a));
    c[2 * k + 1] = static_cast<float>(Y + r * std::sin(a));
  }
  HitQuad = TQuad{c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]};
}

void TBullet::Fly(double t) {
  WorldX += VX * t;
  // Uses the speed from before this step, so VY may change only afterwards. With VY -8, gravity
  // 0.5 and t 2 the shot moves by -16 + 1 = -15, and VY becomes -7. The path thus does not depend
  // on how the time is cut into frames.
  WorldY += VY * t + Gravity * t * t / 2;
  VY += Gravity * t;
  Place();
}

void TBullet::Place() {
  X = static_cast<float>(WorldX + Form1->CameraX);
  Y = static_cast<float>(WorldY + Form1->CameraY);
  if (TXParticleSystem* trail = Trail.Get())
    trail->MoveTo(static_cast<float>(WorldX), static_cast<float>(WorldY), false);
  if (RotateWithVelocity) {
    // A projectile standing still has no direction: it keeps its angle.
    const double a = VectorAngle(VX, VY);
    if (!std::isnan(a)) Angle = static_cast<float>(a);
  }
}

void TBullet::KillOutsideScreen() {
  // Leaves a margin of 50 pixels around the 800 by 600 screen, so a shot is not removed while part
  // of it may still show.
  if (X > 850 || X < -50 || Y > 650 || Y < -50) Kill();
}

void TBullet::DoMove(float dt) {
  const double t = dt * 75.0;
  // Chosen anew each frame: the index refers to the sprite list as it is now, and the list can
  // change between frames.
  TargetIndex = -1;
  if (Homing) {
    const std::vector<TSprite*>& sprites = Engine()->Sprites();
    for (size_t i = 0; i < sprites.size(); ++i) {
      auto* e = dynamic_cast<TEnemy*>(sprites[i]);
      // Homing considers only enemies that are on or near the screen and not dying. Distances are
      // taken to a point 60 pixels right of and below the enemy's origin.
      if (!e || e->Dying || !(e->X >= -50 && e->X < 800 && e->Y > -50 && e->Y < 600)) continue;
      const double dx = static_cast<double>(X) - (e->X + 60.0), dy = static_cast<double>(Y) - (e->Y + 60.0);
      const double d = std::sqrt(dx * dx + dy * dy);
      if (TargetIndex < 0 || d < TargetDistance) {
        TargetIndex = static_cast<int32_t>(i);
        TargetDistance = d;
      }
    }
  }
  if (TargetIndex >= 0) {
    const TSprite* e = Engine()->SpriteAt(TargetIndex);
    const double d = TargetDistance;
    // Unit vector from the target to the shot, subtracted below to close in. For offsets 30 and 40
    // the distance is 50 and the vector (0.6, 0.8); a speed of 8 then moves it by -4.8 and -6.4.
    // At distance 0 it stays put instead of dividing by zero.
    const double ux = d == 0 ? 0 : (static_cast<double>(X) - (e->X + 60.0)) / d;
    const double uy = d == 0 ? 0 : (static_cast<double>(Y) - (e->Y + 60.0)) / d;
    WorldX -= Speed * t * ux;
    WorldY -= Speed * t * uy;
    Place();
  } else {
    // Homing does not touch VX and VY, so a shot without a target flies on in its original
    // heading.
    Fly(t);
  }
  UpdateHitQuad();
  CheckHits();
  KillOutsideScreen();
}

void TBullet::CheckHits() {
  const std::vector<TSprite*>& sprites = Engine()->Sprites();
  // Counts by index and reads the size again each turn, which still works if handling a hit adds a
  // sprite, where an iterator could become invalid.
  for (size_t i = 0; i < sprites.size(); ++i) {
    TSprite* s = sprites[i];
    if (auto* e = dynamic_cast<TEnemy*>(s)) {
      if (Distance(*this, *e) < 200 && QuadsOverlap(e->HitQuad, HitQuad)) {
        e->KnockOut();
        Kill();
      }
    } else if (auto* tile = dynamic_cast<TTile*>(s)) {
      if (Distance(*this, *tile) < 200 && tile->Kind != 0 && QuadsOverlap(HitQuad, tile->MainQuad)) Kill();
    }
  }
}

// A shot that hits several things in one scan is killed by each, and each hit shows its crush.
void TBullet::Kill() {
  if (TXParticleSystem* trail = Trail.Get()) trail->Stop(true);
  // The crush effect is attached to the hero, so without a live hero none is shown.
  TActor* hero = Form1->HeroAlive ? Form1->Hero.Get() : nullptr;
  const char* crush = Kind == 3 ? "blue_crush.pss" : (Kind == 0 ? "red_crush.pss" : nullptr);
  if (crush && hero) {
    const double pw = PatternWidth(), ph = PatternHeight();
    hero->AttachParticles(crush, static_cast<float>(WorldX + pw / 2), static_cast<float>(WorldY + ph / 2));
  }
  TSprite::Kill();
}

void TBullet::DoDraw() {
  TSprite::DoDraw();
  TAsphyreCanvas* canvas = Engine()->Canvas;
  if (TXParticleSystem* trail = Trail.Get(); trail && canvas)
    trail->Draw(*canvas, Trunc(Form1->CameraX), Trunc(Form1->CameraY));
}

// ---------------------------------------------------------------------------------------------
// The hero's shots

TPlayerBullet::TPlayerBullet(TSpriteEngine* engine, int32_t kind, double x, double y, double z, double heading,
                             double speed)
    : TBullet(engine, kind, x, y, z, heading, speed, false, 0) {
  Homing = kind == 3 ? 1 : 0;
}

void TPlayerBullet::CheckHits() {
  const std::vector<TSprite*>& sprites = Engine()->Sprites();
  for (size_t i = 0; i < sprites.size(); ++i) {
    TSprite* s = sprites[i];
    if (auto* e = dynamic_cast<TEnemy*>(s)) {
      // Dying enemies are not spared.
      if (Distance(*this, *e) < 200 && QuadsOverlap(e->HitQuad, HitQuad)) {
        // A kind 0 shot puts the enemy into state 7, a kind 3 shot knocks it out; either way the
        // shot itself is used up.
        if (Kind == 0)
          e->SetState(7);
        else if (Kind == 3)
          e->KnockOut();
        Kill();
      }
    } else if (auto* tile = dynamic_cast<TTile*>(s)) {
      if (Distance(*this, *tile) >= 200) continue;
      const int32_t k = tile->Kind;
      if (k == 0 || k == 1000) continue;
      // Kinds from 1000 up repeat the low ranges: tile 1008 is tested by its second quad like tile
      // 8, while 1005 uses the main one. Kinds 0 and 1000 let the shot through.
      const bool second = StopsOnSecondQuad(k) || (k >= 1007 && k <= 1010) || (k >= 1016 && k <= 1019);
      if (QuadsOverlap(HitQuad, second ? tile->SecondQuad : tile->MainQuad)) Kill();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Enemy shots

TEnemyBullet::TEnemyBullet(TSpriteEngine* engine, int32_t kind, double x, double y, double z, double heading,
                           double speed, double gravity, bool rotateWithVelocity)
    : TBullet(engine, kind, x, y, z, heading, speed, rotateWithVelocity, gravity) {}

void TEnemyBullet::DoMove(float dt) {
  const double t = dt * 75.0;
  Fly(t);
  switch (Kind) {
    case 2: Angle = static_cast<float>(Angle + 7 * kDeg * t); break;
    // A half turn on top of the flight angle. With RotateWithVelocity set, Place has just written
    // that angle afresh, so the turns do not add up.
    case 4: case 9: Angle = static_cast<float>(Angle + kPi); break;
    case 6: case 8: case 10: case 11:
      // 16 degrees per 1/75 s, or 1200 a second, turning the other way for a mirrored shot.
      Angle = static_cast<float>(Angle + (MirrorX ? -16 : 16) * kDeg * t);
      break;
    default: break;
  }
  // Has to follow the spin, since the corners are computed from Angle.
  UpdateHitQuad();
  CheckHits();
  KillOutsideScreen();
}

void TEnemyBullet::DoDraw() {
  if (!Dead()) TBullet::DoDraw();
}

void TEnemyBullet::CheckHits() {
  TActor* hero = Form1->HeroAlive ? Form1->Hero.Get() : nullptr;
  // While the hero is hurt or blinking, the shot passes through him and flies on.
  if (hero && Distance(*this, *hero) < 200 && QuadsOverlap(hero->Quad, HitQuad) && !hero->Hurt && !hero->Blinking) {
    hero->Hit(RoundHalfEven(Form1->WeaponDamage));
    Kill();
  }
  const std::vector<TSprite*>& sprites = Engine()->Sprites();
  for (size_t i = 0; i < sprites.size(); ++i) {
    auto* tile = dynamic_cast<TTile*>(sprites[i]);
    if (!tile || Distance(*this, *tile) >= 200) continue;
    const int32_t k = tile->Kind;
    // Kind 12 also passes through tiles 3041 to 3043, which stop other enemy shots.
    if (k == 0 || (Kind == 12 && k >= 3041 && k <= 3043)) continue;
    if (QuadsOverlap(HitQuad, StopsOnSecondQuad(k) ? tile->SecondQuad : tile->MainQuad)) Kill();
  }
}
