/*
 * Builds archives and single entries in memory, damages chosen fields, and checks what the image
 * and font loaders accept, refuse and keep. For a full load, a built entry goes through
 * TArchiveWriter into a file, TASDb opens it, and the loader fills TAsphyreImages or
 * TAsphyreFonts; the parser tests hand bytes straight to ParseImageEntry or ParseFontEntry.
 * Loading follows table order and stops at the first bad entry, with the earlier ones kept. A
 * TDecodeBudget limits how many bytes a load may decode.
 */
#include "platform/image_archive.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/font_archive.h"
#include "platform/image_formats.h"
#include "platform/textfile.h"
#include "tests/support/temp_folder.h"
#include "tools/lib/archive_writer.h"
#include "tools/lib/image_entry.h"

namespace {

// What the load raised, empty when it went through.
std::string LoadError(TAsphyreImages& images, const TASDb& db, bool fromWorker = false,
                      TDecodeBudget* budget = nullptr) {
  // Only EArchiveError turns into text; any other exception escapes and fails the calling test.
  try {
    LoadArchiveImages(images, db, fromWorker, budget);
    return {};
  } catch (const EArchiveError& e) {
    return e.what();
  }
}

TEST(PixelFormats, EveryFormatToRgba) {
  struct Case {
    int format;
    uint32_t stored;
    uint8_t r, g, b, a;
  } cases[] = {
      {pfR3G3B2, 0xE0, 255, 0, 0, 255},        {pfR3G3B2, 0x1F, 0, 255, 255, 255},
      {pfR5G6B5, 0xF800, 255, 0, 0, 255},      {pfR5G6B5, 0x07E0, 0, 255, 0, 255},
      {pfR5G6B5, 0x001F, 0, 0, 255, 255},      {pfX8R8G8B8, 0x00112233, 0x11, 0x22, 0x33, 255},
      {pfX1R5G5B5, 0x7C00, 255, 0, 0, 255},    {pfX1R5G5B5, 0x03E0, 0, 255, 0, 255},
      {pfX4R4G4B4, 0xF00F, 0, 0, 255, 255},    {pfA8R8G8B8, 0x80112233, 0x11, 0x22, 0x33, 0x80},
      {pfA1R5G5B5, 0x801F, 0, 0, 255, 255},    {pfA1R5G5B5, 0x001F, 0, 0, 255, 0},
      {pfA4R4G4B4, 0x80F0, 0, 255, 0, 0x88},   {pfA8R3G3B2, 0x40E0, 255, 0, 0, 0x40},
      {pfA2R2G2B2, 0x83, 0, 0, 255, 0xAA},     {pfA2R2G2B2, 0x7C, 255, 255, 0, 0x55},
      {pfA8, 0x7F, 255, 255, 255, 0x7F},
  };
  // Channels are widened so that the largest stored value becomes 255. In pfA2R2G2B2, 0x83 is 10
  // 00 00 11 in binary: alpha 2 of 3 gives 0xAA and blue 3 of 3 gives 255. In pfA4R4G4B4, alpha 8
  // gives 0x88.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const int n = PixelFormatBytes(c.format);
    uint8_t src[4];
    // Pixels are stored low byte first, so 0x80112233 becomes 33 22 11 80.
    for (int i = 0; i < 4; ++i) src[i] = static_cast<uint8_t>(c.stored >> (8 * i));
    uint8_t rgba[4];
    PixelsToRgba(c.format, src, 1, rgba);
    EXPECT_EQ(rgba[0], c.r);
    EXPECT_EQ(rgba[1], c.g);
    EXPECT_EQ(rgba[2], c.b);
    EXPECT_EQ(rgba[3], c.a);
    // The texture order: the same channels as B, G, R, A (for A8R8G8B8 the stored bytes).
    uint8_t bgra[4];
    PixelsToBgra(c.format, src, 1, bgra);
    EXPECT_EQ(bgra[0], c.b);
    EXPECT_EQ(bgra[1], c.g);
    EXPECT_EQ(bgra[2], c.r);
    EXPECT_EQ(bgra[3], c.a);
    // This holds only while the formats with alpha stand together at the end of the enumeration,
    // from pfA8R8G8B8 on.
    EXPECT_EQ(PixelFormatHasAlpha(c.format), c.format >= pfA8R8G8B8);
    // Back to the stored form; X bits come back as zero.
    uint8_t back[4] = {};
    RgbaToPixels(c.format, rgba, 1, back);
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(back[i]) << (8 * i);
    // The X bits carry no data, so 0xF00F in pfX4R4G4B4 comes back as 0x000F.
    const uint32_t xMask = c.format == pfX8R8G8B8 ? 0x00FFFFFF : c.format == pfX1R5G5B5 ? 0x7FFF
                           : c.format == pfX4R4G4B4 ? 0x0FFF : 0xFFFFFFFF;
    EXPECT_EQ(v, c.stored & xMask);
  }
  // The known formats are 0 to 10; a size of 0 marks an unknown one.
  EXPECT_EQ(PixelFormatBytes(11), 0);
  const int bytes[] = {1, 2, 4, 2, 2, 4, 2, 2, 2, 1, 1};
  for (int f = 0; f < pfCount; ++f) EXPECT_EQ(PixelFormatBytes(f), bytes[f]);
}

