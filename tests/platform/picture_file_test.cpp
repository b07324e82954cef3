/*
 * Writes small pictures to a temporary folder as PNG, JPEG and BMP, and reads them back through
 * ReadPictureFile and LoadPictureImage. The JPEG and BMP writers here call libjpeg and SDL
 * directly, so the decoders are checked against files made by other code. The remaining tests
 * cover refused files and how a picture is fitted to a requested pattern size.
 */
#include "platform/picture_file.h"

#include "platform/byte_stream.h"
#include "platform/textfile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "tests/support/temp_folder.h"
#include "tools/lib/image_entry.h"

namespace fs = std::filesystem;

namespace {

class PictureFile : public ::testing::Test {
 protected:
  std::string Path(const char* name) { return Folder.File(name); }
  TTempFolder Folder{"picture_file"};
};

// A w x h picture, red rising to the right, green downwards, blue 50.
TRgbaPicture Ramp(int w, int h) {
  TRgbaPicture pic(w, h);
  // Red sits in the lowest byte: (1, 3) gives 0xFF327828, that is red 40 and green 120. Sides must
  // stay at 7 or less, since 7 * 40 = 280 no longer fits a byte.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pic.Set(x, y, 0xFF320000u | (y * 40) << 8 | x * 40);
  return pic;
}

void WriteJpeg(const std::string& path, const TRgbaPicture& pic) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  jpeg_stdio_dest(&info, f);
  info.image_width = pic.Width;
  info.image_height = pic.Height;
  info.input_components = 4;
  // Must be set before jpeg_set_defaults, which derives the file's colour space and components
  // from it.
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  // Gives colour the same resolution as brightness. With the default subsampling, neighbouring
  // pixels would share colour and the ramp would drift beyond the test's tolerance.
  for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(pic.At(0, info.next_scanline));
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Writes out the remaining data, so it has to come before the file is closed.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(f);
}

void WriteBmp(const std::string& path, const TRgbaPicture& pic) {
  // The surface borrows the picture's pixels instead of copying them, so pic must outlive it;
  // freeing the surface leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pic.Rgba.data()), pic.Width, pic.Height,
                                                      32, pic.Width * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

TEST_F(PictureFile, PngJpegAndBmpDecodeToTheSamePixels) {
  const TRgbaPicture pic = Ramp(5, 3);
  WritePng(Path("a.png"), pic);
  WriteJpeg(Path("a.jpg"), pic);
  WriteBmp(Path("a.bmp"), pic);
  // Told apart by their contents, not their names.
  fs::copy_file(Path("a.jpg"), Path("jpeg.png"));
  for (const char* name : {"a.png", "a.bmp", "a.jpg", "jpeg.png"}) {
    SCOPED_TRACE(name);
    const TImageSheet got = ReadPictureFile(Path(name));
    ASSERT_EQ(got.Width, 5);
    ASSERT_EQ(got.Height, 3);
    // Matches both a.jpg and jpeg.png; the PNG and BMP must come back exact.
    const int tolerance = std::string(name).find("jp") != std::string::npos ? 8 : 0;  // lossy
    for (size_t i = 0; i < got.Rgba.size(); ++i) EXPECT_NEAR(got.Rgba[i], pic.Rgba[i], tolerance) << i;
  }
}

TEST_F(PictureFile, OtherFilesAndHugePicturesAreRefused) {
  Folder.Write("text.png", "not a picture");
  Folder.Write("cut.png", "\x89PNG\r\n\x1a\n");
  // One pixel over the limit in width alone, which is enough to be refused.
  WritePng(Path("wide.png"), TRgbaPicture(kMaxPictureSide + 1, 1));
  for (const char* name : {"text.png", "cut.png", "wide.png", "missing.png"}) {
    try {
      ReadPictureFile(Path(name));
      ADD_FAILURE() << name << " was read";
    } catch (const EInOutError& e) {
      // A file that cannot be opened raises EInOutError; one that opens but has unusable contents
      // raises EDataError carrying the path.
      EXPECT_EQ(std::string(name), "missing.png");
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    } catch (const EDataError& e) {
      EXPECT_EQ(e.FileName, Path(name));
    }
  }
}

TEST_F(PictureFile, TheImageIsOnePatternFromTheTopLeftSeeThroughBeyondThePicture) {
  WritePng(Path("a.png"), Ramp(4, 4));
  // The 4 x 4 picture is cropped to 2 columns and extended to 6 rows, so rows 4 and 5 lie below
  // it.
  auto image = LoadPictureImage(Path("a.png"), "a", 2, 6);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Name, "a");
  EXPECT_EQ(image->PatternCount, 1);
  ASSERT_EQ(image->Sheets.size(), 1u);
  const TImageSheet& s = image->Sheets[0];
  ASSERT_EQ(s.Width, 2);
  ASSERT_EQ(s.Height, 6);
  EXPECT_EQ(s.Rgba[(3 * 2 + 1) * 4], 40);    // red of (1, 3)
  EXPECT_EQ(s.Rgba[(4 * 2 + 1) * 4 + 3], 0);  // below the picture: see-through
  // A pattern of no size draws nothing, but the picture still had to decode.
  image = LoadPictureImage(Path("a.png"), "a", 0, 60);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->PatternCount, 0);
  EXPECT_THROW(LoadPictureImage(Path("b.png"), "b", 2, 2), EInOutError);
}

}  // namespace
