/*
 * Measures and draws single-line text with bitmap fonts, and keeps the list of loaded fonts.
 * Measuring and drawing share GlyphOf and the same advance formula, so a change to one must be
 * made to the other. Characters without a glyph are skipped in both and take no room. Scale,
 * StyleFlags and Spacing are read at the time of the call, so users set them first.
 */
#include "platform/fonts.h"

#include <algorithm>

#include "platform/ascii.h"
#include "platform/lookup_misses.h"
#include "platform/numbers.h"

const TAsphyreFont::Glyph* TAsphyreFont::GlyphOf(unsigned char ch) const {
  // With FirstChar 32, 'A' (65) is glyph 33. Callers pass unsigned char because Cyrillic bytes are
  // above 127 and could turn negative as plain char.
  const int i = static_cast<int>(ch) - FirstChar;
  if (i < 0 || i >= static_cast<int>(Glyphs.size())) return nullptr;
  // The size table may be longer than the picture has patterns; such glyphs count as missing.
  if (GlyphImage && i >= GlyphImage->PatternCount) return nullptr;
  return &Glyphs[i];
}

// Sums the advances, the spacing after the last glyph included. A glyph 10 wide with GlyphSpacing
// 1, Spacing 0.5 and Scale 2 adds 23. Slant, bold and shadow offsets are not counted.
double TAsphyreFont::TextWidthReal(std::string_view text) const {
  double w = 0;
  for (char c : text)
    if (const Glyph* g = GlyphOf(static_cast<unsigned char>(c))) w += (double(g->Width) + GlyphSpacing + Spacing) * Scale;
  return w;
}

double TAsphyreFont::TextHeightReal(std::string_view text) const {
  int h = 0;
  for (char c : text)
    if (const Glyph* g = GlyphOf(static_cast<unsigned char>(c))) h = std::max(h, g->Height);
  return h * Scale;
}

// Ties go to the even number: 22.5 gives 22 and 23.5 gives 24.
int TAsphyreFont::TextWidth(std::string_view text) const { return RoundHalfEven(TextWidthReal(text)); }

int TAsphyreFont::TextHeight(std::string_view text) const { return RoundHalfEven(TextHeightReal(text)); }

void TAsphyreFont::TextOut(TAsphyreCanvas& canvas, std::string_view text, float x, float y, TColor32 color,
                           uint32_t fx) {
  DrawTextGradient(canvas, text, x, y, color, color, fx);
}

namespace {
// Black with the text's own alpha, so a fading text fades its shadow too.
TColor32 ShadowOf(TColor32 c) { return c & 0xFF000000u; }
// White at half the text's alpha: 255 becomes 127.
TColor32 HighlightOf(TColor32 c) { return ((static_cast<uint32_t>(ColorA(c)) / 2) << 24) | 0x00FFFFFFu; }
}  // namespace

void TAsphyreFont::DrawTextGradient(TAsphyreCanvas& canvas, std::string_view text, float x, float y, TColor32 c1,
                                    TColor32 c2, uint32_t fx) {
  if (!GlyphImage) return;
  const float scale = static_cast<float>(Scale);
  // Effects shift by whole pixels and by at least one: Scale 0.5 rounds to 0 and is raised to 1,
  // Scale 3 gives 3.
  const float off = std::max(1.0f, static_cast<float>(RoundHalfEven(Scale)));
  const bool bold = StyleFlags & 1, italic = StyleFlags & 2, shadow = StyleFlags & 4, raised = StyleFlags & 8;

  // Draws the whole text once, moved by (ox, oy), so the effects reuse the same layout.
  auto pass = [&](float ox, float oy, TColor32 top, TColor32 bottom) {
    double pen = x + ox;
    for (char c : text) {
      const unsigned char ch = static_cast<unsigned char>(c);
      const Glyph* g = GlyphOf(ch);
      if (!g) continue;
      const float w = g->Width * scale, h = g->Height * scale;
      const float left = static_cast<float>(pen), top0 = y + oy;
      // Italic pushes the top edge right by a fifth of the height, 6 for a glyph 30 high; the
      // bottom edge stays put.
      const float slant = italic ? h * 0.2f : 0.0f;
      const TPoint4 q = {TPoint2{left + slant, top0}, TPoint2{left + w + slant, top0}, TPoint2{left + w, top0 + h},
                         TPoint2{left, top0 + h}};
      // The part is in the picture's own pixels, hence unscaled; the quad q carries the scale.
      const TRect part{0, 0, g->Width, g->Height};
      const TColor4 colors = {top, top, bottom, bottom};
      const int pattern = ch - FirstChar;
      canvas.TexMap(GlyphImage.get(), pattern, q, colors, fx, false, false, &part);
      // Bold is a second copy shifted right. The pen ignores it, so bold text keeps the measured
      // width.
      if (bold) {
        TPoint4 b = q;
        for (auto& p : b) p.x += off;
        canvas.TexMap(GlyphImage.get(), pattern, b, colors, fx, false, false, &part);
      }
      pen += (double(g->Width) + GlyphSpacing + Spacing) * Scale;  // in doubles: no int overflow
    }
  };
  // Shadow and highlight go first, so that the text itself lies on top.
  if (shadow) pass(off, off, ShadowOf(c1), ShadowOf(c2));
  if (raised) pass(-off, -off, HighlightOf(c1), HighlightOf(c2));
  pass(0, 0, c1, c2);
}

TAsphyreFont* TAsphyreFonts::FontAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Items[index].get();
}

TAsphyreFont* TAsphyreFonts::FindFont(std::string_view name) const {
  // With duplicate names the font added first is found.
  for (const auto& f : Items)
    if (SameTextAscii(f->Name, name)) return f.get();
  NoteLookupMiss("font", name);
  return nullptr;
}

TAsphyreFont* TAsphyreFonts::Add(std::unique_ptr<TAsphyreFont> font) {
  if (!font) return nullptr;
  Items.push_back(std::move(font));
  // The list owns the font. The pointer stays valid while the list grows, since only the
  // unique_ptr moves, and ends with Clear.
  return Items.back().get();
}
