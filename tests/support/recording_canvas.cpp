/*
 * Each drawing call becomes a TDrawCall appended to Calls, stamped with the clip rectangle in
 * force, and nothing is rasterised. SetClipRect changes that shared rectangle, so the order of
 * calls decides which clip later entries carry. ImagesDrawn and Summary read the finished list
 * without changing it, and the two makers at the end supply images and fonts that have sizes but
 * no pixels.
 */
#include "tests/support/recording_canvas.h"

#include <cstdio>

void TRecordingCanvas::TexMap(TAsphyreImage* image, int pattern, const TPoint4& corners, const TColor4& colors,
                              uint32_t fx, bool mirror, bool flip, const TRect* src) {
  TDrawCall c;
  c.Op = "TexMap";
  // The name is copied, so the entry stays readable after the image is freed; a null image records
  // an empty name.
  c.Image = image ? image->Name : "";
  c.Pattern = pattern;
  c.Corners = corners;
  c.Colors = colors;
  c.Fx = fx;
  c.Mirror = mirror;
  c.Flip = flip;
  // The rectangle is copied because src belongs to the caller; HasSrc tells no source from one of
  // all zeros.
  if (src) {
    c.Src = *src;
    c.HasSrc = true;
  }
  c.Clip = Clip;
  Calls.push_back(c);
}

void TRecordingCanvas::FillQuad(const TPoint4& corners, const TColor4& colors, uint32_t fx) {
  TDrawCall c;
  c.Op = "FillQuad";
  c.Corners = corners;
  c.Colors = colors;
  c.Fx = fx;
  c.Clip = Clip;
  Calls.push_back(c);
}

void TRecordingCanvas::Line(float x1, float y1, float x2, float y2, TColor32 c1, TColor32 c2, uint32_t fx) {
  TDrawCall c;
  c.Op = "Line";
  // Only two of the four corners and colours mean anything here; the rest stay zero.
  c.Corners = {TPoint2{x1, y1}, TPoint2{x2, y2}, TPoint2{}, TPoint2{}};
  c.Colors = {c1, c2, 0, 0};
  c.Fx = fx;
  c.Clip = Clip;
  Calls.push_back(c);
}

void TRecordingCanvas::PutPixel(float x, float y, TColor32 color, uint32_t fx) {
  TDrawCall c;
  c.Op = "PutPixel";
  c.Corners = {TPoint2{x, y}, TPoint2{}, TPoint2{}, TPoint2{}};
  c.Colors = {color, 0, 0, 0};
  c.Fx = fx;
  c.Clip = Clip;
  Calls.push_back(c);
}

void TRecordingCanvas::FillTriangle(const TPoint2& a, const TPoint2& b, const TPoint2& cc, TColor32 ca,
                                    TColor32 cb, TColor32 ccol, uint32_t fx) {
  TDrawCall c;
  c.Op = "FillTriangle";
  c.Corners = {a, b, cc, TPoint2{}};
  c.Colors = {ca, cb, ccol, 0};
  c.Fx = fx;
  c.Clip = Clip;
  Calls.push_back(c);
}

void TRecordingCanvas::SetClipRect(const TRect& r) {
  // The new rectangle replaces the old one without being intersected with it.
  Clip = r;
  TDrawCall c;
  c.Op = "SetClipRect";
  c.Clip = r;
  Calls.push_back(c);
}

std::vector<std::string> TRecordingCanvas::ImagesDrawn() const {
  std::vector<std::string> out;
  for (const auto& c : Calls)
    if (c.Op == "TexMap") out.push_back(c.Image);
  return out;
}

namespace {

std::string Num(float v) {
  char b[32];
  // %g drops trailing zeros, so 796.0 prints as 796 and 0.5 as 0.5, and keeps six significant
  // digits.
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}
std::string Pt(const TPoint2& p) { return Num(p.x) + "," + Num(p.y); }
std::string Hex(TColor32 c) {
  char b[16];
  std::snprintf(b, sizeof b, "#%08X", static_cast<unsigned>(c));
  return b;
}
// One value when all n are equal, otherwise all n in order, separated by spaces.
std::string Colours(const TColor32* c, int n) {
  bool same = true;
  for (int i = 1; i < n; ++i) same = same && c[i] == c[0];
  std::string s = Hex(c[0]);
  if (!same)
    for (int i = 1; i < n; ++i) s += " " + Hex(c[i]);
  return s;
}

}  // namespace

