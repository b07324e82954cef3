// Font entries: parse, then measure and draw every character with every style.
#include "fuzz/fuzz_support.h"
#include "platform/font_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<TAsphyreFont> font;
  // Only EArchiveError counts as a refused entry; another exception escapes and is reported by the
  // fuzzer.
  try {
    TDecodeBudget budget;
    font = ParseFontEntry(bytes, "fuzz", "fuzz.xqa", &budget);
  } catch (const EArchiveError&) {
    return 0;
  }
  std::string all;
  // The counter is an int because an unsigned char could never reach 256.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  TNullCanvas canvas;
  for (double scale : {1.0, 0.5, 3.25}) {
    font->Scale = scale;
    // Gives spacings of 0, -0.5 and 2.25, so negative spacing is measured and drawn too.
    font->Spacing = scale - 1;
    font->StyleFlags = 15;
    font->TextWidth(all);
    font->TextHeight(all);
    font->DrawTextGradient(canvas, all, 5, 5, 0xFFFFFFFF, 0xFF0000FF);
  }
  return 0;
}
