#pragma once
// Bitmap fonts: glyphs are the patterns of one image, in character order from FirstChar.
// Text is Windows-1251 bytes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

class TAsphyreFont {
 public:
  std::string Name;
  int FirstChar = 32;
  int GlyphSpacing = 0;  // added to every glyph's advance
  struct Glyph {
    int Width = 0, Height = 0;
  };
  std::vector<Glyph> Glyphs;
  std::unique_ptr<TAsphyreImage> GlyphImage;  // pattern i is the glyph of FirstChar + i

  // Set by users before each use (the GUI writes them from its font records).
  double Scale = 1.0;
  uint8_t StyleFlags = 0;  // 1 bold, 2 italic, 4 shadow, 8 raised
  double Spacing = 0.0;    // extra letter spacing

  // Measured sizes as reals; TextWidth and TextHeight round them (ties to even).
  double TextWidthReal(std::string_view text) const;
  double TextHeightReal(std::string_view text) const;
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;
  // One colour for the whole text.
  void TextOut(TAsphyreCanvas& canvas, std::string_view text, float x, float y, TColor32 color,
               uint32_t fx = fxBlend);
  // Top colour c1, bottom colour c2.
  void DrawTextGradient(TAsphyreCanvas& canvas, std::string_view text, float x, float y, TColor32 c1,
                        TColor32 c2, uint32_t fx = fxBlend);

 private:
  const Glyph* GlyphOf(unsigned char ch) const;
};

class TAsphyreFonts {
 public:
  int Count() const { return static_cast<int>(Items.size()); }
  TAsphyreFont* FontAt(int index) const;  // none when out of range
  TAsphyreFont* FindFont(std::string_view name) const;
  TAsphyreFont* Add(std::unique_ptr<TAsphyreFont> font);
  void Clear() { Items.clear(); }

 private:
  std::vector<std::unique_ptr<TAsphyreFont>> Items;
};
