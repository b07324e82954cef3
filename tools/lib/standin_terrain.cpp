// Stand-in tiles, decoration, ladders, air tubes and platforms: their pictures and their places in the levels.
// Terrain pictures are drawn to their collision insets, so the surface stands where it is drawn.
#include <cmath>
#include <string>
#include <vector>

#include "tools/lib/bitmap_font.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"
#include "tools/lib/standin_platforms.h"

namespace {

constexpr int kCell = 75;
constexpr int kFloorRow = 10;
constexpr double kFloorTop = kFloorRow * kCell + 46;  // where the floor's surface stands

const uint32_t Earth = Rgba(120, 80, 40);
const uint32_t Grass = Rgba(70, 170, 60);
const uint32_t Stone = Rgba(120, 120, 130);

void Label(TRgbaPicture& pic, const std::string& name, int x, int y) {
  DrawBitmapText(pic, x + 1, y + 1, name, 1, Rgba(0, 0, 0, 220));
  DrawBitmapText(pic, x, y, name, 1, Rgba(255, 255, 255));
}

// Earth from y0 down with a grass band on top, between x0 and x1.
void Ground(TRgbaPicture& pic, int x0, int x1, int y0) {
  pic.FillRect(x0, y0, x1 - x0, pic.Height - y0, Earth);
  pic.FillRect(x0, y0, x1 - x0, 8, Grass);
}

std::string Cell(const std::string& name, void (*draw)(TRgbaPicture&)) {
  TRgbaPicture pic(kCell, kCell);
  draw(pic);
  Label(pic, name, 2, 64);
  return BuildImageEntry(pic, kCell, kCell);
}

std::string Slope() {
  // Surface from (0, 46) up to (75, 10).
  TRgbaPicture pic(kCell, kCell);
  for (int x = 0; x < kCell; ++x) {
    const int top = 46 - (36 * x) / kCell;
    pic.FillRect(x, top, 1, kCell - top, Earth);
    pic.FillRect(x, top, 1, 8, Grass);
  }
  Label(pic, "slope", 2, 64);
  return BuildImageEntry(pic, kCell, kCell);
}

// A jump pad of six patterns, its spring pressed a little more in each.
std::string JumpPad() {
  const int w = 70, h = 30;
  TRgbaPicture pic(w * 6, h);
  for (int i = 0; i < 6; ++i) {
    const int x = i * w;
    const int top = 17 + i * 2;
    pic.FillRect(x + 6, top, w - 6, 4, Rgba(220, 60, 60));
    for (int y = top + 4; y < h; y += 3) pic.FillRect(x + 20, y, w - 34, 1, Rgba(200, 200, 200));
    pic.FillRect(x + 6, h - 3, w - 6, 3, Stone);
    Label(pic, "jumper1", x + 8, 2);
  }
  return BuildImageEntry(pic, w, h);
}

// A decoration: a shape in a colour with its name, in `patterns` cells laid in a row; each
// pattern shifts a bar so the animation shows.
std::string Decoration(const std::string& name, int w, int h, uint32_t colour, int patterns = 1) {
  TRgbaPicture pic(w * patterns, h);
  for (int i = 0; i < patterns; ++i) {
    const int x = i * w;
    pic.FillRect(x + 2, 2, w - 4, h - 4, colour);
    if (patterns > 1) pic.FillRect(x + 2 + (w - 8) * i / (patterns - 1), h - 10, 4, 8, Rgba(255, 255, 255));
    Label(pic, name, x + 3, 3);
  }
  return BuildImageEntry(pic, w, h);
}

// Pale eye whites under the points the eyes rest at.
void EyeWhites(std::string& entry, const std::string& name, int w, int h, uint32_t colour,
               std::initializer_list<std::pair<int, int>> points, int patterns = 1) {
  TRgbaPicture pic(w * patterns, h);
  for (int i = 0; i < patterns; ++i) {
    const int x = i * w;
    pic.FillRect(x + 2, 2, w - 4, h - 4, colour);
    for (auto [ex, ey] : points) pic.FillRect(x + ex - 2, ey - 2, 9, 8, Rgba(240, 240, 230));
    if (patterns > 1) pic.FillRect(x + 2 + (w - 8) * i / (patterns - 1), h - 10, 4, 8, Rgba(255, 255, 255));
    Label(pic, name, x + 3, 3);
  }
  entry = BuildImageEntry(pic, w, h);
}

std::string Dot(int size, uint32_t colour) {
  TRgbaPicture pic(size, size);
  pic.FillRect(0, 0, size, size, colour);
  return BuildImageEntry(pic, size, size);
}

std::string Glow() {
  TRgbaPicture pic(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const double d = std::hypot(x - 19.5, y - 19.5);
      if (d < 20) pic.Set(x, y, Rgba(255, 240, 150, static_cast<int>(255 * (1 - d / 20))));
    }
  return BuildImageEntry(pic, 40, 40);
}

// Mill blades: a cross drawn about the picture's centre (parts in draw mode 1 turn about it).
std::string Blades() {
  TRgbaPicture pic(120, 120);
  pic.FillRect(55, 0, 10, 120, Rgba(200, 180, 140));
  pic.FillRect(0, 55, 120, 10, Rgba(200, 180, 140));
  Label(pic, "melnica_part1", 4, 40);
  return BuildImageEntry(pic, 120, 120);
}

std::string Backdrop(const std::string& name, int w, int h, uint32_t top, uint32_t bottom) {
  TRgbaPicture pic(w, h);
  for (int y = 0; y < h; ++y) {
    auto mix = [&](int shift) {
      const int a = (top >> shift) & 255, b = (bottom >> shift) & 255;
      return a + (b - a) * y / h;
    };
    pic.FillRect(0, y, w, 1, Rgba(mix(0), mix(8), mix(16), mix(24)));
  }
  if (name == "parallax")
    for (int x = 0; x < w; ++x) {
      const int hill = 180 + static_cast<int>(30 * std::sin(x / 40.0));
      pic.FillRect(x, hill, 1, h - hill, Rgba(50, 110, 60));
    }
  Label(pic, name, 8, 8);
  return BuildImageEntry(pic, w, h);
}

std::string Clouds() {
  TRgbaPicture pic(200, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const double d = std::hypot((x - 100) / 100.0, (y - 30) / 30.0);
      if (d < 1) pic.Set(x, y, Rgba(255, 255, 255, static_cast<int>(200 * (1 - d))));
    }
  Label(pic, "clouds", 80, 26);
  return BuildImageEntry(pic, 200, 60);
}

TObjectInfo Tile(int32_t kind, int col, int row, const std::string& image) {
  return StandinObject(kind, col * kCell, row * kCell, 0, image);
}

// A decoration standing on the floor, h pixels tall.
TObjectInfo OnFloor(int32_t kind, double x, int h, double z, const std::string& image) {
  return StandinObject(kind, x, kFloorTop - h, z, image);
}

}  // namespace

