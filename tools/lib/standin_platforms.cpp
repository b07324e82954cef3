// Stand-in ladders, air tubes and platforms: their pictures and their places in level 1.
#include "tools/lib/standin_platforms.h"

#include <string>

#include "tools/lib/bitmap_font.h"
#include "tools/lib/image_entry.h"

namespace {

constexpr int kCell = 75;
constexpr double kFloorTop = 10 * kCell + 46;  // where the floor's surface stands

// A strip of patterns of w x h, each filled by draw and labelled with the name and its number.
template <class Draw>
std::string Strip(const std::string& label, int w, int h, int patterns, Draw draw) {
  TRgbaPicture pic(w * patterns, h);
  for (int p = 0; p < patterns; ++p) {
    draw(pic, p * w, p);
    if (!label.empty()) DrawBitmapText(pic, p * w + 2, 2, label + " " + std::to_string(p), 1, Rgba(255, 255, 255));
  }
  return BuildImageEntry(pic, w, h);
}

TObjectInfo Object(int32_t kind, double x, double y, double z, const std::string& image) {
  return StandinObject(kind, x, y, z, image);
}

}  // namespace

void AddStandinPlatformPictures(TStandinData& data) {
  // The moving platform stands in every level; its standing quad is inset 16 px at each side.
  for (int group = 1; group <= 4; ++group) {
    auto& a = data.Archives["data/gdata" + std::to_string(group) + ".xqa"];
    a.push_back({"platform", 1, Strip("platform", 180, 40, 4, [](TRgbaPicture& pic, int x, int p) {
                   pic.FillRect(x + 16, 15, 148, 25, Rgba(150, 110, 70));
                   pic.FillRect(x + 16, 15, 148, 5, Rgba(200, 160, 90));
                   pic.FillRect(x + 4 + p * 4, 30, 8, 8, Rgba(250, 200, 60));  // a turning wheel
                   pic.FillRect(x + 160 - p * 4, 30, 8, 8, Rgba(250, 200, 60));
                 })});
    a.push_back({"mp1_smoke", 1, Strip("", 32, 32, 5, [](TRgbaPicture& pic, int x, int p) {
                   const int r = 4 + p * 2;
                   pic.FillRect(x + 16 - r, 16 - r, 2 * r, 2 * r, Rgba(200, 200, 200, 200 - p * 35));
                 })});
  }
  // Every world but the boss's has ladders, tubes and vanishing platforms.
  for (int group = 1; group <= 3; ++group) {
    auto& a = data.Archives["data/gdata" + std::to_string(group) + ".xqa"];
    // Narrower than the hero's quad, so a hero centred on it overlaps it.
    a.push_back({"ladder", 1, Strip("", 30, kCell, 1, [](TRgbaPicture& pic, int x, int) {
                   pic.FillRect(x + 2, 0, 5, kCell, Rgba(140, 100, 50));
                   pic.FillRect(x + 23, 0, 5, kCell, Rgba(140, 100, 50));
                   for (int y = 6; y < kCell; y += 17) pic.FillRect(x + 2, y, 26, 4, Rgba(170, 130, 70));
                 })});
    a.push_back({"airtube", 1, Strip("tube", 60, 40, 4, [](TRgbaPicture& pic, int x, int p) {
                   pic.FillRect(x, 10, 60, 30, Rgba(110, 120, 140));
                   pic.FillRect(x + 6 + p * 12, 14, 8, 20, Rgba(200, 220, 255));  // the fan turning
                 })});
    a.push_back({"dis_platform1", 1, Strip("vanish", 180, 60, 6, [](TRgbaPicture& pic, int x, int p) {
                   pic.FillRect(x + 13, 14, 154, 46, Rgba(120, 90, 160));
                   pic.FillRect(x + 13, 14, 154, 6, Rgba(170 + p * 10, 140, 210));
                 })});
    a.push_back({"dis_platform1_part1", 1, Strip("", 60, 30, 1, [](TRgbaPicture& pic, int x, int) {
                   pic.FillRect(x + 14, 12, 14, 12, Rgba(255, 255, 255));  // eye whites at the eyes' rests
                   pic.FillRect(x + 30, 12, 14, 12, Rgba(255, 255, 255));
                   pic.FillRect(x + 20, 26, 20, 3, Rgba(80, 20, 20));
                 })});
    a.push_back({"dis_platform1_eye", 1, Strip("", 6, 6, 1, [](TRgbaPicture& pic, int x, int) {
                   pic.FillRect(x, 0, 6, 6, Rgba(20, 20, 20));
                 })});
  }
}

void AddStandinPlatformObjects(TStandinLevel& level) {
  if (level.Level != 1) return;
  auto& objects = level.Objects;
  // A ladder left of the start, up to a ledge of two cells.
  objects.push_back(Object(334, 40, kFloorTop - kCell, 2, "ladder"));
  objects.push_back(Object(333, 40, kFloorTop - 2 * kCell, 2, "ladder"));
  objects.push_back(Object(335, 40, kFloorTop - 3 * kCell, 2, "ladder"));
  objects.push_back(Object(1, 1 * kCell, 7 * kCell, 0, "ground"));
  objects.push_back(Object(1, 0, 7 * kCell, 0, "ground"));
  // An air tube on the floor past the pillar, its column 300 px high.
  TObjectInfo tube = Object(590, 24 * kCell, kFloorTop - 40, 2, "airtube");
  tube.CheckPoints = {{24.0 * kCell, kFloorTop - 40 - 300, {0}}};
  objects.push_back(tube);
  // A vanishing platform beside it, within a jump of the floor.
  TObjectInfo vanish = Object(580, 25 * kCell + 30, kFloorTop - 230, 3, "");
  vanish.RealParams = {{"Period", 200}, {"OffPeriod", 100}};
  objects.push_back(vanish);
}
