// The hero's contact pass with the level.
#include "objects/actor.h"

// Minimal version until the level collision lands: the hero is in the air every frame and
// falls through the level.
void TActor::ResolveCollisions(float) {
  VerticalState = 2;
  CanClimbDown = true;
  CanClimbUp = true;
  OnStairs = false;
  OnMovingPanel = false;
}
