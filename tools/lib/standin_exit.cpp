// The stand-in exit screen: its settings file "kresd/config.ini" (CR LF lines, "\" in the file
// names as the publisher writes them), the background and button pictures as PNG files with
// their names on them, and the two files the link buttons open.
#include <cstring>
#include <stdexcept>
#include <string>

#include "tools/lib/bitmap_font.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/standin.h"

namespace {

void Frame(TRgbaPicture& pic, int width, uint32_t colour) {
  pic.FillRect(0, 0, pic.Width, width, colour);
  pic.FillRect(0, pic.Height - width, pic.Width, width, colour);
  pic.FillRect(0, 0, width, pic.Height, colour);
  pic.FillRect(pic.Width - width, 0, width, pic.Height, colour);
}

void Centred(TRgbaPicture& pic, const std::string& text, int y, int scale) {
  DrawBitmapText(pic, (pic.Width - BitmapTextWidth(text, scale)) / 2, y, text, scale, Rgba(255, 255, 255));
}

std::string Background(const std::string& name) {
  TRgbaPicture pic(800, 600);
  for (int y = 0; y < 600; ++y) pic.FillRect(0, y, 800, 1, Rgba(20 + y / 8, 30 + y / 10, 90 + y / 6));
  Frame(pic, 4, Rgba(255, 255, 255, 180));
  Centred(pic, name, 60, 4);
  return EncodePng(pic);
}

// A 200 x 60 button face in its look's colour with its file name on it.
std::string Face(const std::string& name, int r, int g, int b) {
  TRgbaPicture pic(200, 60, Rgba(r, g, b));
  Frame(pic, 2, Rgba(255, 255, 255));
  Centred(pic, name, 26, 1);
  return EncodePng(pic);
}

}  // namespace

void AddStandinExitScreen(TStandinData& data) {
  auto& f = data.Files;
  f["kresd/back.png"] = Background("kresd/back.png");
  f["kresd/readme_normal.png"] = Face("kresd/readme_normal.png", 40, 110, 40);
  f["kresd/readme_hover.png"] = Face("kresd/readme_hover.png", 70, 170, 70);
  f["kresd/site_normal.png"] = Face("kresd/site_normal.png", 40, 60, 130);
  f["kresd/site_hover.png"] = Face("kresd/site_hover.png", 70, 100, 190);
  f["kresd/exit_normal.png"] = Face("kresd/exit_normal.png", 140, 40, 40);
  f["kresd/exit_hover.png"] = Face("kresd/exit_hover.png", 200, 70, 70);
  f["kresd/exit_disabled.png"] = Face("kresd/exit_disabled.png", 90, 90, 90);
  f["kresd/readme.txt"] = "The stand-in exit screen's first link.\r\n";
  f["kresd/site.url"] = "[InternetShortcut]\r\nURL=https://example.org/\r\n";
  // Three buttons: two links side by side, the exit button under them; a countdown of 5 s in
  // the middle, 40 px letters.
  const char* const lines[] = {
      "3",
      "kresd\\back.png",
      "100 440 200 60", "100 440 200 60", "kresd\\readme_normal.png", "kresd\\readme_hover.png", "kresd\\readme.txt",
      "500 440 200 60", "500 440 200 60", "kresd\\site_normal.png", "kresd\\site_hover.png", "kresd\\site.url",
      "300 520 200 60", "300 520 200 60", "300 520 200 60",
      "kresd\\exit_normal.png", "kresd\\exit_hover.png", "kresd\\exit_disabled.png",
      "400 300",
      "5",
      "255 220 0",
      "TRUE",
      "40",
  };
  std::string ini;
  for (const char* line : lines) ini += std::string(line) + "\r\n";
  f["kresd/config.ini"] = ini;
}
