/*
 * Packs RGBA pictures into the binary image and font entries of the data archives, and moves
 * pictures to and from PNG. An image entry is a header followed by texture sheets, onto which the
 * source's grid of patterns is dealt again in reading order and converted to the chosen pixel
 * format. A font entry is a table of glyph sizes followed by an image entry of the same cells, so
 * the glyph count and the pattern count must agree.
 */
#include "tools/lib/image_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/byte_stream.h"
#include "platform/image_formats.h"
#include "platform/png_file.h"

namespace {
constexpr int kMaxTexture = 1024;
}  // namespace

// The vector starts zeroed, which is transparent black, so a fill of 0 needs no painting.
TRgbaPicture::TRgbaPicture(int w, int h, uint32_t fill) : Width(w), Height(h), Rgba(static_cast<size_t>(w) * h * 4) {
  if (fill) FillRect(0, 0, w, h, fill);
}

void TRgbaPicture::Set(int x, int y, uint32_t c) {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return;
  uint8_t* p = At(x, y);
  p[0] = c & 0xFF;
  p[1] = (c >> 8) & 0xFF;
  p[2] = (c >> 16) & 0xFF;
  p[3] = c >> 24;
}

// Clips the rectangle to the picture first, so a negative origin or an oversized extent costs no
// loop passes outside it.
void TRgbaPicture::FillRect(int x, int y, int w, int h, uint32_t c) {
  for (int yy = std::max(0, y); yy < std::min(Height, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(Width, x + w); ++xx) Set(xx, yy, c);
}

std::string BuildImageEntry(const TRgbaPicture& src, const TImageEntryLayout& layout) {
  const int pw = layout.PatternWidth, ph = layout.PatternHeight;
  if (pw <= 0 || ph <= 0) throw std::runtime_error("pattern size must be positive");
  const int bpp = PixelFormatBytes(layout.Format);
  if (bpp == 0) throw std::runtime_error("unknown pixel format " + std::to_string(layout.Format));
  // Whole cells only: a picture 100 pixels wide with 32-pixel patterns has 3 columns, and the last
  // 4 pixels are ignored.
  const int srcCols = src.Width / pw, srcRows = src.Height / ph;
  if (srcCols <= 0 || srcRows <= 0)
    throw std::runtime_error("picture " + std::to_string(src.Width) + "x" + std::to_string(src.Height) +
                             " is smaller than one pattern");
  const int cells = srcCols * srcRows;
  const int count = layout.PatternCount > 0 ? layout.PatternCount : cells;
  if (count > cells) throw std::runtime_error("picture holds fewer patterns than asked for");

  int tw = layout.TextureWidth, th = layout.TextureHeight;
  // If either side is not given, both are chosen. For 300 patterns of 64x64, cols is 16 and rows
  // is 19 cut to 16, making a 1024x1024 texture of 256 patterns and so 2 sheets. A pattern larger
  // than 1024 still gets one cell, and the texture grows to fit it.
  if (tw <= 0 || th <= 0) {
    const int cols = std::clamp(kMaxTexture / pw, 1, count);
    const int rows = std::clamp(kMaxTexture / ph, 1, (count + cols - 1) / cols);
    tw = cols * pw;
    th = rows * ph;
  }
  const int sheetCols = tw / pw, sheetRows = th / ph;
  if (sheetCols <= 0 || sheetRows <= 0) throw std::runtime_error("texture smaller than one pattern");
  const int perSheet = sheetCols * sheetRows;
  const int sheets = (count + perSheet - 1) / perSheet;

  TByteWriter out;
  // The order and width of these fields are the file format, so a reader has to take them in the
  // same sequence.
  out.UInt8(static_cast<uint8_t>(layout.Format));
  out.Int32(pw);
  out.Int32(ph);
  out.Int32(layout.VisibleWidth > 0 ? layout.VisibleWidth : pw);
  out.Int32(layout.VisibleHeight > 0 ? layout.VisibleHeight : ph);
  out.Int32(count);
  out.Int32(tw);
  out.Int32(th);
  out.Int32(sheets);
  TRgbaPicture sheet(tw, th);
  std::vector<uint8_t> row(static_cast<size_t>(tw) * bpp);
  for (int s = 0; s < sheets; ++s) {
    // The sheet buffer is reused; without clearing, a partly filled last sheet would show patterns
    // of the one before.
    std::fill(sheet.Rgba.begin(), sheet.Rgba.end(), 0);
    for (int c = 0; c < perSheet; ++c) {
      const int p = s * perSheet + c;
      if (p >= count) break;
      // Source and sheet grids may differ in width. With 20 source columns of 64 pixels and 256
      // patterns per sheet, pattern 256 comes from column 16, row 12, at (1024, 768), and goes to
      // (0, 0) on the second sheet.
      const int sx = (p % srcCols) * pw, sy = (p / srcCols) * ph;
      const int dx = (c % sheetCols) * pw, dy = (c / sheetCols) * ph;
      for (int y = 0; y < ph; ++y) std::memcpy(sheet.At(dx, dy + y), src.At(sx, sy + y), static_cast<size_t>(pw) * 4);
    }
    // The whole texture is written, unused cells included, so every sheet takes the same number of
    // bytes.
    for (int y = 0; y < th; ++y) {
      RgbaToPixels(layout.Format, sheet.At(0, y), static_cast<size_t>(tw), row.data());
      out.Bytes({reinterpret_cast<const char*>(row.data()), row.size()});
    }
  }
  return std::move(out.Out);
}

std::string BuildImageEntry(const TRgbaPicture& src, int patternWidth, int patternHeight) {
  TImageEntryLayout layout;
  layout.PatternWidth = patternWidth;
  layout.PatternHeight = patternHeight;
  return BuildImageEntry(src, layout);
}

TImageEntryInfo ReadImageEntryInfo(const std::string& e) {
  TByteReader r(e, "image entry");
  return ReadImageEntryHead(r);
}

std::string BuildFontEntry(const TRgbaPicture& strip, int cw, int ch, int firstChar, int spacing,
                           std::vector<int> widths) {
  if (cw <= 0 || ch <= 0) throw std::runtime_error("glyph cell size must be positive");
  const int cols = strip.Width / cw, rows = strip.Height / ch;
  const int count = cols * rows;
  if (count <= 0) throw std::runtime_error("glyph strip is smaller than one cell");
  // The measured width is one past the rightmost pixel with non-zero alpha; colour is not
  // considered. A fully transparent 16-pixel cell gets 16 / 3 = 5, and the minimum is 1.
  if (widths.empty()) {
    for (int g = 0; g < count; ++g) {
      const int x0 = (g % cols) * cw, y0 = (g / cols) * ch;
      int w = 0;
      for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
          if (strip.At(x0 + x, y0 + y)[3] != 0) w = std::max(w, x + 1);
      widths.push_back(w > 0 ? w : std::max(1, cw / 3));  // a blank glyph is a space
    }
  }
  if (static_cast<int>(widths.size()) != count)
    throw std::runtime_error("glyph widths: " + std::to_string(widths.size()) + " given for " +
                             std::to_string(count) + " glyphs");
  TByteWriter out;
  // The header is first character, spacing, a zero and the glyph count, then a width and height
  // pair for each glyph.
  out.Int32(firstChar & 0xFF);
  out.Int32(spacing);
  out.Int32(0);
  out.Int32(count);
  for (int w : widths) {
    out.Int32(w);
    out.Int32(ch);
  }
  // PatternCount stays 0, so BuildImageEntry takes every cell of the strip, which is the same cols
  // * rows counted above.
  TImageEntryLayout layout;
  layout.PatternWidth = cw;
  layout.PatternHeight = ch;
  out.Bytes(BuildImageEntry(strip, layout));
  return std::move(out.Out);
}

TRgbaPicture ReadPng(const std::string& path) {
  TImageSheet sheet = ReadPngFile(path, kMaxToolPictureSide);
  TRgbaPicture pic;
  pic.Width = sheet.Width;
  pic.Height = sheet.Height;
  pic.Rgba = std::move(sheet.Rgba);
  return pic;
}

std::string EncodePng(const TRgbaPicture& pic) { return EncodePngRgba(pic.Width, pic.Height, pic.Rgba); }

void WritePng(const std::string& path, const TRgbaPicture& pic) { WritePngFile(path, pic.Width, pic.Height, pic.Rgba); }
