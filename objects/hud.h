#pragma once
// Heads-up display sprites. Minimal version until the heads-up issue: the bar holds its values
// and draws as a plain sprite; it does not yet follow the hero's health or energy.
#include <cstdint>

#include "engine/sprite_engine.h"

class TBar : public TSprite {
 public:
  // Kind 0 hero health, 1 bonus energy, 2 boss health.
  TBar(TSpriteEngine* engine, int32_t kind, double x, double y);
  int32_t Kind = 0;
  double MaxValue = 100;
  double Value = 0;
  double BaseX = 0;
  double RunDown = 0.5;
};
