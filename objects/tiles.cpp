// Tiles: placement, collision quads, the attached decoration, animations and particle effects.
#include <cmath>

#include "objects/game_classes.h"

bool SpriteInActiveArea(const TSprite& s) {
  return s.X > -350 && s.X < 1150 && s.Y > -300 && s.Y < 900;
}
