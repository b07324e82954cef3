/*
 * Decodes a font entry into a TAsphyreFont: a fixed header, a table of glyph sizes, then an
 * embedded image that holds the glyph pictures. Sizes and counts are checked as they are read,
 * before later steps rely on them. LoadArchiveFonts does this for the archive's font entries and
 * hands the results to the font list.
 */
#include "platform/font_archive.h"

#include "platform/image_archive.h"

std::unique_ptr<TAsphyreFont> ParseFontEntry(const std::string& data, const std::string& name,
                                             const std::string& fileName, TDecodeBudget* budget) {
  TByteReader r = EntryReader(data, fileName, name);
  auto fail = [&](const std::string& why) { r.Fail(why); };
  // The header is 1 + 3 + 4 + 4 + 4 = 16 bytes: first character, filler, spacing, an ignored
  // number and the glyph count.
  if (data.size() < 16) fail("font header is truncated");
  auto font = std::make_unique<TAsphyreFont>();
  font->Name = name;
  font->FirstChar = r.ReadUInt8();
  r.ReadBytes(3, "the first character");  // the upper three bytes carry nothing
  font->GlyphSpacing = r.ReadInt32();
  if (font->GlyphSpacing < -kMaxGlyphSpacing || font->GlyphSpacing > kMaxGlyphSpacing)
    fail("glyph spacing " + std::to_string(font->GlyphSpacing) + " is beyond +-" + std::to_string(kMaxGlyphSpacing));
  r.ReadInt32();  // carries nothing
  const int32_t count = r.ReadInt32();
  if (count < 0) fail("negative glyph count");
  // A table row is two 32-bit numbers, 8 bytes, so 224 glyphs need 1792. Checked in 64 bits and
  // before the resize, so a damaged count cannot overflow the product or request a huge table.
  if (static_cast<uint64_t>(count) * 8 > r.Remaining()) fail("glyph table runs past the end of the entry");
  font->Glyphs.resize(static_cast<size_t>(count));
  for (auto& g : font->Glyphs) {
    g.Width = r.ReadInt32();
    g.Height = r.ReadInt32();
    if (g.Width < 0 || g.Height < 0) fail("negative glyph size");
  }
  // The image starts right after the last table row.
  size_t pos = r.Offset();
  font->GlyphImage = ParseImageEntry(data, pos, name, fileName, budget, true);
  // A glyph is drawn from its pattern: it cannot be larger than the pattern.
  for (size_t i = 0; i < font->Glyphs.size(); ++i) {
    const auto& g = font->Glyphs[i];
    if (g.Width > font->GlyphImage->PatternWidth || g.Height > font->GlyphImage->PatternHeight)
      fail("glyph " + std::to_string(i) + " of " + std::to_string(g.Width) + "x" + std::to_string(g.Height) +
           " is larger than its " + std::to_string(font->GlyphImage->PatternWidth) + "x" +
           std::to_string(font->GlyphImage->PatternHeight) + " picture");
  }
  return font;
}

void LoadArchiveFonts(TAsphyreFonts& fonts, const TASDb& archive, TDecodeBudget* budget) {
  TDecodeBudget own;
  // One budget spans the whole archive, rather than a fresh one for each font.
  if (!budget) budget = &own;
  ForEachArchiveEntry(archive, 3, false, *budget, [&](const std::string& key, const std::string& data) {
    fonts.Add(ParseFontEntry(data, key, archive.FileName, budget));
  });
}