// Three 4x4 patterns of different colours, on sheets that hold two each.
TEST(ImageEntry, PatternsSpreadOverTwoSheets) {
  TRgbaPicture strip(12, 4);
  const uint32_t colors[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
  for (int i = 0; i < 3; ++i) strip.FillRect(i * 4, 0, 4, 4, colors[i]);
  TImageEntryLayout layout;
  layout.PatternWidth = layout.PatternHeight = 4;
  layout.VisibleWidth = 3;
  layout.Format = pfR5G6B5;
  layout.TextureWidth = 8;
  layout.TextureHeight = 4;
  // The bytes after the entry show that pos stops exactly at its end.
  const std::string entry = BuildImageEntry(strip, layout) + "after";
  size_t pos = 0;
  auto img = ParseImageEntry(entry, pos, "gems", "a.xqa");
  EXPECT_EQ(entry.substr(pos), "after");
  EXPECT_EQ(img->Name, "gems");
  EXPECT_EQ(img->PatternCount, 3);
  EXPECT_EQ(img->VisibleWidth, 3);
  EXPECT_EQ(img->VisibleHeight, 4);
  ASSERT_EQ(img->Sheets.size(), 2u);
  for (int p = 0; p < 3; ++p) {
    int sheet, x, y;
    ASSERT_TRUE(img->PatternSource(p, sheet, x, y));
    // An 8x4 sheet holds two 4x4 patterns, so patterns 0 and 1 are on sheet 0 and pattern 2 is on
    // sheet 1.
    EXPECT_EQ(sheet, p / 2);
    // The sheets are 8 pixels wide at 4 bytes a pixel; the + 1 samples one pixel inside the
    // pattern.
    const uint8_t* px = &img->Sheets[sheet].Rgba[(static_cast<size_t>(y) * 8 + x + 1) * 4];
    // The bytes R, G, B, A are put together with R lowest, the order used in colors, where
    // 0xFF0000FF is red.
    uint32_t got = px[0] | px[1] << 8 | static_cast<uint32_t>(px[2]) << 16 | static_cast<uint32_t>(px[3]) << 24;
    EXPECT_EQ(got, colors[p]) << p;
  }
}

// One 4x2 sheet of two 2x2 patterns.
std::string TwoPatternEntry() {
  TImageEntryLayout layout;
  layout.PatternWidth = layout.PatternHeight = 2;
  return BuildImageEntry(TRgbaPicture(4, 2, 0xFFFFFFFF), layout);
}

// The entry with the 32-bit field at the offset set to v.
std::string WithField(std::string s, size_t at, int32_t v) {
  // s is a copy, so the entry passed in stays intact and calls can be nested to set several
  // fields.
  s.replace(at, 4, std::string(reinterpret_cast<const char*>(&v), 4));
  return s;
}

TEST(ImageEntry, DamagedFieldsFailWithTheirPlace) {
  // An entry starts with the format byte, then eight 32-bit fields: pattern width at 1 and height
  // at 5, visible size at 9 and 13, pattern count at 17, sheet width at 21 and height at 25, and
  // sheet count at 29. The pixels begin at 33. Empty sheets take no bytes, so only the limit on
  // the count can stop a huge number of them.
  const std::string good = TwoPatternEntry();
  struct Case {
    const char* what;
    std::string data;
    const char* expect;
  } cases[] = {
      {"pattern width 0", WithField(good, 1, 0), "pattern size"},
      {"pattern height 0", WithField(good, 5, 0), "pattern size"},
      {"unknown format", std::string(1, '\x0b') + good.substr(1), "pixel format 11"},
      {"huge sheets", WithField(WithField(WithField(good, 21, 0x7fffffff), 25, 0x7fffffff), 29, 1), "larger than 4096x4096"},
      {"countless large sheets", WithField(WithField(WithField(good, 21, 4096), 25, 4096), 29, 0x7fffffff), "more than 65536"},
      {"countless empty sheets", WithField(WithField(WithField(good, 21, 0), 25, 0), 29, 0x7fffffff), "more than 65536"},
      {"65536 large sheets", WithField(WithField(WithField(good, 21, 4096), 25, 4096), 29, 65536), "past the end"},
      {"truncated pixels", good.substr(0, good.size() - 1), "past the end"},
      {"truncated header", good.substr(0, 20), "truncated"},
      {"negative count", WithField(good, 17, -1), "negative"},
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    try {
      ParseImageEntry(c.data, pos, "x", "a.xqa");
      ADD_FAILURE() << c.what;
    } catch (const EArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find("a.xqa: entry \"x\""), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(ImageEntry, PatternsTheSheetsDoNotHoldAreAllowedAndDrawNothing) {
  const std::string good = TwoPatternEntry();
  struct Case {
    const char* what;
    std::string data;
    int count;
    std::vector<bool> found;  // PatternSource of patterns 0, 1, 2...
  } cases[] = {
      {"five patterns on a sheet of two", WithField(good, 17, 5), 5, {true, true, false, false, false}},
      {"sheets of zero size", WithField(WithField(WithField(good, 21, 0), 25, 0), 17, 1).substr(0, 33), 1, {false}},
      {"pattern larger than the sheet", WithField(good, 1, 8), 2, {false, false}},
  };
  // The 4x2 sheet holds patterns 0 and 1, so with a count of 5 PatternSource answers false for 2
  // to 4. The zero-size case cuts the data at 33, right after the header, because such sheets have
  // no pixels. A pattern 8 wide fits nowhere on a sheet 4 wide.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t pos = 0;
    std::unique_ptr<TAsphyreImage> img;
    ASSERT_NO_THROW(img = ParseImageEntry(c.data, pos, "x", "a.xqa"));
    EXPECT_EQ(pos, c.data.size());
    EXPECT_EQ(img->PatternCount, c.count);
    for (size_t p = 0; p < c.found.size(); ++p) {
      int sheet = -1, x = -1, y = -1;
      EXPECT_EQ(img->PatternSource(static_cast<int>(p), sheet, x, y), c.found[p]) << p;
    }
  }
}

class ArchiveImagesTest : public ::testing::Test {
 protected:
  TTempFolder Folder{"image_archive_test"};
  // Path is made from Folder, which must be declared first, since members are built in declaration
  // order.
  const std::string Path = Folder.File("a.xqa");
  void Save(const std::string& bytes) { Folder.Write("a.xqa", bytes); }
  static std::string Pic() {
    TImageEntryLayout layout;
    layout.PatternWidth = layout.PatternHeight = 2;
    return BuildImageEntry(TRgbaPicture(2, 2, 0xFF123456), layout);
  }
};

TEST_F(ArchiveImagesTest, OnlyImageEntriesInTableOrderAndStopAtTheFirstFailure) {
  TArchiveWriter w;
  w.Add("one", 1, Pic());
  w.Add("x.pss", 0, "data");
  w.Add("font", 3, "data");
  w.Add("two", 1, Pic());
  w.Add("bad", 1, "not an image");
  w.Add("three", 1, Pic());
  Save(w.Build());
  TASDb db;
  db.FileName = Path;
  ASSERT_NO_THROW(db.OpenArchive());
  TAsphyreImages images;
  const std::string error = LoadError(images, db);
  EXPECT_NE(error.find(Path + ": entry \"bad\""), std::string::npos) << error;
  // "three" is a good entry but comes after the bad one, so it is not loaded; the entries of types
  // 0 and 3 are passed over without an error.
  ASSERT_EQ(images.Count(), 2);
  EXPECT_EQ(images.Item(0)->Name, "one");
  EXPECT_EQ(images.Item(1)->Name, "two");

  // From a worker the same images wait in the queue until the main thread drains them.
  TAsphyreImages queued;
  EXPECT_THROW(LoadArchiveImages(queued, db, true), EArchiveError);
  EXPECT_EQ(queued.Count(), 0);
  queued.DrainPending();
  EXPECT_EQ(queued.Count(), 2);

  TASDb closed;
  closed.FileName = Path + ".none";
  EXPECT_THROW(closed.OpenArchive(), EInOutError);
  // Loading from an archive that never opened is an error of its own, and the list keeps the two
  // images from before.
  EXPECT_THROW(LoadArchiveImages(images, closed, false), EArchiveError);
  EXPECT_EQ(images.Count(), 2);
}

TEST_F(ArchiveImagesTest, AnEntryWhoseHeaderLiesOutsideTheFileFailsAtThatEntry) {
  TArchiveWriter w;
  w.Add("one", 1, Pic());
  w.Add("two", 1, Pic());
  w.Add("three", 1, Pic());
  std::string bytes = w.Build();
  int32_t table = 0;
  std::memcpy(&table, bytes.data() + 8, 4);
  // A table record is a 32-bit key length, the key and a 32-bit offset. The first record takes 4 +
  // 3 + 4 bytes, and 4 + 3 more reach the offset of "two", at table + 18.
  const size_t secondOffset = static_cast<size_t>(table) + (4 + 3 + 4) + (4 + 3);
  // The new offset, 0x7F000000, lies far past the end of the file; opening still succeeds, because
  // a bad entry fails only when it is read.
  bytes.replace(secondOffset, 4, std::string("\x00\x00\x00\x7f", 4));
  Save(bytes);
  TASDb db;
  db.FileName = Path;
  ASSERT_NO_THROW(db.OpenArchive());
  TAsphyreImages images;
  const std::string error = LoadError(images, db);
  EXPECT_NE(error.find(Path + ": entry \"two\""), std::string::npos) << error;
  ASSERT_EQ(images.Count(), 1);
  EXPECT_EQ(images.Item(0)->Name, "one");
}

TEST_F(ArchiveImagesTest, FontEntriesRoundTrip) {
  TRgbaPicture strip(12, 5);
  strip.FillRect(0, 0, 3, 5, 0xFFFFFFFF);  // glyph 0: 3 wide
  strip.FillRect(4, 0, 4, 5, 0xFFFFFFFF);  // glyph 1: 4 wide; glyph 2 blank
  TArchiveWriter w;
  w.Add("font0", 3, BuildFontEntry(strip, 4, 5, 0xC0, 1));
  w.Add("pic", 1, Pic());
  Save(w.Build());
  TASDb db;
  db.FileName = Path;
  ASSERT_NO_THROW(db.OpenArchive());
  const std::string data = db.ReadRecord("font0");
  auto font = ParseFontEntry(data, "font0", "f");
  EXPECT_EQ(font->FirstChar, 0xC0);
  EXPECT_EQ(font->GlyphSpacing, 1);
  ASSERT_EQ(font->Glyphs.size(), 3u);
  EXPECT_EQ(font->Glyphs[0].Width, 3);
  EXPECT_EQ(font->Glyphs[1].Width, 4);
  // Widths are measured from the picture: the filled columns give 3 and 4, and a blank glyph gets
  // 1, not 0.
  EXPECT_EQ(font->Glyphs[2].Width, 1);
  EXPECT_EQ(font->Glyphs[0].Height, 5);
  EXPECT_EQ(font->GlyphImage->PatternCount, 3);
  // The prefixes tried, one every 7 bytes, must each fail, whether the cut falls in the glyph
  // table or in the picture.
  for (size_t n = 0; n < data.size(); n += 7) EXPECT_ANY_THROW(ParseFontEntry(data.substr(0, n), "f", "f")) << n;
  std::string huge = data;
  // Byte 15 is the top byte of the count at 12, so this turns 3 into 0x7F000003.
  huge[15] = 0x7f;  // glyph count
  EXPECT_THROW(ParseFontEntry(huge, "f", "f"), EArchiveError);
}

// As with the images, the fonts before a damaged entry stay.
TEST_F(ArchiveImagesTest, FontsLoadUntilTheFirstDamagedFont) {
  TRgbaPicture strip(4, 5, 0xFFFFFFFF);
  TArchiveWriter w;
  w.Add("font0", 3, BuildFontEntry(strip, 4, 5, 0xC0, 1));
  w.Add("font1", 3, "not a font");
  w.Add("font2", 3, BuildFontEntry(strip, 4, 5, 0xC0, 1));
  Save(w.Build());
  TASDb db;
  db.FileName = Path;
  ASSERT_NO_THROW(db.OpenArchive());
  TAsphyreFonts fonts;
  try {
    LoadArchiveFonts(fonts, db);
    ADD_FAILURE() << "a damaged font loaded";
  } catch (const EArchiveError& e) {
    EXPECT_NE(std::string(e.what()).find(Path + ": entry \"font1\""), std::string::npos) << e.what();
  }
  ASSERT_EQ(fonts.Count(), 1);
  EXPECT_EQ(fonts.FontAt(0)->Name, "font0");
}

// A font entry of one glyph: first character 'A', the spacing, one glyph of width x height,
// on a 1x1 A8 picture.
std::string OneGlyphFont(int32_t spacing, int32_t width, int32_t height) {
  std::string e;
  auto i32 = [&](int32_t v) { e.append(reinterpret_cast<const char*>(&v), 4); };
  i32('A'), i32(spacing), i32(0), i32(1), i32(width), i32(height);
  e += static_cast<char>(pfA8);
  for (int32_t v : {1, 1, 1, 1, 1, 1, 1, 1}) i32(v);  // pattern, visible, count, sheet, sheets
  e += '\x7f';
  return e;
}

TEST(FontEntry, GlyphsLargerThanTheirPictureAndWildSpacingAreRefused) {
  // Six 32-bit fields make 24 bytes, then come 1 for the format, 32 for the eight picture fields
  // and 1 for the pixel.
  EXPECT_EQ(OneGlyphFont(0x20000000, 0x7FFFFFF0, 1).size(), 58u);  // the fuzzer's find
  struct Case {
    const char* what;
    std::string data;
    const char* expect;  // empty: loads
  } cases[] = {
      {"glyph as large as its picture", OneGlyphFont(3, 1, 1), ""},
      {"spacing at its bound", OneGlyphFont(-kMaxGlyphSpacing, 1, 1), ""},
      {"huge glyph width and spacing", OneGlyphFont(0x20000000, 0x7FFFFFF0, 1), "spacing"},
      {"huge glyph width", OneGlyphFont(0, 0x7FFFFFF0, 1), "larger than its 1x1 picture"},
      {"glyph taller than its picture", OneGlyphFont(0, 1, 2), "larger than its 1x1 picture"},
      {"spacing past its bound", OneGlyphFont(kMaxGlyphSpacing + 1, 1, 1), "spacing 4097"},
  };
  // The case with both values huge expects the spacing message, so spacing has to be checked
  // before the glyph size.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!*c.expect) {
      EXPECT_NO_THROW(ParseFontEntry(c.data, "f", "a.xqa"));
      continue;
    }
    try {
      ParseFontEntry(c.data, "f", "a.xqa");
      ADD_FAILURE() << "loaded";
    } catch (const EArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("a.xqa"), std::string::npos) << e.what();
    }
  }
}

