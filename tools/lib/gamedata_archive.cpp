// gamedata archive / image / font: the writer and reader of the data archives and their
// image and font entries.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/ascii.h"
#include "platform/asdb.h"
#include "platform/image_archive.h"
#include "platform/png_file.h"
#include "platform/textfile.h"
#include "tools/lib/archive_writer.h"
#include "tools/lib/commands.h"
#include "tools/lib/file_io.h"
#include "tools/lib/image_entry.h"

namespace {

// Parses a whole argument as an int. Base 0 accepts prefixes, so "0x10" is 16 and "010" is 8.
// Trailing text is refused by comparing lengths: "12px" uses 2 of 4 characters. Negative numbers
// pass, so callers check their own ranges.
int ToInt(const std::string& s, const char* what) {
  size_t used = 0;
  int v = 0;
  try {
    v = std::stoi(s, &used, 0);
  } catch (const std::exception&) {
    // Zero never equals the length of a non-empty string, so text that is no number or is out of
    // range meets the error below. The empty string needs the separate test there.
    used = 0;
  }
  if (used != s.size() || s.empty()) throw std::runtime_error(std::string("bad number for ") + what + ": " + s);
  return v;
}

// Gives exit code 2 for a malformed command line; bad values and failed operations are thrown
// instead.
int Usage(const char* text) {
  std::fprintf(stderr, "usage: gamedata %s\n", text);
  return 2;
}

TASDb OpenOrThrow(const std::string& path) {
  TASDb db;
  db.FileName = path;
  db.OpenArchive();
  return db;
}

}  // namespace

// Each subcommand is matched by name and argument count together, so a known name with the wrong
// number of arguments falls through to the usage text.
int CmdArchive(const TArgs& a) {
  if (a.empty()) return Usage("archive list FILE | extract FILE KEY OUT | pack OUT [--type N KEY=FILE]...");
  if (a[0] == "list" && a.size() == 2) {
    TASDb db = OpenOrThrow(a[1]);
    for (int i = 0; i < db.RecordCount(); ++i) {
      const TASDb::TRecord& r = db.Record(i);
      // One tab-separated line per record: key, type, uncompressed size, stored size and digest in
      // hex. The explicit length of 16 keeps digest bytes that are zero.
      std::printf("%s\t%u\t%d\t%d\t%s\n", r.Key.c_str(), r.Type, r.UncompressedSize, r.StoredSize,
                  HexBytes(std::string(reinterpret_cast<const char*>(r.Digest), 16)).c_str());
    }
    return 0;
  }
  if (a[0] == "extract" && a.size() == 4) {
    TASDb db = OpenOrThrow(a[1]);
    // The record is read before the writer is called, so a failed read leaves OUT untouched.
    WriteWholeFile(a[3], db.ReadRecord(a[2]));
    return 0;
  }
  if (a[0] == "pack" && a.size() >= 2) {
    TArchiveWriter w;
    int type = 0;  // --type applies to every entry after it
    for (size_t i = 2; i < a.size(); ++i) {
      if (a[i] == "--type") {
        if (i + 1 >= a.size()) return Usage("archive pack OUT [--type N KEY=FILE]...");
        type = ToInt(a[++i], "--type");
        // This range makes the cast to uint16_t below lossless.
        if (type < 0 || type > 0xFFFF) throw std::runtime_error("--type must be 0 to 65535");
        continue;
      }
      // The first '=' splits the argument, so a path may contain one but a key cannot: "a=b=c"
      // stores file "b=c" under key "a". An empty key is refused.
      const size_t eq = a[i].find('=');
      if (eq == std::string::npos || eq == 0) throw std::runtime_error("expected KEY=FILE, got " + a[i]);
      w.Add(a[i].substr(0, eq), static_cast<uint16_t>(type), ReadWholeFile(a[i].substr(eq + 1), kMaxToolInputBytes));
    }
    // Nothing is written until every input has been read, so a bad argument or unreadable file
    // leaves an existing archive as it was. With no entries given, an empty archive is saved.
    w.Save(a[1]);
    return 0;
  }
  return Usage("archive list FILE | extract FILE KEY OUT | pack OUT [--type N KEY=FILE]...");
}

