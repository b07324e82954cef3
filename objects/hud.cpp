#include "objects/hud.h"

TBar::TBar(TSpriteEngine* engine, int32_t kind, double x, double y) : TSprite(engine), Kind(kind), BaseX(x) {
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  SetZ(503);
  SetName("bar");
  CollideMode = 1;
  CanCollide = 0;
}
