/*
 * Keeps an animated sprite under the mouse pointer and sets up still menu pictures. Each frame the
 * cursor advances its animation, then divides the window position by the device scale and
 * subtracts the hot spot: at scale 2, a pointer at 400 lands on 200.
 */
#include "objects/cursor.h"

#include "platform/device.h"
#include "platform/form.h"

TCursor::TCursor(TSpriteEngine* engine) : TAnimatedSprite(engine) {
  SetName("cursor");
  SetImageName("cursor");
  SetZ(1000);
  CollideMode = 1;
  CanCollide = 0;
  SetAnim("cursor", 0, PatternCount(), 7.0f, true, false, true, 0);
  FollowPointer();
}

void TCursor::FollowPointer() {
  const TCursorPos p = GetCursorPos();
  // A zero scale counts as 1, which avoids dividing by zero.
  const double sx = DeviceScaleX != 0 ? DeviceScaleX : 1.0;
  const double sy = DeviceScaleY != 0 ? DeviceScaleY : 1.0;
  SetX(static_cast<float>(p.X / sx - HotSpotX));
  SetY(static_cast<float>(p.Y / sy - HotSpotY));
}

void TCursor::DoMove(float dt) {
  TAnimatedSprite::DoMove(dt);
  FollowPointer();
}

TMenuSprite::TMenuSprite(TSpriteEngine* engine, const std::string& imageName, double x, double y)
    : TSprite(engine) {
  SetName("menusprite");
  SetImageName(imageName);
  SetZ(500);
  SetVisible(1);
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  CollideMode = 1;
  CanCollide = 0;
}
