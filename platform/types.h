#pragma once
// Small value types shared by the drawing and input calls.
#include <array>
#include <cstdint>

// 0xAABBGGRR: red in the low byte, alpha in the top byte.
using TColor32 = uint32_t;

constexpr TColor32 MakeColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return static_cast<TColor32>(r) | (static_cast<TColor32>(g) << 8) | (static_cast<TColor32>(b) << 16) |
         (static_cast<TColor32>(a) << 24);
}
constexpr uint8_t ColorR(TColor32 c) { return c & 0xFF; }
constexpr uint8_t ColorG(TColor32 c) { return (c >> 8) & 0xFF; }
constexpr uint8_t ColorB(TColor32 c) { return (c >> 16) & 0xFF; }
constexpr uint8_t ColorA(TColor32 c) { return (c >> 24) & 0xFF; }

struct TPoint2 {
  float x = 0, y = 0;
};

// Four corners: top-left, top-right, bottom-right, bottom-left for boxes.
using TPoint4 = std::array<TPoint2, 4>;
// Four corner colours in the same order.
using TColor4 = std::array<TColor32, 4>;

inline TColor4 Color4(TColor32 c) { return {c, c, c, c}; }

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

// Blend effect codes of the game.
constexpr uint32_t fxBlend = 0x504;  // source alpha, one minus source alpha, added
constexpr uint32_t fxNone = 1;       // no blending
constexpr uint32_t fxAdd = 0x202;    // additive (found in some data)
