// The stand-in campaign: what levels 2 to 29 show besides the floor, the fruit, the crystals
// and the exit every level has. Each tileset's shapes hang as a gallery over the path of its
// world (levels 2-10 the first set, 11-20 the second, 21-29 the third and fourth), drawn from
// their collision quads; decorations stand behind the path, and each level adds a few of the
// other kinds. Nothing here stands on the floor's path but what the hero walks over or through.
#include <algorithm>
#include <string>
#include <vector>

#include "objects/tile_shapes.h"
#include "tools/lib/bitmap_font.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

namespace {

constexpr int kCell = 75;
constexpr double kFloorTop = 10 * kCell + 46;  // the floor's surface, away from its steps

// The terrain kinds of each set, in the shape table's order.
const int32_t kSetKinds[] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13,
                             15, 16, 17, 18, 19, 20, 21, 22, 41, 42, 43};
bool HasShape(int32_t kind) { return FindTileShape(kind) != nullptr; }

std::vector<int32_t> SetKinds(int set) {
  std::vector<int32_t> kinds;
  for (int32_t k : kSetKinds)
    if (HasShape(set * 1000 + k)) kinds.push_back(set * 1000 + k);
  return kinds;
}

// Shapes whose quads reach past one cell get a picture of four by three cells.
bool IsLargeShape(int32_t kind) {
  const int32_t k = kind % 1000;
  return k == 12 || k == 13 || k == 21 || k == 22;
}

std::string TileName(int32_t kind) { return "tile" + std::to_string(kind); }

