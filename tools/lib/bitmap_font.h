#pragma once
// A small built-in 5 x 7 bitmap font with the Latin and Cyrillic letters of Windows-1251, used
// to draw the stand-in fonts and the texts on stand-in pictures.
#include <cstdint>
#include <string>

#include "tools/lib/image_entry.h"

// The 7 rows of a character's glyph, bit 4 the leftmost column; all zero when the font lacks it.
const uint8_t* BitmapGlyph(unsigned char ch);
// Draws Windows-1251 text with square pixels of `scale`; answers the width drawn.
int DrawBitmapText(TRgbaPicture& picture, int x, int y, const std::string& text, int scale, uint32_t color);
int BitmapTextWidth(const std::string& text, int scale);
// The text centred on the top line of each of the patterns of width w side by side, when it fits.
void LabelPatterns(TRgbaPicture& picture, const std::string& text, int w, int patterns, uint32_t color);
// A font entry of characters 32 to 255 at the given pixel scale, white glyphs.
std::string BuildBitmapFontEntry(int scale);