TEST(FontEntry, AdvancesAddUpWithoutOverflow) {
  // Built in code, past what the reader takes: the sums run in doubles.
  TAsphyreFont font;
  font.FirstChar = 'A';
  font.GlyphSpacing = 0x20;
  font.Glyphs = {{0x7FFFFFF0, 1}};
  font.Scale = 0.5;
  // 0x7FFFFFF0 + 0x20 is 2147483664, beyond a 32-bit int; halved only after the sum, it gives
  // 1073741832, which fits again.
  EXPECT_EQ(font.TextWidth("A"), 1073741832);
}

TEST(ImageEntry, SheetsLargerThan4096AreRefusedBeforeDecoding) {
  auto entry = [](int32_t tw, int32_t th) {
    std::string e(1, static_cast<char>(pfA8));
    for (int32_t v : {1, 1, 1, 1, 1, tw, th, 1}) e.append(reinterpret_cast<const char*>(&v), 4);
    // A8 takes one byte a pixel, so all the pixels are present and only the size limit can refuse
    // the entry.
    return e + std::string(static_cast<size_t>(tw) * th, '\0');
  };
  size_t pos = 0;
  EXPECT_NO_THROW(ParseImageEntry(entry(4096, 1), pos, "x", "w"));
  for (auto [tw, th] : {std::pair{4097, 1}, std::pair{1, 4097}}) {
    pos = 0;
    try {
      ParseImageEntry(entry(tw, th), pos, "x", "w");
      ADD_FAILURE() << tw << "x" << th;
    } catch (const EArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find("larger than 4096x4096"), std::string::npos) << e.what();
    }
  }
  // The pixels count against the budget before they are made.
  TDecodeBudget budget(4096 * 4 - 1);
  pos = 0;
  // Decoded pixels take 4 bytes each: 4096 * 4 = 16384, one more than the budget.
  EXPECT_THROW(ParseImageEntry(entry(4096, 1), pos, "x", "w", &budget), EArchiveError);
}