int CmdImage(const TArgs& a) {
  const char* usage =
      "image pack OUT.entry PNG --pattern W H [--format N] [--visible W H] [--count N] [--texture W H]\n"
      "       gamedata image info FILE KEY\n"
      "       gamedata image export FILE KEY OUT.png";
  if (a.size() >= 3 && a[0] == "pack") {
    TImageEntryLayout layout;
    for (size_t i = 3; i < a.size(); ++i) {
      // Both helpers read the values after the option and leave i on the last one, so the loop's
      // own increment lands on the next option. The option name a[i] has to be used before i
      // moves.
      auto two = [&](int& x, int& y) {
        if (i + 2 >= a.size()) throw std::runtime_error(a[i] + " needs two numbers");
        x = ToInt(a[i + 1], a[i].c_str());
        y = ToInt(a[i + 2], a[i].c_str());
        i += 2;
      };
      auto one = [&](int& x) {
        if (i + 1 >= a.size()) throw std::runtime_error(a[i] + " needs a number");
        x = ToInt(a[i + 1], a[i].c_str());
        i += 1;
      };
      if (a[i] == "--pattern") two(layout.PatternWidth, layout.PatternHeight);
      else if (a[i] == "--visible") two(layout.VisibleWidth, layout.VisibleHeight);
      else if (a[i] == "--texture") two(layout.TextureWidth, layout.TextureHeight);
      else if (a[i] == "--format") one(layout.Format);
      else if (a[i] == "--count") one(layout.PatternCount);
      else throw std::runtime_error("unknown option " + a[i]);
    }
    // Catches a missing --pattern too, as the width defaults to 0. The height is checked in
    // BuildImageEntry.
    if (layout.PatternWidth <= 0) return Usage(usage);
    WriteWholeFile(a[1], BuildImageEntry(ReadPng(a[2]), layout));
    return 0;
  }
  if (a.size() == 4 && a[0] == "export") {
    // Every pattern of the picture, 16 to a row, as one PNG sheet, decoded as the game does.
    TASDb db = OpenOrThrow(a[1]);
    const std::string data = db.ReadRecord(a[2]);
    size_t pos = 0;
    TDecodeBudget budget;
    const auto img = ParseImageEntry(data, pos, a[2], a[1], &budget);
    const int count = img->PatternCount, pw = img->PatternWidth, ph = img->PatternHeight;
    // Rounds the rows up: 40 patterns give 16 columns and (40 + 15) / 16 = 3 rows, while 5
    // patterns give a single row only 5 columns wide.
    const int columns = std::min(count, 16), rows = count > 0 ? (count + 15) / 16 : 0;
    if (count <= 0) throw std::runtime_error(a[2] + ": the picture has no patterns");
    // The products are taken in 64 bits before w and h are stored as int. Past this check each
    // side is at most 16384, so the RGBA buffer is at most 1 GiB.
    if (int64_t{columns} * pw > kMaxToolPictureSide || int64_t{rows} * ph > kMaxToolPictureSide)
      throw std::runtime_error(a[2] + ": " + std::to_string(count) + " patterns of " + std::to_string(pw) + "x" +
                               std::to_string(ph) + " make too large a sheet");
    const int w = columns * pw, h = rows * ph;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    for (int p = 0; p < count; ++p) {
      int sheet = 0, sx = 0, sy = 0;
      if (!img->PatternSource(p, sheet, sx, sy)) continue;  // not in the sheets: left clear
      const TImageSheet& s = img->Sheets[static_cast<size_t>(sheet)];
      // Pattern 17 lands in column 1 of row 1, at (pw, ph).
      const int dx = (p % 16) * pw, dy = (p / 16) * ph;
      // The copy stops at the sheet's right and bottom edges. The rest of a pattern that crosses
      // them keeps the buffer's zero fill and is transparent.
      for (int y = 0; y < ph && sy + y < s.Height; ++y)
        for (int x = 0; x < pw && sx + x < s.Width; ++x)
          for (int c = 0; c < 4; ++c)
            rgba[((static_cast<size_t>(dy) + y) * w + dx + x) * 4 + c] =
                s.Rgba[((static_cast<size_t>(sy) + y) * s.Width + sx + x) * 4 + c];
    }
    WritePngFile(a[3], w, h, rgba);
    std::printf("%s: %d patterns of %dx%d as %dx%d\n", a[3].c_str(), count, pw, ph, w, h);
    return 0;
  }
  if (a.size() == 3 && a[0] == "info") {
    TASDb db = OpenOrThrow(a[1]);
    const TImageEntryInfo i = ReadImageEntryInfo(db.ReadRecord(a[2]));
    std::printf("format\t%d\npattern\t%d %d\nvisible\t%d %d\npatterns\t%d\ntexture\t%d %d\ntextures\t%d\n", i.Format,
                i.PatternWidth, i.PatternHeight, i.VisibleWidth, i.VisibleHeight, i.PatternCount, i.TextureWidth,
                i.TextureHeight, i.TextureCount);
    return 0;
  }
  return Usage(usage);
}

int CmdFont(const TArgs& a) {
  const char* usage = "font pack OUT.entry PNG --cell W H [--first N] [--spacing S] [--widths W,W,...]";
  if (a.size() < 3 || a[0] != "pack") return Usage(usage);
  int cw = 0, ch = 0, first = 32, spacing = 0;
  std::vector<int> widths;
  for (size_t i = 3; i < a.size(); ++i) {
    // Unlike the helpers in CmdImage, this only checks that n values follow; each branch moves i
    // itself.
    auto need = [&](size_t n) {
      if (i + n >= a.size()) throw std::runtime_error(a[i] + " needs a value");
    };
    if (a[i] == "--cell") {
      need(2);
      cw = ToInt(a[i + 1], "--cell");
      ch = ToInt(a[i + 2], "--cell");
      i += 2;
    } else if (a[i] == "--first") {
      need(1);
      first = ToInt(a[++i], "--first");
    } else if (a[i] == "--spacing") {
      need(1);
      spacing = ToInt(a[++i], "--spacing");
    } else if (a[i] == "--widths") {
      need(1);
      // Splits at commas. An empty piece, as in "5,,7", is refused by ToInt, but one trailing
      // comma adds no piece. BuildFontEntry compares the number of widths with the number of
      // glyphs, and measures the glyphs if the list is empty.
      std::stringstream ss(a[++i]);
      std::string w;
      while (std::getline(ss, w, ',')) widths.push_back(ToInt(w, "--widths"));
    } else {
      throw std::runtime_error("unknown option " + a[i]);
    }
  }
  if (cw <= 0 || ch <= 0) return Usage(usage);
  // The entry keeps only the low byte of this value, so 256 would otherwise be stored as 0.
  if (first < 0 || first > 255) throw std::runtime_error("--first must be 0 to 255");
  WriteWholeFile(a[1], BuildFontEntry(ReadPng(a[2]), cw, ch, first, spacing, widths));
  return 0;
}
