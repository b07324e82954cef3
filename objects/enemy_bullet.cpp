/*
 * Flies a thrown projectile in a straight line: the constructor turns a heading in degrees into a
 * fixed velocity, and DoMove advances the world position, derives the screen position from it and
 * kills the sprite once it leaves the view.
 */
#include "objects/enemy_bullet.h"

#include <cmath>

#include "platform/numbers.h"
#include "shell/form1.h"

namespace {
const char* BulletImage(int32_t kind) {
  switch (kind) {
    case 6: return "topor1_bullet";
    case 7: return "arbalet_bullet";
    case 8: return "topor2_bullet";
    default: return "p_bullet2";
  }
}
}  // namespace

TEnemyBullet::TEnemyBullet(TSpriteEngine* engine, int32_t kind, double x, double y, double z, double heading,
                           double speed, double, bool)
    : TSprite(engine), Kind(kind), Heading(heading), Speed(speed * 2) {
  X = static_cast<float>(x);
  Y = static_cast<float>(y);
  WorldX = x - Form1->CameraX;
  WorldY = y - Form1->CameraY;
  SetZ(RoundHalfEven(z));
  SetImageName(BulletImage(kind));
  SetName("bullet");
  CollideMode = 1;
  const double a = heading * 3.14159265358979323846 / 180;
  VX = std::cos(a) * Speed;
  VY = std::sin(a) * Speed;
  SetDrawMode(1);
}

void TEnemyBullet::DoMove(float dt) {
  // Velocity is in pixels per tick, 75 ticks to the second, so the distance flown does not depend
  // on the frame rate.
  const double t = dt * 75.0;
  WorldX += VX * t;
  WorldY += VY * t;
  X = static_cast<float>(WorldX + Form1->CameraX);
  Y = static_cast<float>(WorldY + Form1->CameraY);
  if (X > 850 || X < -50 || Y > 650 || Y < -50) Kill();
}
