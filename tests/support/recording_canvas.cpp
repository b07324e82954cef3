/*
 * Turns each drawing call into a TDrawCall appended to Calls, so a test can check order and
 * geometry without pixels. SetClipRect both updates the current clip and is recorded, and the
 * other calls copy that clip into their entry. The two factories at the end make images and fonts
 * that carry sizes only.
 */
#include "tests/support/recording_canvas.h"

void TRecordingCanvas::TexMap(TAsphyreImage* image, int pattern, const TPoint4& corners, const TColor4& colors,
                              uint32_t fx, bool mirror, bool flip, const TRect* src) {
  TDrawCall c;
  c.Op = "TexMap";
  // A null image is recorded under an empty name instead of being dereferenced.
  c.Image = image ? image->Name : "";
  c.Pattern = pattern;
  c.Corners = corners;
  c.Colors = colors;
  c.Fx = fx;
  c.Mirror = mirror;
  c.Flip = flip;
  // Without a source rectangle Src stays zero, so HasSrc is what tells "none given" from a zero
  // rectangle.
  if (src) {
    c.Src = *src;
    c.HasSrc = true;
  }
  // A copy taken now, so a later SetClipRect does not alter entries already recorded.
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
  // A line uses the first two corners and colours; the other two stay zero.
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

std::unique_ptr<TAsphyreImage> MakeTestImage(const std::string& name, int patternW, int patternH,
                                             int patternCount) {
  auto img = std::make_unique<TAsphyreImage>();
  img->Name = name;
  img->PatternWidth = img->VisibleWidth = patternW;
  img->PatternHeight = img->VisibleHeight = patternH;
  img->PatternCount = patternCount;
  TImageSheet sheet;
  // The patterns lie side by side in one row: three patterns of 10 x 8 give a sheet of 30 x 8.
  sheet.Width = patternW * patternCount;
  sheet.Height = patternH;
  img->Sheets.push_back(std::move(sheet));
  return img;
}

std::unique_ptr<TAsphyreFont> MakeTestFont(const std::string& imageName, int glyphW, int glyphH, int firstChar,
                                           int count) {
  auto font = std::make_unique<TAsphyreFont>();
  font->FirstChar = firstChar;
  // Every glyph has the same size, and there is one pattern per glyph. With the default first
  // character 32 and count 224 the font covers codes 32 to 255.
  font->Glyphs.assign(static_cast<size_t>(count), {glyphW, glyphH});
  font->GlyphImage = MakeTestImage(imageName, glyphW, glyphH, count);
  return font;
}
