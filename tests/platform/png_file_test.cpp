/*
 * Round-trips pixels through the PNG writer and reader, then checks that bad input is refused with
 * an error a user can act on. Reading failures separate damaged contents, which raise EDataError
 * with the file's name, from a missing file, which raises EInOutError.
 */
#include "platform/png_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/textfile.h"
#include "tests/support/temp_folder.h"

namespace {

class PngFile : public ::testing::Test {
 protected:
  TTempFolder Folder{"png_file"};
};

// Pixels that do not compress away, so a cut file loses picture data.
std::vector<uint8_t> Noise(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  uint32_t s = 1;
  // Takes the top byte because the low bits of such a generator repeat after short periods and
  // would compress well.
  for (uint8_t& b : px) b = static_cast<uint8_t>((s = s * 134775813u + 1) >> 24);
  return px;
}

TEST_F(PngFile, WrittenPixelsReadBackTheSame) {
  const std::vector<uint8_t> px = Noise(7, 5);
  WritePngFile(Folder.File("a.png"), 7, 5, px);
  // The file must hold exactly the encoder's bytes.
  EXPECT_EQ(Folder.Read("a.png"), EncodePngRgba(7, 5, px));
  const TImageSheet got = ReadPngFile(Folder.File("a.png"));
  EXPECT_EQ(got.Width, 7);
  EXPECT_EQ(got.Height, 5);
  EXPECT_EQ(got.Rgba, px);
}

TEST_F(PngFile, DamagedMissingAndOversizedFilesAreRefusedNamingTheFile) {
  const std::string png = EncodePngRgba(32, 32, Noise(32, 32));
  Folder.Write("text.png", "not a picture");
  Folder.Write("cut.png", png.substr(0, png.size() / 2));
  Folder.Write("big.png", EncodePngRgba(9, 3, Noise(9, 3)));
  struct Case {
    const char* name;
    int maxSide;
    const char* what;
  } cases[] = {
      {"text.png", kMaxPictureSide, "not a readable PNG"},
      {"cut.png", kMaxPictureSide, "damaged PNG"},
      {"big.png", 8, "9 x 3 is too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ReadPngFile(Folder.File(c.name), c.maxSide);
      ADD_FAILURE() << "read";
    } catch (const EDataError& e) {
      EXPECT_EQ(e.FileName, Folder.File(c.name));
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
  // The same file passes with a limit of 9, so a side equal to the limit is allowed.
  EXPECT_EQ(ReadPngFile(Folder.File("big.png"), 9).Width, 9);
  EXPECT_THROW(ReadPngFile(Folder.File("missing.png")), EInOutError);
}

TEST(PngEncode, TooFewPixelsAreRefused) {
  // 2 x 2 pixels need 16 bytes, so this is one short. In the next case the empty buffer fits the
  // size, and the zero width alone is the reason for refusal.
  EXPECT_THROW(EncodePngRgba(2, 2, std::vector<uint8_t>(15)), std::runtime_error);
  EXPECT_THROW(EncodePngRgba(0, 2, {}), std::runtime_error);
}

}  // namespace