TEST_F(ArchiveImagesTest, EachLoadHasABudgetOfDecodedBytesCheckedBeforeInflating) {
  TArchiveWriter w;
  w.Add("one", 1, Pic());
  w.Add("two", 1, Pic());
  std::string bytes = w.Build();
  Save(bytes);
  TASDb db;
  db.FileName = Path;
  ASSERT_NO_THROW(db.OpenArchive());
  // An image costs its inflated entry plus its decoded pixels, 2 x 2 at 4 bytes each, so 2 * one
  // is just enough for both.
  const uint64_t one = static_cast<uint64_t>(db.Record(0).UncompressedSize) + 2 * 2 * 4;
  {
    TAsphyreImages images;
    TDecodeBudget budget(2 * one);
    EXPECT_EQ(LoadError(images, db, false, &budget), "");
    EXPECT_EQ(images.Count(), 2);
  }
  {
    TAsphyreImages images;
    TDecodeBudget budget(2 * one - 1);
    const std::string error = LoadError(images, db, false, &budget);
    EXPECT_EQ(images.Count(), 1);  // the images before stay
    EXPECT_NE(error.find("entry \"two\""), std::string::npos) << error;
    EXPECT_NE(error.find("budget"), std::string::npos) << error;
  }
  // An entry that declares more than a whole load may decode is refused before inflating,
  // however few bytes it stores.
  const size_t rec = bytes.find("two") + 3;
  // After the key in the table comes the entry's offset; its two low bytes are enough because this
  // archive is far smaller than 64 KB.
  const uint32_t at = static_cast<uint8_t>(bytes[rec]) | static_cast<uint8_t>(bytes[rec + 1]) << 8;
  const int32_t declared = 0x7FFFFFFF;
  bytes.replace(at + 2, 4, std::string(reinterpret_cast<const char*>(&declared), 4));
  Save(bytes);
  ASSERT_NO_THROW(db.OpenArchive());
  TAsphyreImages images;
  // Without a budget argument the load applies its own limit of 1073741824 bytes, or 1 GiB.
  const std::string error = LoadError(images, db);
  EXPECT_NE(error.find("decoding 2147483647 more bytes exceeds the budget of 1073741824"), std::string::npos)
      << error;
}

}  // namespace