bool InQuad(const TQuad& q, double x, double y) {
  const double px[4] = {q.X1, q.X2, q.X3, q.X4}, py[4] = {q.Y1, q.Y2, q.Y3, q.Y4};
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const double c = (px[j] - px[i]) * (y - py[i]) - (py[j] - py[i]) * (x - px[i]);
    if (c == 0) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

// A tile's picture is its collision: earth in the main quad with a grass edge on top, stone in
// the second, and its kind written on it.
std::string ShapePicture(int32_t kind, int set) {
  const int w = IsLargeShape(kind) ? 4 * kCell : kCell, h = IsLargeShape(kind) ? 3 * kCell : kCell;
  const TTileShape* shape = FindTileShape(kind);
  TRgbaPicture pic(w, h);
  const TQuad main = ShapeQuad(shape->Main, 0, 0, w, h);
  const uint32_t earth = Rgba(120 - set * 15, 80 + set * 10, 40 + set * 25);
  const uint32_t grass = Rgba(70 + set * 40, 170, 60 + set * 30);
  for (int x = 0; x < w; ++x) {
    int top = -1;
    for (int y = 0; y < h; ++y)
      if (InQuad(main, x + 0.5, y + 0.5)) {
        if (top < 0) top = y;
        pic.Set(x, y, y - top < 6 ? grass : earth);
      }
  }
  if (shape->HasSecond) {
    const TQuad second = ShapeQuad(shape->Second, 0, 0, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (InQuad(second, x + 0.5, y + 0.5)) pic.Set(x, y, Rgba(120, 120, 135, 200));
  }
  const std::string label = std::to_string(kind);
  DrawBitmapText(pic, 3, 3, label, 1, Rgba(0, 0, 0));
  DrawBitmapText(pic, 2, 2, label, 1, Rgba(255, 255, 255));
  return BuildImageEntry(pic, w, h);
}

// A decoration: a trunk-coloured block with pale whites where its eyes rest, in `patterns`
// cells with a bar that moves, and its name.
std::string DecorationPicture(const std::string& name, int w, int h, uint32_t colour,
                              std::vector<std::pair<int, int>> eyes, int patterns = 1) {
  TRgbaPicture pic(w * patterns, h);
  for (int p = 0; p < patterns; ++p) {
    const int x0 = p * w;
    pic.FillRect(x0 + 4, 4, w - 8, h - 8, colour);
    for (auto [ex, ey] : eyes) pic.FillRect(x0 + ex - 2, ey - 2, 9, 8, Rgba(240, 240, 230));
    if (patterns > 1) pic.FillRect(x0 + 4 + (w - 12) * p / (patterns - 1), h - 12, 4, 8, Rgba(255, 255, 255));
    DrawBitmapText(pic, x0 + 6, 6, name, 1, Rgba(255, 255, 255));
  }
  return BuildImageEntry(pic, w, h);
}

std::string Dot(int size, uint32_t colour) {
  TRgbaPicture pic(size, size);
  pic.FillRect(0, 0, size, size, colour);
  return BuildImageEntry(pic, size, size);
}

// A decoration kind with eyes: its picture's size and where its two eyes rest.
struct TEyed {
  int32_t Kind;
  const char* Image;
  int W, H;
  int Eye1X, Eye1Y, Eye2X, Eye2Y;
  int Level;  // the level that shows it
};
const TEyed kEyed[] = {
    {403, "tree2", 200, 190, 152, 147, 162, 147, 3},    {404, "tree3", 200, 190, 168, 140, 173, 139, 5},
    {405, "tree3b", 170, 170, 132, 150, 136, 148, 7},   {406, "b_tree2", 150, 120, 105, 73, 111, 73, 11},
    {407, "b_tree2b", 150, 150, 105, 124, 113, 124, 13}, {408, "b_tree4", 150, 130, 108, 93, 114, 96, 15},
    {413, "b_tree4b", 100, 80, 67, 47, 71, 45, 17},     {414, "b_tree4c", 140, 100, 104, 67, 109, 68, 19},
    {409, "3_tree1", 150, 150, 110, 127, 118, 127, 21}, {410, "3_tree2", 200, 190, 148, 155, 165, 154, 22},
    {411, "3_tree3", 150, 110, 114, 77, 117, 82, 23},   {415, "3_tree1b", 170, 160, 134, 132, 143, 132, 24},
    {416, "3_tree1c", 170, 160, 128, 126, 137, 126, 25}, {417, "3_tree2b", 200, 200, 151, 175, 168, 174, 26},
    {418, "3_tree2c", 200, 200, 151, 174, 168, 172, 27}, {419, "3_tree1d", 150, 150, 111, 116, 118, 116, 28},
    {420, "3_tree1e", 150, 150, 111, 116, 118, 116, 29},
};

const char* const kEyeImages[] = {"tree2_eye", "tree3_eye", "b_tree2_eye", "b_tree4_eye",
                                  "3_tree1_eye", "3_tree2_eye", "3_tree3_eye"};

std::string Archive(int group) { return "data/gdata" + std::to_string(group) + ".xqa"; }

// The world a level belongs to, as its archive's number.
int World(int level) { return level == 30 ? 4 : (level - 1) / 10 + 1; }

TObjectInfo& Add(TStandinLevel& level, int32_t kind, double x, double y, double z, const std::string& image) {
  level.Objects.push_back(StandinObject(kind, x, y, z, image));
  return level.Objects.back();
}

// The tile kinds a level's gallery shows: its world's sets, shared out among its levels.
std::vector<int32_t> GalleryKinds(int level) {
  std::vector<int32_t> all;
  int first = 0, count = 0;
  if (level >= 2 && level <= 10) {
    all = SetKinds(0);
    first = 2, count = 9;
  } else if (level >= 11 && level <= 20) {
    all = SetKinds(1);
    first = 11, count = 10;
  } else if (level >= 21 && level <= 29) {
    all = SetKinds(2);
    const std::vector<int32_t> fourth = SetKinds(3);
    all.insert(all.end(), fourth.begin(), fourth.end());
    first = 21, count = 9;
  }
  std::vector<int32_t> mine;
  for (size_t i = 0; i < all.size(); ++i)
    if (static_cast<int>(i % size_t(count)) == level - first) mine.push_back(all[i]);
  return mine;
}

// An enemy walking between two points on the floor, or flying between two in the air.
TObjectInfo Walker(int32_t code, double x, double span, bool flying) {
  const double y = flying ? 420 : 694;
  TObjectInfo o = StandinObject(code, x, y, 4, "");
  o.IntParams = {{"Direction", 1}};
  if (flying) o.IntParams.push_back({"Flying", 1});
  o.RealParams = {{"Speed", 0.3}};
  o.CheckPoints = {{x, y, {0}}, {x + span, flying ? y - 40 : y, {0}}};
  return o;
}

// The enemy codes past the first five, one or two a level, and which of them fly.
struct TEnemyPlace {
  int Level;
  int32_t Code;
  bool Flying;
};
const TEnemyPlace kEnemies[] = {
    {5, 606, false},  {6, 607, false},  {7, 608, true},   {8, 609, true},   {9, 610, false},
    {11, 612, false}, {12, 614, true},  {13, 615, false}, {14, 616, false}, {15, 617, false},
    {16, 618, false}, {17, 619, false}, {18, 620, false}, {19, 621, false}, {22, 622, false},
    {23, 623, false}, {24, 624, false}, {26, 625, true},  {28, 626, false}, {21, 601, false},
    {25, 603, false}, {27, 604, false}, {29, 605, true},  {20, 602, false},
};

}  // namespace

void AddStandinCampaignPictures(TStandinData& data) {
  for (int set = 0; set <= 3; ++set) {
    const int group = set == 0 ? 1 : set == 1 ? 2 : 3;
    auto& a = data.Archives[Archive(group)];
    for (int32_t kind : SetKinds(set)) a.push_back({TileName(kind), 1, ShapePicture(kind, set)});
  }
  for (const TEyed& e : kEyed)
    data.Archives[Archive(World(e.Level))].push_back(
        {e.Image, 1, DecorationPicture(e.Image, e.W, e.H, Rgba(90, 70 + World(e.Level) * 20, 50), {{e.Eye1X, e.Eye1Y}, {e.Eye2X, e.Eye2Y}})});
  for (int group = 1; group <= 3; ++group) {
    auto& a = data.Archives[Archive(group)];
    for (const char* eye : kEyeImages) a.push_back({eye, 1, Dot(4, Rgba(20, 20, 40))});
    a.push_back({"stone", 1, DecorationPicture("stone", 80, 50, Rgba(130, 130, 140), {})});
  }
  // The jump pads of the second and third sets: six patterns of a pressed spring; the third's
  // has a wheel and a lever.
  for (int group = 2; group <= 3; ++group) {
    const std::string name = group == 2 ? "jumper2" : "jumper3";
    TRgbaPicture pic(70 * 6, 30);
    for (int p = 0; p < 6; ++p) {
      pic.FillRect(p * 70 + 6, 17 + p * 2, 58, 4, Rgba(220, 60 + group * 40, 60));
      pic.FillRect(p * 70 + 6, 27, 58, 3, Rgba(120, 120, 130));
      DrawBitmapText(pic, p * 70 + 8, 2, name, 1, Rgba(255, 255, 255));
    }
    data.Archives[Archive(group)].push_back({name, 1, BuildImageEntry(pic, 70, 30)});
  }
  data.Archives[Archive(3)].push_back({"jumper3_part1", 1, DecorationPicture("", 24, 24, Rgba(200, 180, 60), {})});
  data.Archives[Archive(3)].push_back({"jumper3_part2", 1, DecorationPicture("", 30, 10, Rgba(160, 160, 170), {})});
  // The second and third worlds' own animated decorations and spiders.
  for (int group = 2; group <= 3; ++group) {
    auto& a = data.Archives[Archive(group)];
    a.push_back({"grass_wave", 1, DecorationPicture("grass_wave", 60, 40, Rgba(80, 190, 70), {}, 12)});
    a.push_back({"flower_a", 1, DecorationPicture("flower_a", 40, 50, Rgba(220, 90, 160), {}, 12)});
    a.push_back({"flower_b", 1, DecorationPicture("flower_b", 40, 50, Rgba(230, 200, 60), {}, 12)});
    const std::string spider = group == 2 ? "pauk2" : "pauk3";
    a.push_back({spider + "_stay", 1, DecorationPicture(spider + "_stay", 40, 40, Rgba(60, 40, 70), {}, 6)});
    a.push_back({spider + "_other", 1, DecorationPicture(spider + "_other", 40, 40, Rgba(90, 50, 100), {}, 33)});
  }
}

void AddStandinCampaignObjects(TStandinLevel& level) {
  const int n = level.Level;
  if (n == 30) {
    // The boss's level ends with the boss: no crystals and no exit portal. The blue fire
    // lies within a few steps of the start.
    std::erase_if(level.Objects, [](const TObjectInfo& o) { return o.Kind == 510 || o.Kind == 550; });
    Add(level, 531, 300, kFloorTop - 100, 6, "");
    return;
  }
  if (n == 1) return;
  // The gallery: one shape every three cells from the fourth on, over the path.
  int col = 3;
  for (int32_t kind : GalleryKinds(n)) {
    const int row = IsLargeShape(kind) ? 1 : 4;
    Add(level, kind, col * kCell, row * kCell, 0, TileName(kind));
    col += IsLargeShape(kind) ? 5 : 3;
  }
  // Decorations behind the path: this level's eyed one, a stone and, past the first world,
  // grass or flowers and now and then a spider.
  const int world = World(n);
  double x = 160;
  for (const TEyed& e : kEyed)
    if (e.Level == n) {
      Add(level, e.Kind, x, kFloorTop - e.H, -6, e.Image);
      x += e.W + 40;
    }
  Add(level, 426, x, kFloorTop - 50, -5, "stone");
  if (world >= 2) {
    Add(level, 422 + n % 3, x + 120, kFloorTop - (n % 3 == 0 ? 40 : 50), -5,
        n % 3 == 0 ? "grass_wave" : n % 3 == 1 ? "flower_a" : "flower_b");
    if (n % 4 == 0) Add(level, 425, 7 * kCell, 5 * kCell, -4, world == 2 ? "pauk2_stay" : "pauk3_stay");
  }

  // The level's moving platform and checkpoint take the other kinds of their families.
  for (TObjectInfo& o : level.Objects) {
    if (o.Kind == 570) o.Kind = 570 + n % 10;
    if (o.Kind == 300) o.Kind = 300 + n % 6;
  }
  const double end = (level.Columns - 4) * kCell;  // where the exit portal stands
  switch (n) {
    case 4: case 14: case 24: {
      // A ladder left of the start up to a ledge of two cells.
      Add(level, 334, 40, kFloorTop - kCell, 2, "ladder");
      Add(level, 333, 40, kFloorTop - 2 * kCell, 2, "ladder");
      Add(level, 335, 40, kFloorTop - 3 * kCell, 2, "ladder");
      const int32_t ground = n == 4 ? 1 : n == 14 ? 1001 : 2001;
      Add(level, ground, 0, 7 * kCell, 0, TileName(ground));
      Add(level, ground, kCell, 7 * kCell, 0, TileName(ground));
      break;
    }
    case 6: case 16: case 26: {
      // An air tube left of the start, its column 300 px high.
      TObjectInfo& tube = Add(level, 590 + n / 10, 20, kFloorTop - 40, 2, "airtube");
      tube.CheckPoints = {{20, kFloorTop - 340, {0}}};
      break;
    }
    case 8: case 18: case 28: {
      // A vanishing platform over the path past the moving one.
      TObjectInfo& vanish = Add(level, 580 + n / 10, 20 * kCell, kFloorTop - 250, 3, "");
      vanish.RealParams = {{"Period", 200}, {"OffPeriod", 100}};
      break;
    }
    case 7: case 17: case 27: {
      // A teleporter pair that only sends forward: the far one's target slot stays empty.
      const int slot = n / 10 * 2 + 2;
      Add(level, 200 + (slot + 1) * 10 + slot, 7 * kCell, kFloorTop - 60, 3, "teleport");
      Add(level, 200 + (slot + 2) * 10 + slot + 1, end - 3 * kCell, kFloorTop - 60, 3, "teleport");
      break;
    }
    case 9: case 19: case 29:
      Add(level, 800 + n / 10, 3 * kCell, kFloorTop - 90, 2, "").IntParams = {{"Q_number", 1 + n / 10}};
      break;
    default:
      break;
  }
  // The jump pads of the second and third tilesets on the path, sending 250 px up.
  if (n == 15 || n == 25) {
    const int32_t kind = n == 15 ? 1030 : 2030;
    TObjectInfo& pad = Add(level, kind, 17 * kCell, kFloorTop - 17, 1, n == 15 ? "jumper2" : "jumper3");
    pad.CheckPoints = {{17.0 * kCell, kFloorTop - 17 - 250, {0}}};
  }
  // The one fruit the rows never reach, by the start of every fifth level.
  if (n % 5 == 4) Add(level, 512, 2 * kCell + 20, kFloorTop - 60, 5, "fruit_strawberry");
  // Bonuses over the path.
  const struct {
    int Level;
    int32_t Kind;
  } bonuses[] = {{10, 532}, {12, 530}, {20, 534}, {22, 533}, {25, 531}};
  for (const auto& b : bonuses)
    if (b.Level == n) Add(level, b.Kind, 3 * kCell, kFloorTop - 100, 6, "");
  // A turret on the floor before the first crystals, as level 3 has them (height above the
  // floor's top row, facing).
  const struct {
    int Level;
    int32_t Kind;
    int H;
    int32_t Mirror;
  } turrets[] = {{5, 651, 80, 0},  {10, 652, 100, 1}, {15, 653, 60, 0}, {20, 654, 40, 1},
                 {25, 655, 80, 0}, {29, 656, 80, 0},  {13, 650, 60, 1}};
  for (const auto& t : turrets)
    if (t.Level == n) {
      TObjectInfo& o = Add(level, t.Kind, 8 * kCell, 750 - t.H, 4, "");
      o.IntParams = {{"DoMirrorX", t.Mirror}};
      o.RealParams = {{"ShootPeriod", 150}};
    }
  // A hazard now and then.
  if (n == 12 || n == 24) {
    TObjectInfo& spikes = Add(level, n == 12 ? 706 : 701, 17 * kCell, kFloorTop - (n == 12 ? 57 : 100), 6, "");
    spikes.RealParams = {{"Period", 30}, {"OffPeriod", 45}};
  }

  // An enemy or two past the first crystals.
  for (const TEnemyPlace& p : kEnemies)
    if (p.Level == n) level.Objects.push_back(Walker(p.Code, (level.Columns - 9) * kCell, 220, p.Flying));
}
