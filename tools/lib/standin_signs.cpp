// Stand-in checkpoint signs, teleporters, hint signs, the boss and the heads-up pictures: their
// pictures and their places in the levels.
#include <cmath>
#include <string>

#include "tools/lib/bitmap_font.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

namespace {

constexpr int kCell = 75;
constexpr int kFloorTop = 10 * kCell + 46;  // the floor's surface, away from its steps

enum class TShape { Box, Disc, Frame, Arrow };

// Patterns side by side, each the shape in its colour with a bright mark that moves from
// pattern to pattern, and the name on the first line when it fits.
std::string Picture(const std::string& name, int w, int h, int patterns, TShape shape, uint32_t colour) {
  TRgbaPicture pic(w * patterns, h);
  FillPatterns(pic, w, h, patterns, colour, [&](int x, int y, double u, double v, int) {
    switch (shape) {
      case TShape::Box: return true;
      case TShape::Disc: return u * u + v * v < 1;
      case TShape::Frame: return x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
      case TShape::Arrow: return v < 0.2 ? std::fabs(u) < (v + 1) * 0.6 : std::fabs(u) < 0.25;
    }
    return false;
  });
  if (patterns > 1 && w >= 8 && h >= 8)
    for (int p = 0; p < patterns; ++p)
      pic.FillRect(p * w + p * (w - 4) / (patterns - 1), h - 4, 4, 4, Rgba(255, 255, 255, 230));
  if (h >= 12) LabelPatterns(pic, name, w, patterns, Rgba(0, 0, 0));
  return BuildImageEntry(pic, w, h);
}

// A teleporter opens over its 9 patterns: a pad with a gap that widens.
std::string Teleporter() {
  const int w = 120, h = 60, patterns = 9;
  TRgbaPicture pic(w * patterns, h);
  for (int p = 0; p < patterns; ++p) {
    pic.FillRect(p * w, 40, w, 20, Rgba(90, 90, 140));
    const int open = p * 6;
    pic.FillRect(p * w + w / 2 - open, 30, 2 * open, 10, Rgba(150, 220, 255));
  }
  return BuildImageEntry(pic, w, h);
}

constexpr const char* kTeleporterImage = "teleport";

}  // namespace

