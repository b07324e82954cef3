// Stand-in pictures of the loading screen and the fonts of the scenes and the menus.
#include <cmath>

#include "platform/numbers.h"
#include "platform/text1251.h"
#include "tools/lib/bitmap_font.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/standin.h"

namespace {

// The loading screen: a dark blue gradient, a frame, the title and the dots' track at y 426.
std::string PreloadingPicture() {
  TRgbaPicture pic(800, 600);
  for (int y = 0; y < 600; ++y) {
    const int v = 20 + y * 40 / 600;
    pic.FillRect(0, y, 800, 1, Rgba(v / 2, v, v * 2));
  }
  pic.FillRect(40, 40, 720, 4, Rgba(90, 140, 220));
  pic.FillRect(40, 556, 720, 4, Rgba(90, 140, 220));
  pic.FillRect(40, 40, 4, 520, Rgba(90, 140, 220));
  pic.FillRect(756, 40, 4, 520, Rgba(90, 140, 220));
  const std::string title = W1251("Квилло");
  DrawBitmapText(pic, 400 - BitmapTextWidth(title, 10) / 2 + 4, 184, title, 10, Rgba(10, 20, 40));
  DrawBitmapText(pic, 400 - BitmapTextWidth(title, 10) / 2, 180, title, 10, Rgba(255, 210, 80));
  const std::string loading = W1251("Загрузка...");
  DrawBitmapText(pic, 400 - BitmapTextWidth(loading, 3) / 2, 380, loading, 3, Rgba(200, 220, 255));
  pic.FillRect(290, 420, 220, 28, Rgba(10, 20, 50));
  return BuildImageEntry(pic, 800, 600);
}

// The moving dot: a soft yellow disc.
std::string PreloadingPoint() {
  TRgbaPicture pic(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const double d = std::hypot(x - 7.5, y - 7.5);
      if (d < 7.5) pic.Set(x, y, Rgba(255, 220 - Trunc(d * 10), 60, d < 6 ? 255 : 128));
    }
  return BuildImageEntry(pic, 16, 16);
}

}  // namespace

void AddStandinPictures(TStandinData& data) {
  auto& data1 = data.Archives["data/data1.xqa"];
  data1.push_back({"preloading", 1, PreloadingPicture()});
  data1.push_back({"preloading_point", 1, PreloadingPoint()});

  // Fonts are found by list index; the scenes use indexes 0 to 19. Pixel scales vary so titles
  // and small print differ in size.
  static const int kScales[20] = {2, 2, 3, 2, 1, 2, 3, 2, 2, 1, 2, 3, 2, 2, 1, 2, 2, 3, 2, 2};
  auto& main = data.Archives["data/data.xqa"];
  for (int i = 0; i < 20; ++i) main.push_back({"font" + std::to_string(i), 3, BuildBitmapFontEntry(kScales[i])});
  main.push_back({"sharetext", 3, BuildBitmapFontEntry(3)});

  data.Archives["data/gdata.xqa"];  // present and empty: its fonts and images come later
}
