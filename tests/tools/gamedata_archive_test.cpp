/*
 * Drives the archive, image and font commands in process, with real files in a temporary folder,
 * and checks exit codes, printed text and extracted bytes. Most tests pack something and read it
 * back; one builds an archive by hand, so that the reader is not tested only against its own
 * writer. The last goes through failing calls and looks for a telling word in the error text.
 */
#include <gtest/gtest.h>
#include <zlib.h>


#include "platform/ascii.h"
#include "platform/md5.h"
#include "tests/support/temp_folder.h"
#include "tools/lib/archive_writer.h"
#include "tools/lib/commands.h"
#include "tools/lib/image_entry.h"

namespace {

class GamedataArchiveTest : public ::testing::Test {
 protected:
  std::string Put(const std::string& name, const std::string& bytes) { return Folder.Write(name, bytes); }
  // Runs a command, answering its exit code, stdout and stderr.
  template <typename F>
  static int Run(F cmd, const TArgs& args, std::string* out = nullptr, std::string* err = nullptr) {
    // Both captures must be ended before the next Run, so exceptions are caught below rather than
    // allowed to leave between start and end.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int rc;
    try {
      rc = cmd(args);
    } catch (const std::exception& e) {
      // main() turns these into a message and exit code 1
      std::fprintf(stderr, "gamedata: %s\n", e.what());
      rc = 1;
    }
    const std::string o = testing::internal::GetCapturedStdout();
    const std::string e = testing::internal::GetCapturedStderr();
    if (out) *out = o;
    if (err) *err = e;
    return rc;
  }
  TTempFolder Folder{"gamedata_test"};
  // Declared after Folder because it is initialised from it.
  const std::string Dir = Folder.Path().string() + "/";
};

TEST_F(GamedataArchiveTest, PackListExtractRoundTrip) {
  std::string binary;
  // 70000 bytes of varied values, zeros among them. The largest product, 69999 * 7919, is about
  // 554 million and still fits an int.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919) >> 3);
  const std::string a = Put("a.bin", binary), b = Put("b.txt", "hello"), c = Put("c", "");
  const std::string arc = Dir + "out.xqa";
  // A --type holds for the entry after it: Pic is listed with type 1 and font0 with type 3. The
  // empty file is there to check that an entry without data survives.
  ASSERT_EQ(Run(CmdArchive, {"pack", arc, "--type", "1", "Pic=" + a, "--type", "3", "font0=" + b, "empty=" + c}), 0);

  std::string out;
  ASSERT_EQ(Run(CmdArchive, {"list", arc}, &out), 0);
  const std::string md5 = HexBytes(Md5Digest("hello"));
  EXPECT_NE(out.find("Pic\t1\t70000\t"), std::string::npos) << out;
  EXPECT_NE(out.find("font0\t3\t5\t"), std::string::npos) << out;
  EXPECT_NE(out.find("\t" + md5 + "\n"), std::string::npos) << out;
  EXPECT_LT(out.find("Pic"), out.find("font0"));
  EXPECT_LT(out.find("font0"), out.find("empty"));

  // The keys differ in case from the packed ones, so this also checks that lookup ignores case.
  struct {
    const char* key;
    std::string want;
  } cases[] = {{"pic", binary}, {"FONT0", "hello"}, {"empty", ""}};
  for (const auto& k : cases) {
    ASSERT_EQ(Run(CmdArchive, {"extract", arc, k.key, Dir + "x"}), 0) << k.key;
    EXPECT_EQ(Folder.Read("x"), k.want) << k.key;
  }
}

// Another writer may put the table first and store the data uncompressed inside the zlib stream.
TEST_F(GamedataArchiveTest, ReadsAnArchiveLaidOutDifferently) {
  const std::string data = "stored, not deflated";
  std::string z = "\x78\x01";
  z += '\x01';  // final stored block
  // A stored block gives its length low byte first, then the complement of that length. For these
  // 20 bytes that is 14 00 EB FF.
  const uint16_t n = static_cast<uint16_t>(data.size());
  z += static_cast<char>(n & 0xFF);
  z += static_cast<char>(n >> 8);
  z += static_cast<char>(~n & 0xFF);
  z += static_cast<char>((~n >> 8) & 0xFF);
  z += data;
  const uLong ad = adler32(1, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
  // The zlib stream ends with the Adler-32 of the plain data, high byte first, unlike the block
  // length above.
  for (int s = 24; s >= 0; s -= 8) z += static_cast<char>((ad >> s) & 0xFF);

  // Copies the integer as it lies in memory, so the low byte comes first on a little-endian
  // machine, as the archive expects.
  auto i32 = [](std::string& s, int32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
  const std::string key = "Note.TXT";
  std::string f = "ASDb";
  i32(f, 1);
  // The table begins at 12, straight after the header of magic, count and table offset.
  i32(f, 12);
  // The table's only row is key length, key and entry offset, so the entry begins at 12 + 4 + 8 +
  // 4 = 28.
  const int32_t entryAt = 12 + 4 + static_cast<int32_t>(key.size()) + 4;
  i32(f, static_cast<int32_t>(key.size()));
  f += key;
  i32(f, entryAt);
  // The length is given because the literal holds a zero byte, at which a plain C string would
  // end.
  f += std::string("\x07\x00", 2);
  i32(f, static_cast<int32_t>(data.size()));
  i32(f, static_cast<int32_t>(z.size()));
  const double date = 45000.5;
  f.append(reinterpret_cast<const char*>(&date), 8);
  f += Md5Digest(data);
  // Two bytes of cipher flag and eight of cipher start data, all zero for plain data.
  f.append(10, '\x00');
  f += z;
  const std::string arc = Put("other.xqa", f);

  std::string out;
  ASSERT_EQ(Run(CmdArchive, {"list", arc}, &out), 0);
  // The stored size is 2 + 1 + 4 + 20 + 4 = 31, more than the 20 bytes of data, so the listing
  // must take both sizes from the entry.
  EXPECT_EQ(out, "Note.TXT\t7\t20\t" + std::to_string(z.size()) + "\t" + HexBytes(Md5Digest(data)) + "\n");
  ASSERT_EQ(Run(CmdArchive, {"extract", arc, "note.txt", Dir + "o"}), 0);
  EXPECT_EQ(Folder.Read("o"), data);
}

TEST_F(GamedataArchiveTest, ImagePackAndInfo) {
  // A 30 x 10 strip cut into 10 x 10 patterns gives three; a 20 x 10 texture holds two of them,
  // hence the two textures expected below.
  TRgbaPicture strip(30, 10, 0xFF336699);
  WritePng(Dir + "s.png", strip);
  ASSERT_EQ(Run(CmdImage, {"pack", Dir + "s.entry", Dir + "s.png", "--pattern", "10", "10", "--format", "1",
                           "--texture", "20", "10"}),
            0);
  ASSERT_EQ(Run(CmdArchive, {"pack", Dir + "i.xqa", "--type", "1", "strip=" + Dir + "s.entry"}), 0);
  std::string out;
  ASSERT_EQ(Run(CmdImage, {"info", Dir + "i.xqa", "strip"}, &out), 0);
  EXPECT_EQ(out, "format\t1\npattern\t10 10\nvisible\t10 10\npatterns\t3\ntexture\t20 10\ntextures\t2\n");

  TRgbaPicture glyphs(16, 8);
  glyphs.FillRect(0, 0, 3, 8, 0xFFFFFFFF);
  WritePng(Dir + "g.png", glyphs);
  EXPECT_EQ(Run(CmdFont, {"pack", Dir + "f.entry", Dir + "g.png", "--cell", "8", "8", "--first", "192"}), 0);
  // The entry starts with the first character code, and 192 is 0xC0.
  EXPECT_EQ(Folder.Read("f.entry").substr(0, 1), "\xC0");
}

TEST_F(GamedataArchiveTest, ErrorsGoToStderrWithNonZeroExit) {
  const std::string junk = Put("junk.xqa", "ASDb\x05\x00\x00\x00\x0c\x00\x00\x00");
  const std::string png = Dir + "p.png";
  WritePng(png, TRgbaPicture(4, 4));
  // The expected text is only a part of the message: a file name, a format word or the usage,
  // whichever tells the user what to mend.
  struct Case {
    int (*cmd)(const TArgs&);
    TArgs args;
    const char* expect;
  } cases[] = {
      {CmdArchive, {"list", Dir + "none.xqa"}, "none.xqa"},
      {CmdArchive, {"list", junk}, "junk.xqa"},
      {CmdArchive, {"extract", junk, "k", Dir + "o"}, "junk.xqa"},
      {CmdArchive, {"pack", Dir + "o.xqa", "nokey"}, "KEY=FILE"},
      {CmdArchive, {"pack", Dir + "o.xqa", "k=" + Dir + "missing"}, "missing"},
      {CmdArchive, {"bogus"}, "usage"},
      {CmdImage, {"pack", Dir + "e", png, "--pattern", "0", "4"}, "usage"},
      {CmdImage, {"pack", Dir + "e", png, "--pattern", "4", "4", "--format", "11"}, "pixel format"},
      {CmdImage, {"pack", Dir + "e", Dir + "junk.xqa", "--pattern", "4", "4"}, "PNG"},
      {CmdFont, {"pack", Dir + "f", png}, "usage"},
  };
  for (const Case& c : cases) {
    std::string err;
    // Run turns an exception into a message and code 1, so commands that throw and commands that
    // return a code pass the same check.
    EXPECT_NE(Run(c.cmd, c.args, nullptr, &err), 0) << c.args[0] << " " << c.expect;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
}

}  // namespace