void AddStandinSignPictures(TStandinData& data) {
  for (int group = 1; group <= 4; ++group) {
    auto& a = data.Archives["data/gdata" + std::to_string(group) + ".xqa"];
    for (int n = 1; n <= 6; ++n) {
      const std::string name = "save_table" + std::to_string(n);
      a.push_back({name, 1, Picture(name, 80, 120, 3, TShape::Box, Rgba(150, 110, 60))});
    }
    a.push_back({kTeleporterImage, 1, Teleporter()});
    a.push_back({"portal_light", 1, Picture("portal_light", 132, 80, 1, TShape::Disc, Rgba(170, 230, 255, 120))});
    for (int n = 1; n <= 3; ++n) {
      const std::string name = "question_table" + std::to_string(n);
      a.push_back({name, 1, Picture(name, 90, 90, 1, TShape::Box, Rgba(230, 200, 80))});
    }
    // The heads-up display.
    a.push_back({"radar", 1, Picture("radar", 70, 64, 1, TShape::Disc, Rgba(30, 60, 40, 200))});
    a.push_back({"radar_almaz", 1, Picture("", 20, 20, 4, TShape::Disc, Rgba(120, 60, 200))});
    a.push_back({"radar_arrow", 1, Picture("", 16, 20, 1, TShape::Arrow, Rgba(250, 230, 60))});
    a.push_back({"h_bar", 1, Picture("", 120, 20, 1, TShape::Frame, Rgba(240, 240, 240))});
    a.push_back({"h_bar_fill", 1, Picture("", 106, 12, 1, TShape::Box, Rgba(220, 40, 40))});
    a.push_back({"s_bar_fill", 1, Picture("", 106, 12, 1, TShape::Box, Rgba(160, 40, 200))});
    a.push_back({"bonus_bar", 1, Picture("", 100, 18, 1, TShape::Frame, Rgba(240, 240, 240))});
    a.push_back({"bonus_bar_redfill", 1, Picture("", 84, 8, 1, TShape::Box, Rgba(240, 80, 30))});
    a.push_back({"bonus_bar_bluefill", 1, Picture("", 84, 8, 1, TShape::Box, Rgba(40, 110, 250))});
    a.push_back({"bonus_bar_flyfill", 1, Picture("", 84, 8, 1, TShape::Box, Rgba(80, 230, 90))});
    a.push_back({"herohead", 1, Picture("", 70, 70, 1, TShape::Disc, Rgba(60, 120, 200))});
    a.push_back({"herohead1", 1, Picture("", 70, 70, 1, TShape::Disc, Rgba(60, 120, 200))});
    a.push_back({"act_good", 1, Picture("good", 100, 100, 4, TShape::Disc, Rgba(250, 210, 150, 120))});
    a.push_back({"act_happy", 1, Picture("happy", 100, 100, 6, TShape::Disc, Rgba(250, 240, 120, 140))});
    a.push_back({"act_dead", 1, Picture("dead", 100, 100, 6, TShape::Disc, Rgba(240, 120, 120, 140))});
    a.push_back({"act_dead2", 1, Picture("dead2", 100, 100, 6, TShape::Disc, Rgba(200, 80, 80, 140))});
  }
  // The boss belongs to level 30. Its hit box is x 140-220, y 30-255 of the picture.
  auto& boss = data.Archives["data/gdata4.xqa"];
  const struct {
    const char* Name;
    int Patterns;
    uint32_t Colour;
  } shaman[] = {{"shaman_go", 12, Rgba(60, 150, 90)},     {"shaman_at", 14, Rgba(200, 90, 40)},
                {"shaman_at2", 12, Rgba(200, 160, 40)},   {"shaman_konf2", 15, Rgba(120, 120, 200)},
                {"shaman_konf", 16, Rgba(90, 90, 90)}};
  for (const auto& s : shaman) {
    TRgbaPicture pic(400 * s.Patterns, 280);
    for (int p = 0; p < s.Patterns; ++p) {
      pic.FillRect(p * 400 + 140, 30, 80, 225, s.Colour);
      pic.FillRect(p * 400 + 220, 140, 120 + p * 2, 24, s.Colour);  // the staff, to the muzzle
      pic.FillRect(p * 400 + 140 + p * 5, 250, 6, 6, Rgba(255, 255, 255));
      DrawBitmapText(pic, p * 400 + 130, 10, s.Name, 1, Rgba(255, 255, 255));
    }
    boss.push_back({s.Name, 1, BuildImageEntry(pic, 400, 280)});
  }
  boss.push_back({"shaman_head", 1, Picture("", 110, 110, 12, TShape::Disc, Rgba(60, 150, 90, 220))});
}

void AddStandinSignObjects(TStandinLevel& level) {
  auto& objects = level.Objects;
  const auto add = [&](int kind, double x, double y, double z, const std::string& image) -> TObjectInfo& {
    objects.push_back(StandinObject(kind, x, y, z, image));
    return objects.back();
  };
  // Every level: a checkpoint sign past the start.
  add(300, 12 * kCell, kFloorTop - 120, 2, "");
  if (level.Level == 1) {
    add(302, 1150, kFloorTop - 120, 2, "");
    // A pair of teleporters on the floor: drop onto one to reach the other.
    add(201, 620, kFloorTop - 60, 3, kTeleporterImage);
    add(210, 1380, kFloorTop - 60, 3, kTeleporterImage);
    add(800, 250, kFloorTop - 90, 2, "").IntParams = {{"Q_number", 1}};
  }
  if (level.Level == 30) {
    // The boss walks left towards the start and back; within 320 px of a hero in front of it
    // it throws.
    // Its hit box (y 30-255 of the picture) stands on the floor.
    TObjectInfo& boss = add(627, 600, kFloorTop - 255, 8, "shaman_go");
    boss.IntParams = {{"Direction", 0}};
    boss.RealParams = {{"Speed", 0.5}, {"ShootPeriod", 100}, {"AimPeriod", 10}};
    boss.CheckPoints = {{1000, kFloorTop - 255, {0}}, {60, kFloorTop - 255, {0}}};
  }
}
