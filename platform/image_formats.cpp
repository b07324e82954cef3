/*
 * Converts pixels between the packed archive formats and 8-bit channels. The table kLayouts
 * describes each format by shifts and widths, and the general path loads a pixel as an integer,
 * cuts out its channels and widens them. The two 32-bit formats skip this, as their bytes need
 * only copying or reordering.
 */
#include "platform/image_formats.h"

#include <cstring>
#include <utility>

namespace {

// Widens an n-bit channel to 8 bits by repeating its bits, so full scale stays 255.
inline uint8_t Widen(uint32_t v, int bits) {
  // Callers shift but do not mask, so the bits of higher channels are dropped here.
  v &= (1u << bits) - 1;
  uint32_t out = 0;
  int have = 0;
  // Example: the 5-bit value 22 (10110) is repeated to 1011010110, and the top 8 bits give 181. A
  // width of 0 would never end the loop, which is why callers test the widths first.
  while (have < 8) {
    out = (out << bits) | v;
    have += bits;
  }
  return static_cast<uint8_t>(out >> (have - 8));
}
// Keeps the top bits, so it undoes Widen: 181 cut to 5 bits is 22 again.
inline uint32_t Narrow(uint8_t v, int bits) { return static_cast<uint32_t>(v) >> (8 - bits); }

// Channel layout of each format: bit position and width of A, R, G, B (width 0: absent).
struct TLayout {
  int Bytes;
  int AShift, ABits, RShift, RBits, GShift, GBits, BShift, BBits;
};
// Indexed by TPixelFormat, so the rows must stay in the order of that enum.
constexpr TLayout kLayouts[pfCount] = {
    {1, 0, 0, 5, 3, 2, 3, 0, 2},     // R3G3B2
    {2, 0, 0, 11, 5, 5, 6, 0, 5},    // R5G6B5
    {4, 0, 0, 16, 8, 8, 8, 0, 8},    // X8R8G8B8
    {2, 0, 0, 10, 5, 5, 5, 0, 5},    // X1R5G5B5
    {2, 0, 0, 8, 4, 4, 4, 0, 4},     // X4R4G4B4
    {4, 24, 8, 16, 8, 8, 8, 0, 8},   // A8R8G8B8
    {2, 15, 1, 10, 5, 5, 5, 0, 5},   // A1R5G5B5
    {2, 12, 4, 8, 4, 4, 4, 0, 4},    // A4R4G4B4
    {2, 8, 8, 5, 3, 2, 3, 0, 2},     // A8R3G3B2
    {1, 6, 2, 4, 2, 2, 2, 0, 2},     // A2R2G2B2
    {1, 0, 8, 0, 0, 0, 0, 0, 0},     // A8
};

// Builds the value low byte first, whatever the byte order of the machine.
inline uint32_t Load(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

}  // namespace

int PixelFormatBytes(int format) {
  return format >= 0 && format < pfCount ? kLayouts[format].Bytes : 0;
}

bool PixelFormatHasAlpha(int format) {
  return format >= 0 && format < pfCount && kLayouts[format].ABits > 0;
}

void PixelsToRgba(int format, const uint8_t* src, size_t count, uint8_t* rgba) {
  if (format < 0 || format >= pfCount) return;
  const TLayout& l = kLayouts[format];
  if (format == pfA8R8G8B8 || format == pfX8R8G8B8) {  // the common case, stored B G R A
    const bool opaque = format == pfX8R8G8B8;
    for (size_t i = 0; i < count; ++i, src += 4, rgba += 4) {
      rgba[0] = src[2];
      rgba[1] = src[1];
      rgba[2] = src[0];
      rgba[3] = opaque ? 255 : src[3];
    }
    return;
  }
  for (size_t i = 0; i < count; ++i, src += l.Bytes, rgba += 4) {
    // Example in R5G6B5: bytes 00 FC load as 0xFC00, so red 31 becomes 255, green 32 becomes 130
    // and blue stays 0.
    const uint32_t v = Load(src, l.Bytes);
    if (l.RBits) {
      rgba[0] = Widen(v >> l.RShift, l.RBits);
      rgba[1] = Widen(v >> l.GShift, l.GBits);
      rgba[2] = Widen(v >> l.BShift, l.BBits);
    } else {
      rgba[0] = rgba[1] = rgba[2] = 255;
    }
    rgba[3] = l.ABits ? Widen(v >> l.AShift, l.ABits) : 255;
  }
}

void PixelsToBgra(int format, const uint8_t* src, size_t count, uint8_t* bgra) {
  if (format == pfA8R8G8B8) {
    // An empty sheet may have null pointers, which memcpy does not allow even for zero bytes.
    if (count > 0) std::memcpy(bgra, src, count * 4);
    return;
  }
  if (format == pfX8R8G8B8) {
    for (size_t i = 0; i < count; ++i, src += 4, bgra += 4) {
      std::memcpy(bgra, src, 3);
      bgra[3] = 255;
    }
    return;
  }
  PixelsToRgba(format, src, count, bgra);
  for (size_t i = 0; i < count; ++i, bgra += 4) std::swap(bgra[0], bgra[2]);
}

// Bits that belong to no channel are written as 0, and A8 keeps only the alpha. Example: 255, 128,
// 0 in R5G6B5 packs to 0xFC00, stored as 00 FC.
void RgbaToPixels(int format, const uint8_t* rgba, size_t count, uint8_t* dst) {
  if (format < 0 || format >= pfCount) return;
  const TLayout& l = kLayouts[format];
  for (size_t i = 0; i < count; ++i, rgba += 4, dst += l.Bytes) {
    uint32_t v = 0;
    if (l.RBits) {
      v |= Narrow(rgba[0], l.RBits) << l.RShift;
      v |= Narrow(rgba[1], l.GBits) << l.GShift;
      v |= Narrow(rgba[2], l.BBits) << l.BShift;
    }
    if (l.ABits) v |= Narrow(rgba[3], l.ABits) << l.AShift;
    for (int b = 0; b < l.Bytes; ++b) dst[b] = static_cast<uint8_t>(v >> (8 * b));
  }
}
