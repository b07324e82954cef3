#pragma once
// A quadrilateral of four corners, each a pair of floats. Boxes are listed top-left,
// top-right, bottom-right, bottom-left; any convex quad whose corners follow each other
// around its edge works with the contact tests.
#include "platform/types.h"

struct TQuad {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;

  // Corner k, 0 to 3 (taken modulo 4).
  TPoint2 Corner(int k) const {
    switch (k & 3) {
      case 0: return {X1, Y1};
      case 1: return {X2, Y2};
      case 2: return {X3, Y3};
      default: return {X4, Y4};
    }
  }
  TPoint4 Points() const { return {TPoint2{X1, Y1}, TPoint2{X2, Y2}, TPoint2{X3, Y3}, TPoint2{X4, Y4}}; }
  bool operator==(const TQuad&) const = default;
};

// The box of w x h with its top-left corner at (x, y).
inline TQuad QuadBox(float x, float y, float w, float h) {
  return TQuad{x, y, x + w, y, x + w, y + h, x, y + h};
}
