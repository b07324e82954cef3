// Stand-in enemies: their pictures and their places in the levels. Every picture is a coloured
// body inside the enemy's hit box, with a moving foot per frame and the picture's name on it.
#include <string>

#include "tools/lib/bitmap_font.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

namespace {

constexpr int kWidth = 140, kHeight = 110;

struct TFamily {
  const char* Name;
  int R, G, B;
  int GoFrames;
};
const TFamily Families[] = {
    {"ork1", 90, 160, 70, 6}, {"ork2", 150, 110, 60, 6}, {"ork3", 120, 90, 150, 6},
    {"ork4", 170, 70, 60, 6}, {"butterfly", 220, 120, 200, 12},
    // The families of the campaign's other enemies.
    {"snake", 60, 150, 60, 12}, {"snake2", 90, 170, 40, 12}, {"butterfly2", 200, 160, 220, 12},
    {"komar", 150, 150, 150, 12}, {"ork5", 110, 140, 90, 6}, {"ork7", 140, 140, 70, 6},
    {"komar2", 170, 130, 170, 12}, {"ulitka1", 190, 150, 90, 12}, {"ulitka2", 170, 120, 110, 12},
    {"ork6", 100, 120, 130, 6}, {"ork8", 130, 100, 110, 6}, {"ork9", 90, 110, 150, 6},
    {"ork10", 150, 90, 130, 6}, {"ork11", 120, 150, 120, 6}, {"ork12", 160, 110, 90, 6},
    {"ezh", 110, 90, 70, 8}, {"krisa", 130, 120, 120, 8}, {"voron", 50, 50, 70, 8},
    {"mish", 160, 140, 120, 8},
};

// Frames side by side; each: a body of the family's colour, a head, a foot whose place follows
// the frame, and the name.
std::string EnemyPicture(const std::string& name, int frames, int r, int g, int b) {
  TRgbaPicture pic(kWidth * frames, kHeight);
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * kWidth;
    pic.FillRect(x0 + 35, 40, 70, 55, Rgba(r, g, b));
    pic.FillRect(x0 + 55, 18, 32, 24, Rgba(r + 40, g + 40, b + 40));
    pic.FillRect(x0 + 80, 24, 5, 5, Rgba(20, 20, 20));  // the eye shows which way it faces
    pic.FillRect(x0 + 35 + (f * 11) % 60, 95, 12, 10, Rgba(r / 2, g / 2, b / 2));
    DrawBitmapText(pic, x0 + 4, 2, name, 1, Rgba(255, 255, 255));
  }
  return BuildImageEntry(pic, kWidth, kHeight);
}

std::string Axe() {
  TRgbaPicture pic(32, 32);
  pic.FillRect(14, 4, 4, 26, Rgba(120, 80, 40));
  pic.FillRect(4, 4, 14, 12, Rgba(200, 200, 210));
  DrawBitmapText(pic, 0, 24, "axe", 1, Rgba(255, 255, 255));
  return BuildImageEntry(pic, 32, 32);
}

TObjectInfo Enemy(int32_t code, double x, double y, int32_t direction, double speed,
                  std::vector<TCheckPoint> waypoints) {
  TObjectInfo o = StandinObject(code, x, y, 4, "");
  o.IntParams = {{"Direction", direction}};
  o.RealParams = {{"Speed", speed}};
  o.CheckPoints = std::move(waypoints);
  return o;
}

}  // namespace

void AddStandinEnemyPictures(TStandinData& data) {
  auto& archive = data.Archives["data/gdata.xqa"];
  for (const TFamily& f : Families) {
    const std::string n = f.Name;
    archive.push_back({n + "_go", 1, EnemyPicture(n + "_go", f.GoFrames, f.R, f.G, f.B)});
    archive.push_back({n + "_at", 1, EnemyPicture(n + "_at", 10, f.R + 30, f.G, f.B)});
    archive.push_back({n + "_stand", 1, EnemyPicture(n + "_stand", 4, f.R, f.G + 30, f.B)});
    archive.push_back({n + "_konf", 1, EnemyPicture(n + "_konf", 5, f.R / 2, f.G / 2, f.B / 2)});
  }
  archive.push_back({"topor1_bullet", 1, Axe()});
}

void AddStandinEnemyObjects(TStandinLevel& level) {
  constexpr double kCell = 75;
  // Walkers stand on the floor (surface at 796) from the start: an enemy off the screen does
  // not fall.
  // A patroller on the floor of every level, walking between two points and never waiting.
  level.Objects.push_back(Enemy(601, 10 * kCell, 694, 1, 0.3, {{480, 694, {0}}, {760, 694, {0}}}));
  if (level.Level == 1) {
    // A thrower that waits at its points and throws axes at the hero in front of it.
    TObjectInfo thrower = Enemy(603, 1350, 694, 0, 0.2, {{1150, 694, {50}}, {1350, 694, {50}}});
    thrower.RealParams.push_back({"ShootPeriod", 100});
    thrower.RealParams.push_back({"AimPeriod", 20});
    level.Objects.push_back(thrower);
  }
  if (level.Level == 2) {
    // Right under the start point, standing on the floor: the hero, starting higher up, falls
    // onto it.
    for (TObjectInfo& o : level.Objects)
      if (o.Kind == 999) o.Y = 450;
    level.Objects.push_back(Enemy(601, 120, 694, 1, 0, {{120, 694, {0}}}));
  }
  if (level.Level == 4) {
    TObjectInfo charger = Enemy(604, 1000, 694, 1, 0.2, {{1000, 694, {50}}, {1300, 694, {50}}});
    charger.RealParams.push_back({"SuperSpeed", 1});
    level.Objects.push_back(charger);
    TObjectInfo flyer = Enemy(605, 1500, 450, 1, 0.4, {{1500, 450, {0}}, {1800, 400, {0}}});
    flyer.IntParams.push_back({"Flying", 1});
    level.Objects.push_back(flyer);
    level.Objects.push_back(Enemy(602, 2050, 694, 1, 0.2, {{2050, 694, {50}}, {2350, 694, {50}}}));
  }
}
