#pragma once
// The collision shape of each terrain kind: up to two quads at fixed offsets from the edges of
// the tile's picture. Kinds without a shape get no quads.
#include <array>
#include <cstdint>

#include "engine/quad.h"

// A constant, plus the pattern width (or height) when FromSize.
struct TShapeOffset {
  bool FromSize = false;
  int32_t Add = 0;
};
struct TShapeCorner {
  TShapeOffset X, Y;
};
struct TTileShape {
  std::array<TShapeCorner, 4> Main{};
  bool HasSecond = false;
  std::array<TShapeCorner, 4> Second{};
};

// None for a kind that has no quads (decorations, shapes a tileset lacks).
const TTileShape* FindTileShape(int32_t kind);
// The corners placed at the tile's position (x, y) with its pattern size w x h.
TQuad ShapeQuad(const std::array<TShapeCorner, 4>& corners, float x, float y, int32_t w, int32_t h);
