#include "objects/bullets.h"

#include <cmath>
#include <numbers>

#include "platform/numbers.h"
#include "shell/form1.h"

TPlayerBullet::TPlayerBullet(TSpriteEngine* engine, int32_t kind, double x, double y, double z,
                             double heading, double speed)
    : TSprite(engine), Kind(kind), Heading(heading), Speed(speed * 2) {
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  WorldX = x - Form1->CameraX;
  WorldY = y - Form1->CameraY;
  SetZ(RoundHalfEven(z));
  SetImageName(kind == 3 ? "p_bullet2" : "p_bullet");
  SetName("bullet");
  CollideMode = 1;
  CanCollide = 0;
  const double a = heading * std::numbers::pi / 180.0;
  VX = std::cos(a) * Speed;
  VY = std::sin(a) * Speed;
  SetDrawMode(1);
}

void TPlayerBullet::DoMove(float dt) {
  const double t = double(dt) * 75.0;
  WorldX += VX * t;
  WorldY += VY * t;
  SetX(static_cast<float>(WorldX + Form1->CameraX));
  SetY(static_cast<float>(WorldY + Form1->CameraY));
  if (X > 850 || X < -50 || Y > 650 || Y < -50) Kill();
}
