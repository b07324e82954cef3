// Stand-in pictures of the menus, the logo, the cursor, the particles, the level-start and story
// screens: gradients and shapes with the picture's name written on it, so a screenshot shows
// which picture stands where.
#include <cmath>
#include <cstdlib>
#include <vector>
#include <string>

#include "tools/lib/bitmap_font.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/standin.h"

namespace {

// A colour of its own for every name.
void NameColour(const std::string& name, int& r, int& g, int& b) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  r = 60 + static_cast<int>(h & 127);
  g = 60 + static_cast<int>((h >> 8) & 127);
  b = 60 + static_cast<int>((h >> 16) & 127);
}

void Label(TRgbaPicture& pic, const std::string& name, int y, int scale) {
  const int w = BitmapTextWidth(name, scale);
  const int x = (pic.Width - w) / 2;
  DrawBitmapText(pic, x + scale, y + scale, name, scale, Rgba(0, 0, 0, 200));
  DrawBitmapText(pic, x, y, name, scale, Rgba(255, 255, 255));
}

// A full-screen picture: a vertical gradient in the name's colour, a frame and the name.
std::string Screen(const std::string& name, int w = 800, int h = 600, int alpha = 255) {
  int r, g, b;
  NameColour(name, r, g, b);
  TRgbaPicture pic(w, h);
  for (int y = 0; y < h; ++y) {
    const double k = 0.45 + 0.55 * y / h;
    pic.FillRect(0, y, w, 1, Rgba(static_cast<int>(r * k), static_cast<int>(g * k), static_cast<int>(b * k), alpha));
  }
  const uint32_t edge = Rgba(255, 255, 255, 160);
  pic.FillRect(0, 0, w, 3, edge);
  pic.FillRect(0, h - 3, w, 3, edge);
  pic.FillRect(0, 0, 3, h, edge);
  pic.FillRect(w - 3, 0, 3, h, edge);
  const int scale = w >= 400 ? 4 : (w >= 150 ? 2 : 1);
  Label(pic, name, h / 2 - 4 * scale, scale);
  return BuildImageEntry(pic, w, h);
}

// Mostly see-through, with the name at the top (drawn over the backdrop).
std::string Title() {
  TRgbaPicture pic(800, 600);
  pic.FillRect(0, 20, 800, 70, Rgba(20, 30, 80, 170));
  Label(pic, "title", 34, 5);
  return BuildImageEntry(pic, 800, 600);
}

std::string BlackScreen() { return BuildImageEntry(TRgbaPicture(800, 600, Rgba(0, 0, 0)), 800, 600); }

// Four frames of an arrow whose colour pulses; the hot spot is near its tip at (3, 3).
std::string Cursor() {
  const int frames = 4;
  TRgbaPicture pic(32 * frames, 32);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x <= y / 2 + 1 && x < 16; ++x) {
        const bool edge = x == 0 || x == y / 2 + 1 || y == 23;
        pic.Set(f * 32 + 3 + x, 3 + y, edge ? Rgba(0, 0, 0) : Rgba(255, 200 + f * 15, 60 + f * 40));
      }
  return BuildImageEntry(pic, 32, 32);
}

// Soft round dots, one per pattern, white so the particle colours tint them.
std::string Particles() {
  const int frames = 4;
  TRgbaPicture pic(32 * frames, 32);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const double d = std::hypot(x - 15.5, y - 15.5) / (16.0 - f * 2.5);
        if (d < 1.0) pic.Set(f * 32 + x, y, Rgba(255, 255, 255, static_cast<int>(255 * (1.0 - d) * (1.0 - d))));
      }
  return BuildImageEntry(pic, 32, 32);
}

// One look of a button at x: its shade fading downwards, a light top edge and a dark bottom one.
void ButtonLook(TRgbaPicture& pic, int x, int w, int h, const int (&shade)[3]) {
  for (int y = 0; y < h; ++y) {
    const double k = 1.1 - 0.5 * y / h;
    pic.FillRect(x, y, w, 1,
                 Rgba(static_cast<int>(shade[0] * k), static_cast<int>(shade[1] * k), static_cast<int>(shade[2] * k)));
  }
  pic.FillRect(x, 0, w, 2, Rgba(255, 220, 150));
  pic.FillRect(x, h - 2, w, 2, Rgba(60, 30, 10));
}

// The menu button: normal, hovered and pressed looks side by side, the name in the middle.
std::string MenuButton() {
  const int w = 160, h = 36;
  TRgbaPicture pic(w * 3, h);
  const int shade[3][3] = {{150, 90, 40}, {210, 140, 60}, {100, 55, 20}};
  for (int p = 0; p < 3; ++p) {
    ButtonLook(pic, p * w, w, h, shade[p]);
    pic.FillRect(p * w, 0, 2, h, Rgba(255, 220, 150));
    pic.FillRect(p * w + w - 2, 0, 2, h, Rgba(60, 30, 10));
    const std::string name = p == 0 ? "button" : (p == 1 ? "hover" : "pressed");
    DrawBitmapText(pic, p * w + 6, 4, name, 1, Rgba(255, 255, 255, 140));
  }
  return BuildImageEntry(pic, w, h);
}

