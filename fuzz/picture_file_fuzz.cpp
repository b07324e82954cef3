// Loose pictures (PNG, JPEG or BMP, told apart by their first bytes), as the exit screen reads
// them from "kresd": either a picture within the size cap or the data error naming the file.
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/byte_stream.h"
#include "platform/picture_file.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteScratchFile(data, size, ".picture");
  TImageSheet picture;
  try {
    picture = ReadPictureFile(path);
  } catch (const EDataError& e) {
    if (e.FileName != path) FuzzFinding("a damaged picture's error names another file");
    return 0;
  } catch (const EInOutError&) {
    return 0;
  }
  if (picture.Width <= 0 || picture.Height <= 0 || picture.Width > kMaxPictureSide || picture.Height > kMaxPictureSide)
    FuzzFinding("a picture outside the size cap was read");
  if (picture.Rgba.size() != static_cast<size_t>(picture.Width) * picture.Height * 4)
    FuzzFinding("a picture's pixels do not match its size");
  auto image = LoadPictureImage(path, "p", 16, 16);
  if (!image || image->Sheets.size() != 1 || image->Sheets[0].Rgba.size() != 16 * 16 * 4)
    FuzzFinding("a picture that reads gives no one-pattern image");
  return 0;
}
