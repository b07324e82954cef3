// Stand-in level maps: every level from 1 to 30 as a small map (start point, a floor of grid
// tiles with a few steps, free decorations and a moving platform; each object
// topic adds its own), and the tile pictures they name in each level archive.
#include <string>

#include "levels/map_loader.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/map_json.h"
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

namespace {

constexpr int kCell = 75;

std::string Picture(const TRgbaPicture& pic) {
  return BuildImageEntry(pic, pic.Width, pic.Height);
}

// A ground cell: earth with a grass top where the ground's surface stands (46 px down, open
// above); an earth cell is earth throughout.
std::string GroundPicture(uint32_t earth, uint32_t grass, int surface) {
  TRgbaPicture pic(kCell, kCell);
  pic.FillRect(0, surface, kCell, kCell - surface, earth);
  pic.FillRect(0, surface, kCell, 8, grass);
  for (int i = 0; i < kCell; i += 15) pic.FillRect(i, surface + 12 + (i % 10), 6, 4, Rgba(60, 40, 20));
  return Picture(pic);
}

std::string BushPicture() {
  TRgbaPicture pic(60, 40);
  pic.FillRect(5, 10, 50, 30, Rgba(40, 140, 50));
  pic.FillRect(15, 0, 30, 15, Rgba(60, 170, 70));
  return Picture(pic);
}

TObjectInfo Object(int32_t kind, double x, double y, double z, const std::string& image) {
  return StandinObject(kind, x, y, z, image);
}

std::string LevelMap(int level) {
  const int columns = 24 + level % 5 * 4;
  TMapInfo info;
  info.Name = "standin level " + std::to_string(level);
  info.Width = columns * kCell;
  info.Height = 900;
  info.Params = {{"back", "levelback"}, {"parallax", "parallax"}, {"shine", "true"}, {"clouds", "clouds"}};

  std::vector<TObjectInfo> objects;
  objects.push_back(Object(999, 150, 600, 10, ""));
  // The floor: ground over earth at the bottom, with a step up every few cells (level 1 keeps
  // its terrain's own steps).
  for (int c = 0; c < columns; ++c) {
    const int top = level != 1 && c % 7 == 5 ? 9 : 10;
    // Under a step the floor's row keeps its ground surface, so a hero walking into the step
    // stands on something instead of falling through the earth's box.
    for (int r = top; r < 12; ++r)
      objects.push_back(r == top ? Object(1, c * kCell, r * kCell, 0, "ground")
                                 : Object(r == 10 ? 1 : 0, c * kCell, r * kCell, 0, "earth"));
  }
  for (int c = 3; c < columns; c += 6) objects.push_back(Object(25, c * kCell + 8, 756, -5, "bush"));

  TObjectInfo panel = Object(570, 14 * kCell, 520, 3, "platform");
  panel.IntParams = {{"Direction", 1}};
  panel.RealParams = {{"Speed", 0.5}};  // 96 px/s across, waiting 60 ticks at each end
  panel.CheckPoints = {{14.0 * kCell, 520, {60}}, {18.0 * kCell, 520, {60}}};
  objects.push_back(panel);


  TStandinLevel standin{level, columns, info, objects};
  AddStandinTerrainObjects(standin);
  AddStandinPickupObjects(standin);
  AddStandinEnemyObjects(standin);
  AddStandinTurretObjects(standin);
  AddStandinSignObjects(standin);
  AddStandinCampaignObjects(standin);
  return WriteMap(info, objects);
}

}  // namespace

TObjectInfo StandinObject(int32_t kind, double x, double y, double z, const std::string& image) {
  TObjectInfo o;
  o.Kind = kind;
  o.X = x;
  o.Y = y;
  o.Z = z;
  o.ImageName = image;
  return o;
}

void AddStandinMaps(TStandinData& data) {
  for (int level = 1; level <= 30; ++level)
    data.Files["data/level" + std::to_string(level) + ".map"] = LevelMap(level);
  for (int group = 1; group <= 4; ++group) {
    auto& archive = data.Archives["data/gdata" + std::to_string(group) + ".xqa"];
    archive.push_back({"ground", 1, GroundPicture(Rgba(120, 80, 40), Rgba(60 + group * 30, 170, 60), 46)});
    archive.push_back({"earth", 1, GroundPicture(Rgba(110, 72, 36), Rgba(110, 72, 36), 0)});
    archive.push_back({"bush", 1, BushPicture()});
  }
}
