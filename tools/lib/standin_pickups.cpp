// Stand-in fruit, crystals, bonuses, the exit portal and hazards: their pictures, their pickup
// effects and their places in the levels.
#include <cmath>
#include <string>

#include "platform/text1251.h"
#include "tools/lib/bitmap_font.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/pss.h"
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

namespace {

constexpr int kCell = 75;
constexpr int kFloorTop = 10 * kCell + 46;  // the floor's surface, away from its steps

enum class TShape { Disc, Box, Diamond, Blade, Spikes, Pendulum };

// Patterns side by side, each the shape in its colour with a bright mark that moves from
// pattern to pattern, and the picture's name on the first line when it fits.
std::string Picture(const std::string& name, int w, int h, int patterns, TShape shape,
                    uint32_t colour) {
  TRgbaPicture pic(w * patterns, h);
  FillPatterns(pic, w, h, patterns, colour, [&](int x, int y, double u, double v, int p) {
    switch (shape) {
      case TShape::Disc: return u * u + v * v < 1;
      case TShape::Box: return true;
      case TShape::Diamond: return std::fabs(u) + std::fabs(v) < 1;
      case TShape::Blade: {
        // A blade that grows out of its base as the patterns go on.
        const double reach = 1 - 2.0 * (p + 1) / patterns;
        return v > reach && std::fabs(u) < 0.5 * (1 - v) / 2 + 0.1;
      }
      case TShape::Pendulum:
        // A rod down the middle and the 80 x 40 blade whose centre is 60 px below the
        // picture's centre.
        return (std::fabs(x - w / 2.0) < 3 && y < h * 0.8) ||
               (std::fabs(x - w / 2.0) < 40 && std::fabs(y - (h / 2.0 + 60)) < 20);
      case TShape::Spikes: {
        const double t = std::fmod((u + 1) * 4, 1.0);
        return v > 1 - 2 * (1 - std::fabs(t * 2 - 1));
      }
    }
    return false;
  });
  for (int p = 0; p < patterns; ++p) {
    const int mx = p * w + (patterns > 1 ? p * (w - 6) / (patterns - 1) : w / 2 - 3);
    pic.FillRect(mx, h - 6, 6, 6, Rgba(255, 255, 255, 230));
  }
  LabelPatterns(pic, name, w, patterns, Rgba(0, 0, 0));
  return BuildImageEntry(pic, w, h);
}

struct TFruit {
  int Kind;
  const char* Image;
  uint32_t Colour;
};
const TFruit Fruits[] = {
    {500, "fruit_apple", Rgba(220, 40, 40)},      {501, "fruit_pear", Rgba(200, 220, 60)},
    {502, "fruit_plum", Rgba(120, 40, 160)},      {503, "fruit_orange", Rgba(250, 150, 30)},
    {504, "fruit_cherry", Rgba(180, 0, 40)},      {505, "fruit_grape", Rgba(90, 160, 60)},
    {506, "fruit_berry", Rgba(60, 60, 200)},      {507, "fruit_lemon", Rgba(250, 240, 60)},
    {508, "fruit_melon", Rgba(60, 200, 90)},      {509, "fruit_peach", Rgba(250, 180, 140)},
    {511, "fruit_banana", Rgba(240, 220, 80)},    {512, "fruit_strawberry", Rgba(240, 40, 90)},
};

// The images level maps name for the exit portal and the pendulum.
constexpr const char* kExitImage = "exit";
constexpr const char* kPendulumImage = "pendulum";

}  // namespace

