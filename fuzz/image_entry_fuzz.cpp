// Image entries, in each of the eleven pixel formats: parse and decode, then draw every
// pattern (and one past the count) as the sprites do.
#include "fuzz/fuzz_support.h"
#include "platform/image_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TDecodeBudget budget;
  size_t pos = 0;
  std::unique_ptr<TAsphyreImage> img;
  try {
    img = ParseImageEntry(bytes, pos, "fuzz", "fuzz.xqa", &budget);
  } catch (const EArchiveError&) {
    return 0;
  }
  if (pos > bytes.size()) FuzzFinding("position past the entry");
  TNullCanvas canvas;
  const int count = std::min(img->PatternCount, 4096);
  for (int p = -1; p <= count; ++p) canvas.DrawImage(img.get(), 10, 10, p, 0x504);
  return 0;
}
