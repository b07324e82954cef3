#pragma once
// The pixel formats of image entries and their conversion to and from RGBA8.
#include <cstddef>
#include <cstdint>

enum TPixelFormat : uint8_t {
  pfR3G3B2 = 0,
  pfR5G6B5 = 1,
  pfX8R8G8B8 = 2,
  pfX1R5G5B5 = 3,
  pfX4R4G4B4 = 4,
  pfA8R8G8B8 = 5,
  pfA1R5G5B5 = 6,
  pfA4R4G4B4 = 7,
  pfA8R3G3B2 = 8,
  pfA2R2G2B2 = 9,
  pfA8 = 10,
  pfCount = 11
};

// Bytes per stored pixel; 0 for an unknown format.
int PixelFormatBytes(int format);
bool PixelFormatHasAlpha(int format);

// Converts count pixels to RGBA8 (R, G, B, A bytes). Formats without alpha come out opaque;
// A8 comes out white with its alpha, so the drawing colour tints it.
void PixelsToRgba(int format, const uint8_t* src, size_t count, uint8_t* rgba);
// The same with the bytes B, G, R, A (ARGB8888 in memory): a copy for A8R8G8B8.
void PixelsToBgra(int format, const uint8_t* src, size_t count, uint8_t* bgra);
// The reverse, for the data tools: each channel is cut to the format's bits.
void RgbaToPixels(int format, const uint8_t* rgba, size_t count, uint8_t* dst);