// Tab and toggle buttons: four looks numbered 0 to 3, so a screenshot shows which glyph a
// button shows.
std::string ToggleButton() {
  const int w = 160, h = 36;
  TRgbaPicture pic(w * 4, h);
  const int shade[4][3] = {{150, 90, 40}, {60, 130, 60}, {100, 55, 20}, {40, 80, 40}};
  for (int p = 0; p < 4; ++p) {
    ButtonLook(pic, p * w, w, h, shade[p]);
    DrawBitmapText(pic, p * w + 6, 6, std::to_string(p), 3, Rgba(255, 255, 255, 200));
  }
  return BuildImageEntry(pic, w, h);
}

// The hover ornament: a diamond, gold when still and orange while it moves.
std::string Ornament() {
  const int s = 20;
  TRgbaPicture pic(s * 2, s);
  for (int p = 0; p < 2; ++p)
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x)
        if (std::abs(x - s / 2) + std::abs(y - s / 2) <= s / 2 - 1)
          pic.Set(p * s + x, y, p == 0 ? Rgba(255, 220, 80) : Rgba(255, 140, 40));
  return BuildImageEntry(pic, s, s);
}

}  // namespace

// The name under which a screen form's stand-in picture is stored.
std::string StandinFormPictureName(const std::string& form) { return "form_" + form; }

const std::vector<std::string>& StandinFormNames() {
  static const std::vector<std::string> names = {
      "scr_mainmenu", "scr_exitgame", "scr_help", "scr_highscore", "scr_clear", "scr_change", "scr_create",
      "scr_delete", "scr_entername", "scr_options", "scr_sound", "scr_graphics", "scr_controls", "scr_exittomm",
      "scr_yourscoreis", "scr_ycountry", "scr_sendscore", "scr_choosedif", "scr_stagecomplete", "scr_howtoplay",
      "scr_story", "scr_gameover", "scr_question", "scr_console", "scr_cl", "cl_page1", "cl_page2", "cl_page3"};
  return names;
}

int StandinImageIndex(const TStandinData& data, const std::string& name) {
  // The start-up order: the pictures of data.xqa, then of gdata.xqa, then of data1.xqa.
  int index = 0;
  for (const char* archive : {"data/data.xqa", "data/gdata.xqa", "data/data1.xqa"}) {
    auto it = data.Archives.find(archive);
    if (it == data.Archives.end()) continue;
    for (const TStandinEntry& e : it->second) {
      if (e.Type != 1) continue;
      if (e.Key == name) return index;
      ++index;
    }
  }
  return -1;
}

void AddStandinMenuPictures(TStandinData& data) {
  auto& main = data.Archives["data/data.xqa"];
  // The first ten pictures keep their places: the particle systems draw with the tenth.
  main.push_back({"back", 1, Screen("back")});
  main.push_back({"title", 1, Title()});
  main.push_back({"blackscreen", 1, BlackScreen()});
  main.push_back({"cursor", 1, Cursor()});
  main.push_back({"logo", 1, Screen("logo", 400, 200)});
  main.push_back({"load1", 1, Screen("load1")});
  main.push_back({"load2", 1, Screen("load2")});
  main.push_back({"load3", 1, Screen("load3")});
  main.push_back({"pressanykey", 1, Screen("pressanykey", 200, 32, 220)});
  main.push_back({"particles", 1, Particles()});
  for (int i = 1; i <= 4; ++i) main.push_back({"helpscreen" + std::to_string(i), 1, Screen("helpscreen" + std::to_string(i), 360, 280)});
  main.push_back({"htpscreen1", 1, Screen("htpscreen1", 300, 200)});
  main.push_back({"htpscreen2", 1, Screen("htpscreen2", 300, 200)});
  for (int i = 1; i <= 7; ++i) main.push_back({"story" + std::to_string(i), 1, Screen("story" + std::to_string(i))});
  main.push_back({"endgame", 1, Screen("endgame")});
  main.push_back({"press_end", 1, Screen("press_end", 700, 60)});
  // The blinds behind a changing screen: the panels of play and the menu windows.
  main.push_back({"window3_blind", 1, Screen("window3_blind", 400, 300)});
  main.push_back({"window4_blind", 1, Screen("window4_blind", 288, 236)});
  main.push_back({"menubutton", 1, MenuButton()});
  main.push_back({"ornament", 1, Ornament()});
  for (const std::string& form : StandinFormNames())
    main.push_back({StandinFormPictureName(form), 1, Screen(form, 120, 90, 235)});
  main.push_back({"togglebutton", 1, ToggleButton()});

  // The level-start pictures come before the level's own archive loads.
  auto& gdata = data.Archives["data/gdata.xqa"];
  static const int kPictures[30] = {2, 3, 2, 2, 1, 3, 1, 2, 3, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 1, 1, 2, 2};
  for (int level = 1; level <= 30; ++level)
    for (int i = 1; i <= kPictures[level - 1]; ++i) {
      const std::string name = std::to_string(level) + "-" + std::to_string(i);
      gdata.push_back({name, 1, Screen(name, 120, 80)});
    }
}