void AddStandinTerrainPictures(TStandinData& data) {
  AddStandinPlatformPictures(data);
  for (int group = 1; group <= 4; ++group) {
    auto& a = data.Archives["data/gdata" + std::to_string(group) + ".xqa"];
    a.push_back({"levelback", 1, Backdrop("levelback", 256, 256, Rgba(90, 140, 220), Rgba(180, 210, 240))});
    a.push_back({"parallax", 1, Backdrop("parallax", 512, 256, Rgba(0, 0, 0, 0), Rgba(0, 0, 0, 0))});
    a.push_back({"clouds", 1, Clouds()});
  }
  auto& a = data.Archives["data/gdata1.xqa"];
  a.push_back({"ground_left_end", 1, Cell("ground_left_end", [](TRgbaPicture& p) { Ground(p, 36, kCell, 46); })});
  a.push_back({"ground_right_end", 1, Cell("ground_right_end", [](TRgbaPicture& p) { Ground(p, 0, kCell - 36, 46); })});
  a.push_back({"wall_left", 1, Cell("wall_left", [](TRgbaPicture& p) { p.FillRect(36, 0, kCell - 36, kCell, Stone); })});
  a.push_back({"wall_right", 1, Cell("wall_right", [](TRgbaPicture& p) { p.FillRect(0, 0, kCell - 36, kCell, Stone); })});
  a.push_back({"step_up", 1, Cell("step_up", [](TRgbaPicture& p) {
                 Ground(p, 0, kCell, 46);
                 Ground(p, 36, kCell, 0);
               })});
  a.push_back({"step_down", 1, Cell("step_down", [](TRgbaPicture& p) {
                 Ground(p, 36, kCell, 46);
                 Ground(p, 0, kCell - 36, 0);
               })});
  a.push_back({"slope", 1, Slope()});
  a.push_back({"ceiling", 1, Cell("ceiling", [](TRgbaPicture& p) { p.FillRect(0, 0, kCell, kCell - 36, Stone); })});
  a.push_back({"jumper1", 1, JumpPad()});

  std::string entry;
  EyeWhites(entry, "penek", 100, 90, Rgba(130, 90, 50), {{49, 44}, {56, 44}});
  a.push_back({"penek", 1, entry});
  a.push_back({"penek_eye", 1, Dot(4, Rgba(20, 20, 20))});
  EyeWhites(entry, "snake", 80, 60, Rgba(60, 150, 60), {{37, 8}, {42, 4}});
  a.push_back({"snake", 1, entry});
  a.push_back({"snake_eye", 1, Dot(4, Rgba(200, 20, 20))});
  a.push_back({"snake_veki", 1, Dot(14, Rgba(40, 110, 40))});
  a.push_back({"melnica", 1, Decoration("melnica", 180, 200, Rgba(150, 110, 80))});
  a.push_back({"melnica_part1", 1, Blades()});
  a.push_back({"melnica_part2", 1, Decoration("m2", 30, 30, Rgba(90, 90, 90))});
  a.push_back({"melnica_part3", 1, Decoration("m3", 30, 30, Rgba(110, 110, 110))});
  a.push_back({"melnica_part4", 1, Decoration("m4", 24, 24, Rgba(220, 200, 60), 4)});
  a.push_back({"fontan", 1, Decoration("fontan", 80, 60, Rgba(120, 140, 170))});
  a.push_back({"trees1", 1, Decoration("trees1", 200, 250, Rgba(40, 110, 50))});
  a.push_back({"light1", 1, Glow()});
  EyeWhites(entry, "tree_blink", 140, 140, Rgba(90, 70, 50), {{111, 116}, {118, 116}}, 7);
  a.push_back({"tree_blink", 1, entry});
  a.push_back({"3_tree1_eye", 1, Dot(4, Rgba(20, 20, 60))});
  a.push_back({"grass_wave", 1, Decoration("grass_wave", 60, 40, Rgba(80, 190, 70), 12)});
  a.push_back({"flower_a", 1, Decoration("flower_a", 40, 50, Rgba(220, 90, 160), 12)});
  a.push_back({"flower_b", 1, Decoration("flower_b", 40, 50, Rgba(230, 200, 60), 12)});
  a.push_back({"pauk1_stay", 1, Decoration("pauk1_stay", 40, 40, Rgba(60, 40, 70), 6)});
  a.push_back({"pauk1_other", 1, Decoration("pauk1_other", 40, 40, Rgba(90, 50, 100), 33)});
}

