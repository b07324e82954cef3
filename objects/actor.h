#pragma once
// The hero. Minimal for now: the hero's own issue fills in his fields and operations; until
// then the level creates no hero (the factory forwards CreateActor to the default one).
#include "engine/animated_sprite.h"

class TActor : public TPlayerSprite {
 public:
  using TPlayerSprite::TPlayerSprite;
};
