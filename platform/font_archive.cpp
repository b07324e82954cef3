#include "platform/font_archive.h"

#include "platform/image_archive.h"

std::unique_ptr<TAsphyreFont> ParseFontEntry(const std::string& data, const std::string& name,
                                             const std::string& where, TDecodeBudget* budget) {
  auto fail = [&](const std::string& why) { return EArchiveError(where + ": " + why); };
  if (data.size() < 16) throw fail("font header is truncated");
  auto font = std::make_unique<TAsphyreFont>();
  font->Name = name;
  TByteReader r = EntryReader(data, where);
  font->FirstChar = r.ReadUInt8();
  r.ReadBytes(3, "the first character");  // the upper three bytes carry nothing
  font->GlyphSpacing = r.ReadInt32();
  if (font->GlyphSpacing < -kMaxGlyphSpacing || font->GlyphSpacing > kMaxGlyphSpacing)
    throw fail("glyph spacing " + std::to_string(font->GlyphSpacing) + " is beyond +-" +
               std::to_string(kMaxGlyphSpacing));
  r.ReadInt32();  // carries nothing
  const int32_t count = r.ReadInt32();
  if (count < 0) throw fail("negative glyph count");
  if (static_cast<uint64_t>(count) * 8 > r.Remaining()) throw fail("glyph table runs past the end of the entry");
  font->Glyphs.resize(static_cast<size_t>(count));
  for (auto& g : font->Glyphs) {
    g.Width = r.ReadInt32();
    g.Height = r.ReadInt32();
    if (g.Width < 0 || g.Height < 0) throw fail("negative glyph size");
  }
  size_t pos = r.Offset();
  font->GlyphImage = ParseImageEntry(data, pos, name, where, budget, true);
  // A glyph is drawn from its pattern: it cannot be larger than the pattern.
  for (size_t i = 0; i < font->Glyphs.size(); ++i) {
    const auto& g = font->Glyphs[i];
    if (g.Width > font->GlyphImage->PatternWidth || g.Height > font->GlyphImage->PatternHeight)
      throw fail("glyph " + std::to_string(i) + " of " + std::to_string(g.Width) + "x" + std::to_string(g.Height) +
                 " is larger than its " + std::to_string(font->GlyphImage->PatternWidth) + "x" +
                 std::to_string(font->GlyphImage->PatternHeight) + " picture");
  }
  return font;
}

bool LoadArchiveFonts(TAsphyreFonts& fonts, const TASDb& archive, std::string* error, TDecodeBudget* budget) {
  TDecodeBudget own;
  if (!budget) budget = &own;
  if (!archive.IsOpen()) {
    if (error) *error = archive.LastError.empty() ? archive.FileName + ": archive is not open" : archive.LastError;
    return false;
  }
  for (int i = 0; i < archive.RecordCount(); ++i) {
    if (archive.RecordType(i) != 3) continue;
    const std::string& key = archive.RecordKey(i);
    const std::string where = archive.FileName + ": entry \"" + key + "\"";
    if (!budget->Take(static_cast<uint64_t>(archive.Record(i).UncompressedSize))) {
      if (error) *error = where + ": " + OverBudget(archive.Record(i).UncompressedSize, *budget);
      return false;
    }
    try {
      fonts.Add(ParseFontEntry(archive.ReadRecordAt(i), key, where, budget));
    } catch (const EArchiveError& e) {
      if (error) *error = e.what();
      return false;
    } catch (const std::bad_alloc&) {
      if (error) *error = archive.FileName + ": entry \"" + key + "\": out of memory";
      return false;
    }
  }
  return true;
}