std::vector<std::string> TRecordingCanvas::Summary() const {
  std::vector<std::string> out;
  // Points at the first glyph of the open run, inside Calls, which cannot grow during this const
  // method; null means no run is open.
  const TDrawCall* run = nullptr;
  int glyphs = 0;
  float runEnd = 0;
  auto flush = [&] {
    if (!run) return;
    // Position and colours come from the run's first glyph: corner 0 gives the top colour, corner
    // 3 the bottom one.
    out.push_back("Text " + run->Image + " " + Pt(run->Corners[0]) + " " + std::to_string(glyphs) + " " +
                  Hex(run->Colors[0]) + "/" + Hex(run->Colors[3]));
    run = nullptr;
  };
  for (const TDrawCall& c : Calls) {
    if (c.Op == "TexMap") {
      // A glyph joins only if its left edge equals the last right edge exactly. With glyphs 6 wide
      // from x 10, edges at 10, 16 and 22 give one run of 3; a gap or a new image or y starts
      // another.
      if (run && c.Image == run->Image && c.Corners[0].y == run->Corners[0].y && c.Corners[0].x == runEnd) {
        ++glyphs;
      } else {
        flush();
        run = &c;
        glyphs = 1;
      }
      runEnd = c.Corners[1].x;
      continue;
    }
    // Any other call ends the run first, which keeps the lines in drawing order.
    flush();
    if (c.Op == "FillQuad")
      out.push_back("Fill " + Pt(c.Corners[0]) + "-" + Pt(c.Corners[2]) + " " + Colours(c.Colors.data(), 4));
    else if (c.Op == "Line")
      out.push_back("Line " + Pt(c.Corners[0]) + "-" + Pt(c.Corners[1]) + " " + Colours(c.Colors.data(), 2));
    else if (c.Op == "SetClipRect")
      out.push_back("Clip " + std::to_string(c.Clip.Left) + "," + std::to_string(c.Clip.Top) + "-" +
                    std::to_string(c.Clip.Right) + "," + std::to_string(c.Clip.Bottom));
    else if (c.Op == "FillTriangle")
      out.push_back("Tri " + Pt(c.Corners[0]) + " " + Pt(c.Corners[1]) + " " + Pt(c.Corners[2]) + " " +
                    Colours(c.Colors.data(), 3));
    else
      out.push_back(c.Op + " " + Pt(c.Corners[0]) + " " + Hex(c.Colors[0]));
  }
  // A run still open after the last call is written here.
  flush();
  return out;
}

std::unique_ptr<TAsphyreImage> MakeTestImage(const std::string& name, int patternW, int patternH,
                                             int patternCount) {
  auto img = std::make_unique<TAsphyreImage>();
  img->Name = name;
  img->PatternWidth = img->VisibleWidth = patternW;
  img->PatternHeight = img->VisibleHeight = patternH;
  img->PatternCount = patternCount;
  TImageSheet sheet;
  // Patterns lie in a single row: 4 of 6 x 10 make a sheet of 24 x 10.
  sheet.Width = patternW * patternCount;
  sheet.Height = patternH;
  img->Sheets.push_back(std::move(sheet));
  return img;
}

std::unique_ptr<TAsphyreFont> MakeTestFont(const std::string& imageName, int glyphW, int glyphH, int firstChar,
                                           int count) {
  auto font = std::make_unique<TAsphyreFont>();
  font->FirstChar = firstChar;
  // Every glyph has the same size, and the image gets one pattern per glyph; the default 224 from
  // 32 reach character 255.
  font->Glyphs.assign(static_cast<size_t>(count), {glyphW, glyphH});
  font->GlyphImage = MakeTestImage(imageName, glyphW, glyphH, count);
  return font;
}
