#pragma once
// Building image and font entries for the data archives from RGBA pictures or PNG files.
#include <cstdint>
#include <string>
#include <vector>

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

// The fields of an image entry, for `gamedata image info`.
struct TImageEntryInfo {
  int Format = 0, PatternWidth = 0, PatternHeight = 0, VisibleWidth = 0, VisibleHeight = 0;
  int PatternCount = 0, TextureWidth = 0, TextureHeight = 0, TextureCount = 0;
};
TImageEntryInfo ReadImageEntryInfo(const std::string& entry);  // raises std::runtime_error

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