void AddStandinPickupPictures(TStandinData& data) {
  // Pickups and hazards belong to the levels: every level archive carries them.
  for (int group = 1; group <= 4; ++group) {
    auto& a = data.Archives["data/gdata" + std::to_string(group) + ".xqa"];
    for (const TFruit& f : Fruits) a.push_back({f.Image, 1, Picture(f.Image, 40, 40, 4, TShape::Disc, f.Colour)});
    // The crystal's contact area is its middle: 100 px in from each side.
    a.push_back({"table1", 1, Picture("table1", 260, 120, 4, TShape::Diamond, Rgba(70, 40, 140))});
    a.push_back({"table1_dead", 1, Picture("table1_dead", 260, 120, 4, TShape::Diamond, Rgba(130, 110, 160, 140))});
    a.push_back({"bonus_redfire", 1, Picture("redfire", 40, 40, 4, TShape::Disc, Rgba(240, 60, 30))});
    a.push_back({"bonus_bluefire", 1, Picture("bluefire", 40, 40, 4, TShape::Disc, Rgba(40, 100, 250))});
    a.push_back({"bonus_heart", 1, Picture("heart", 40, 40, 4, TShape::Diamond, Rgba(250, 80, 120))});
    a.push_back({"bonus_fly", 1, Picture("fly", 40, 40, 4, TShape::Disc, Rgba(80, 230, 90))});
    a.push_back({"bonus_life", 1, Picture("life", 40, 40, 4, TShape::Disc, Rgba(250, 230, 60))});
    a.push_back({kExitImage, 1, Picture(kExitImage, 226, 200, 1, TShape::Box, Rgba(40, 90, 120, 200))});
    a.push_back({std::string(kExitImage) + "_part", 1,
                 Picture("glow", 80, 80, 1, TShape::Disc, Rgba(160, 230, 255, 200))});
    for (int k = 1; k <= 3; ++k) {
      const std::string name = "knife" + std::to_string(k);
      a.push_back({name, 1, Picture(name, 60, 100, 6, TShape::Blade, Rgba(200, 200, 215))});
    }
    a.push_back({"electro1", 1, Picture("electro1", 90, 60, 4, TShape::Box, Rgba(120, 120, 255, 160))});
    a.push_back({"up_shipi", 1, Picture("up_shipi", 75, 60, 1, TShape::Spikes, Rgba(170, 170, 180))});
    a.push_back({kPendulumImage, 1, Picture(kPendulumImage, 90, 200, 1, TShape::Pendulum, Rgba(150, 150, 160))});
    a.push_back({std::string(kPendulumImage) + "_part", 1,
                 Picture("mount", 60, 40, 1, TShape::Box, Rgba(90, 70, 50))});
    a.push_back({"onchaine", 1, Picture("onchaine", 30, 200, 1, TShape::Box, Rgba(150, 150, 160))});
  }

  // The fruit pickup effects: a burst in the fruit's colour. Their names begin with the
  // Cyrillic letter "с".
  auto& main = data.Archives["data/data.xqa"];
  for (int n = 1; n <= 12; ++n) {
    const TParticleSettings s = PssFromAssignments({
        "FirstPattern=0", "LastPattern=-1", "DrawFx=" + std::to_string(0x504), "EmitRate=120",
        "Duration=0.25", "LifeMin=0.4", "LifeMax=0.7", "Direction=0", "Spread=6.2832",
        "SpeedMin=30", "SpeedMax=80", "GravityMin=0", "GravityMax=0", "ScaleStart=0.8",
        "ScaleMiddle=1", "ScaleEnd=0.3", "ScaleVariation=0.5", "ColorStart=0xFF60E0FF",
        "ColorMiddle=0xFF60E0FF", "ColorEnd=0x0030A0FF", "MiddleTime=0.4",
    });
    main.push_back({W1251("с") + std::to_string(n) + ".pss", 0, ParticleSettingsToBytes(s)});
  }
}

void AddStandinPickupObjects(TStandinLevel& level) {
  auto& objects = level.Objects;
  const auto add = [&](int kind, double x, double y, double z, const std::string& image) -> TObjectInfo& {
    objects.push_back(StandinObject(kind, x, y, z, image));
    return objects.back();
  };
  // Where the ground's surface stands in a column: the floor, its steps, level 1's own step
  // and pillar.
  const auto surface = [&](int c) {
    if (level.Level == 1) return c == 13 || c == 14 ? kFloorTop - kCell : c == 21 || c == 22 ? kFloorTop - 3 * kCell : kFloorTop;
    return c % 7 == 5 ? kFloorTop - kCell : kFloorTop;
  };
  // Every level: a row of fruit, three crystals and the exit portal near the right end.
  for (int c = 4, i = 0; c < level.Columns - 5; c += 3, ++i) {
    const TFruit& f = Fruits[size_t(i) % std::size(Fruits)];
    add(f.Kind, c * kCell + 20, surface(c) - 60, 5, f.Image);
  }
  const int crystals[2][3] = {{430, 690, 1250}, {450, 975, 1500}};
  for (int x : crystals[level.Level == 1 ? 0 : 1])
    if (x + 260 <= (level.Columns - 4) * kCell) add(510, x, kFloorTop - 120, 5, "table1");
  add(550, (level.Columns - 4) * kCell, kFloorTop - 200, 4, kExitImage);

  if (level.Level == 1) {
    // One of each bonus, over the crystals within a jump.
    for (int k = 530; k <= 534; ++k) add(k, 450 + (k - 530) * 150, kFloorTop - 200, 6, "");
  }
  if (level.Level == 2) {
    const double period = 30, offPeriod = 45;
    int x = 9 * kCell;
    for (int kind : {701, 703, 704, 705}) {
      TObjectInfo& o = add(kind, x, kFloorTop - (kind == 705 ? 60 : 100), 6, "");
      o.RealParams = {{"Period", period}, {"OffPeriod", offPeriod}};
      x += 2 * kCell;
    }
    TObjectInfo& spikes = add(706, x, kFloorTop - 57, 6, "");
    spikes.RealParams = {{"Period", period}, {"OffPeriod", offPeriod}};
    TObjectInfo& pendulum = add(702, x + 3 * kCell, kFloorTop - 300, 6, kPendulumImage);
    pendulum.RealParams = {{"Amplitude angle", 40}};
  }
}
