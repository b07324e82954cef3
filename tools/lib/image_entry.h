#pragma once
// Building image and font entries for the data archives from RGBA pictures or PNG files.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image_archive.h"

// A colour of the pictures below (0xAABBGGRR) from its parts, each cut to a byte.
constexpr uint32_t Rgba(int r, int g, int b, int a = 255) {
  return static_cast<uint32_t>(r & 255) | static_cast<uint32_t>(g & 255) << 8 | static_cast<uint32_t>(b & 255) << 16 |
         static_cast<uint32_t>(a & 255) << 24;
}

// RGBA8 pixels, rows top to bottom.
struct TRgbaPicture {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgba;
  TRgbaPicture() = default;
  TRgbaPicture(int w, int h, uint32_t fill = 0);  // fill is 0xAABBGGRR
  uint8_t* At(int x, int y) { return &Rgba[(static_cast<size_t>(y) * Width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &Rgba[(static_cast<size_t>(y) * Width + x) * 4]; }
  void Set(int x, int y, uint32_t color);  // 0xAABBGGRR; ignored outside
  void FillRect(int x, int y, int w, int h, uint32_t color);
};

// Sets colour in each of the patterns of w x h side by side wherever inside(x, y, u, v, pattern)
// holds: x and y within the pattern, u and v running from -1 to 1 across it at pixel centres.
template <class Inside>
void FillPatterns(TRgbaPicture& picture, int w, int h, int patterns, uint32_t colour, Inside inside) {
  for (int p = 0; p < patterns; ++p)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double u = (x + 0.5) / w * 2 - 1, v = (y + 0.5) / h * 2 - 1;
        if (inside(x, y, u, v, p)) picture.Set(p * w + x, y, colour);
      }
}

struct TImageEntryLayout {
  int PatternWidth = 0, PatternHeight = 0;
  int VisibleWidth = 0, VisibleHeight = 0;  // 0: the pattern size
  int Format = 5;                           // A8R8G8B8
  int PatternCount = 0;                     // 0: every cell of the source picture
  int TextureWidth = 0, TextureHeight = 0;  // 0: chosen to hold up to 1024 x 1024 of patterns
};

// The source picture is a grid of patterns, read left to right, top to bottom. The patterns are
// laid out the same way over as many texture sheets as they need. Raises std::runtime_error.
std::string BuildImageEntry(const TRgbaPicture& source, const TImageEntryLayout& layout);
// Every pattern of patternWidth x patternHeight in the picture, on sheets of the chosen size.
std::string BuildImageEntry(const TRgbaPicture& source, int patternWidth, int patternHeight);

// The fields of an image entry, for `gamedata image info`, read as the game reads them.
using TImageEntryInfo = TImageEntryHead;
TImageEntryInfo ReadImageEntryInfo(const std::string& entry);  // raises EDataError

// A font entry from a strip of equal glyph cells in character order from firstChar. widths
// gives each glyph's advance width (empty: measured from the rightmost visible column).
std::string BuildFontEntry(const TRgbaPicture& strip, int cellWidth, int cellHeight, int firstChar, int spacing,
                           std::vector<int> widths = {});

// Pictures the tools read or export as one PNG sheet may be this large on a side.
constexpr int kMaxToolPictureSide = 16384;

// PNG files through the game's reader and writer. Raise std::runtime_error naming the file.
TRgbaPicture ReadPng(const std::string& path);
std::string EncodePng(const TRgbaPicture& picture);
void WritePng(const std::string& path, const TRgbaPicture& picture);  // atomically