void AddStandinTerrainObjects(TStandinLevel& level) {
  AddStandinPlatformObjects(level);
  if (level.Level != 1) return;
  auto& objects = level.Objects;
  // A two-cell step on the floor: the cells under it keep their ground surface (so a hero
  // walking into the step stands on something) but show earth, not grass.
  for (auto& o : objects)
    if (o.Kind == 1 && o.Y == kFloorRow * kCell && (o.X == 13 * kCell || o.X == 14 * kCell)) o.ImageName = "earth";
  objects.push_back(Tile(7, 13, kFloorRow - 1, "step_up"));
  objects.push_back(Tile(8, 14, kFloorRow - 1, "step_down"));
  // A ledge in the air with a slope and ends, and a ceiling above it.
  objects.push_back(Tile(2, 16, 5, "ground_left_end"));
  objects.push_back(Tile(11, 17, 5, "slope"));
  objects.push_back(Tile(3, 18, 5, "ground_right_end"));
  objects.push_back(Tile(15, 17, 2, "ceiling"));
  // A pillar of two walls on the floor with ground on top.
  for (int row = 8; row <= 9; ++row) {
    objects.push_back(Tile(4, 21, row, "wall_left"));
    objects.push_back(Tile(6, 22, row, "wall_right"));
  }
  objects.push_back(Tile(1, 21, 7, "ground"));
  objects.push_back(Tile(1, 22, 7, "ground"));

  // The jump pad: its surface level with the floor, its waypoint 250 px above it.
  TObjectInfo pad = StandinObject(30, 1200, kFloorTop - 17, 1, "jumper1");
  pad.CheckPoints = {{1200, kFloorTop - 17 - 250, {0}}};
  objects.push_back(pad);

  objects.push_back(OnFloor(401, 300, 90, -5, "penek"));
  objects.push_back(OnFloor(423, 420, 50, -5, "flower_a"));
  objects.push_back(OnFloor(424, 470, 50, -5, "flower_b"));
  objects.push_back(OnFloor(402, 520, 60, -5, "snake"));
  objects.push_back(OnFloor(431, 610, 250, -9, "trees1"));
  objects.push_back(OnFloor(421, 820, 140, -6, "tree_blink"));
  objects.push_back(OnFloor(422, 1130, 40, -5, "grass_wave"));
  objects.push_back(OnFloor(412, 1280, 200, -8, "melnica"));
  objects.push_back(OnFloor(430, 1470, 60, -5, "fontan"));
  objects.push_back(StandinObject(425, 1290, 5 * kCell + 75, -4, "pauk1_stay"));
}
