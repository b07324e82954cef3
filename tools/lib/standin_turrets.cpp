// Stand-in turrets and projectiles: their pictures and their places in the levels. Turrets are
// blocks with a barrel mark and their name; parts and projectiles small coloured shapes.
#include <string>

#include "tools/lib/bitmap_font.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

namespace {

// Frames side by side, a block whose shade follows the frame, a dark muzzle mark and the name.
std::string Block(const std::string& name, int w, int h, int frames, int r, int g, int b, bool label = true) {
  TRgbaPicture pic(w * frames, h);
  for (int f = 0; f < frames; ++f) {
    const int x0 = f * w, k = f * 12;
    pic.FillRect(x0 + 1, 1, w - 2, h - 2, Rgba(r + k, g + k, b + k));
    pic.FillRect(x0 + w / 2 - 2, 0, 4, h / 3, Rgba(30, 30, 30));
    if (label) DrawBitmapText(pic, x0 + 3, h - 10, name, 1, Rgba(255, 255, 255));
  }
  return BuildImageEntry(pic, w, h);
}

struct TPicture {
  const char* Name;
  int W, H, Frames, R, G, B;
  bool Label;
};

const TPicture Pictures[] = {
    {"wallgun1", 150, 60, 6, 110, 110, 120, true},
    {"stationargun_1", 90, 80, 6, 120, 100, 80, true},
    {"stationargun_2", 90, 80, 6, 130, 80, 80, true},
    {"bow", 150, 100, 6, 150, 110, 60, true},
    {"ballista", 180, 60, 6, 140, 100, 60, true},
    {"strelomet", 110, 40, 6, 100, 90, 70, true},
    {"katapulta", 140, 80, 6, 120, 90, 50, true},
    {"wallgun1_smoke", 32, 32, 4, 200, 200, 200, false},
    {"wallgun1_part1", 20, 20, 4, 80, 80, 90, false},
    {"stationargun1_part1", 40, 20, 1, 90, 70, 50, false},
    {"stationargun1_part2", 24, 24, 4, 70, 70, 70, false},
    {"stationargun1_part3", 24, 24, 4, 70, 70, 70, false},
    {"stationargun1_part4", 16, 16, 4, 90, 90, 90, false},
    {"stationargun1_dulo", 16, 50, 1, 40, 40, 40, false},
    {"stationargun2_part1", 40, 20, 1, 100, 60, 50, false},
    {"stationargun2_dulo", 16, 50, 1, 60, 30, 30, false},
    {"bow_part1", 12, 30, 1, 140, 100, 50, false},
    {"bow_part2", 20, 20, 1, 120, 90, 40, false},
    {"wallgun1_bullet", 12, 12, 1, 60, 60, 60, false},
    {"stationargun1_bullet", 14, 14, 1, 50, 50, 50, false},
    {"stationargun2_bullet", 16, 16, 1, 200, 80, 30, false},
    {"bow_bullet", 30, 6, 1, 160, 120, 60, false},
    {"ballista_bullet", 30, 8, 1, 150, 110, 50, false},
    {"ballista_arrow", 40, 6, 1, 150, 110, 50, false},
    {"strelomet_arrow", 30, 5, 1, 140, 100, 40, false},
    {"katapulta_bullet", 20, 20, 1, 110, 110, 100, false},
    {"arbalet_bullet", 24, 6, 1, 120, 90, 50, false},
    {"topor2_bullet", 32, 32, 1, 190, 190, 200, false},
};

TObjectInfo Turret(int32_t kind, double x, double y, int32_t mirror) {
  TObjectInfo o = StandinObject(kind, x, y, 4, "");
  o.IntParams = {{"DoMirrorX", mirror}};
  o.RealParams = {{"ShootPeriod", 100}};
  return o;
}

}  // namespace

void AddStandinTurretPictures(TStandinData& data) {
  auto& archive = data.Archives["data/gdata.xqa"];
  for (const TPicture& p : Pictures)
    archive.push_back({p.Name, 1, Block(p.Name, p.W, p.H, p.Frames, p.R, p.G, p.B, p.Label)});
}

void AddStandinTurretObjects(TStandinLevel& level) {
  if (level.Level == 1) {
    // A wall gun on the floor before the pillar, shooting back along the path.
    level.Objects.push_back(Turret(650, 1500, 736, 0));
  }
  if (level.Level == 3) {
    // One of each kind on the floor, standing between the steps.
    struct TPlace {
      int32_t Kind;
      double X;
      int H;
      int32_t Mirror;
    } places[] = {{650, 600, 60, 1},  {651, 1050, 80, 0}, {652, 1250, 100, 1}, {653, 1550, 60, 0},
                  {654, 1750, 40, 1}, {655, 2100, 80, 0}, {656, 2300, 80, 0}};
    for (const TPlace& p : places) level.Objects.push_back(Turret(p.Kind, p.X, 750 - p.H, p.Mirror));
  }
}
