// Stand-in particle definitions: a plain, visible effect under every name the game spawns.
#include "tools/lib/pss.h"
#include "tools/lib/standin.h"

namespace {
// Turns a fixed table of effect parameters into particle entries of the data/data.xqa archive.
// AddStandinParticles walks the table once, writes each row as "Key=Value" strings, has
// PssFromAssignments build the settings from them and appends the resulting bytes under the row's
// name. Rows hold only what differs between effects; scales, rotation and colour timing are the
// same for all and stand in the loop.
struct TStandinEffect {
  const char* Name;
  bool Continuous;  // runs until its owner stops it (trails, torches, plumes)
  int Rate;
  // Life and Speed are upper limits: the minimum is 0.7 of Life and half of Speed, so enter.pss
  // lives 0.56 to 0.8 at speed 60 to 120. Spread is in radians, 6.2832 being a full circle, and
  // also decides the direction.
  float Life, Speed, Gravity, Spread;
  // Kept as text because it is pasted into the assignments; it serves as the middle colour too.
  const char* ColorStart;
  const char* ColorEnd;
};

// Colours are 0xAABBGGRR.
const TStandinEffect Effects[] = {
    {"enter.pss", false, 300, 0.8f, 120, 0, 6.2832f, "0xFFFFE0A0", "0x00FF8040"},
    {"blue_crush.pss", false, 200, 0.6f, 90, 5, 6.2832f, "0xFFFFA040", "0x00FF4000"},
    {"red_crush.pss", false, 200, 0.6f, 90, 5, 6.2832f, "0xFF4060FF", "0x000000FF"},
    {"b2.pss", false, 150, 0.8f, 60, -2, 6.2832f, "0xFF40FFFF", "0x0000C0FF"},
    {"shine.pss", false, 60, 0.5f, 20, 0, 6.2832f, "0xFFFFFFFF", "0x00FFFFFF"},
    {"table1.pss", false, 120, 0.7f, 80, 15, 6.2832f, "0xFFFFC080", "0x00FF8000"},
    {"addbonus_left.pss", false, 100, 0.6f, 60, 0, 1.5f, "0xFF40FF40", "0x0000C000"},
    {"addbonus_right.pss", false, 100, 0.6f, 60, 0, 1.5f, "0xFF40FF40", "0x0000C000"},
    {"get_blue_bonus.pss", false, 150, 0.6f, 70, 0, 6.2832f, "0xFFFF8040", "0x00FF4000"},
    {"get_green_bonus.pss", false, 150, 0.6f, 70, 0, 6.2832f, "0xFF40FF40", "0x0000C000"},
    {"get_red_bonus.pss", false, 150, 0.6f, 70, 0, 6.2832f, "0xFF4040FF", "0x000000C0"},
    {"get_yellow_bonus.pss", false, 150, 0.6f, 70, 0, 6.2832f, "0xFF40FFFF", "0x0000C0C0"},
    {"get_heart.pss", false, 150, 0.6f, 70, 0, 6.2832f, "0xFF8080FF", "0x004040FF"},
    {"get_heart_left.pss", false, 100, 0.6f, 50, 0, 1.5f, "0xFF8080FF", "0x004040FF"},
    {"get_heart_right.pss", false, 100, 0.6f, 50, 0, 1.5f, "0xFF8080FF", "0x004040FF"},
    {"fireball.pss", true, 80, 0.3f, 20, 0, 6.2832f, "0xFF40A0FF", "0x000020FF"},
    {"blueball.pss", true, 80, 0.3f, 20, 0, 6.2832f, "0xFFFFA040", "0x00FF2000"},
    {"shaman_fire.pss", true, 80, 0.3f, 20, 0, 6.2832f, "0xFF40FF80", "0x0000A040"},
    {"fire_small.pss", true, 40, 0.6f, 30, -4, 0.6f, "0xFF40C0FF", "0x000030FF"},
    {"fontan.pss", true, 60, 1.2f, 110, 15, 0.4f, "0xFFFFC080", "0x40FF8040"},
    {"airtube.pss", true, 40, 1.0f, 150, 0, 0.3f, "0x80FFFFFF", "0x00FFFFFF"},
    {"electro1.pss", true, 60, 0.2f, 60, 0, 6.2832f, "0xFFFFFF80", "0x00FF8000"},
};

// Fixed notation with six decimals: 0.56 becomes "0.560000".
std::string Num(double v) { return std::to_string(v); }
}  // namespace

// Appends without looking for existing names, so a second call on the same data would duplicate
// every entry.
void AddStandinParticles(TStandinData& data) {
  auto& entries = data.Archives["data/data.xqa"];
  for (const TStandinEffect& e : Effects) {
    // Upward effects point at pi (direction 0 is straight down the screen).
    const bool upward = e.Spread < 6;
    // A Spread of 1.5 gives Direction 3.14159, a full circle gives 0. DrawFx is written in
    // decimal, 0x504 as "1284".
    const TParticleSettings s = PssFromAssignments({
        "FirstPattern=0", "LastPattern=-1", "DrawFx=" + std::to_string(0x504),
        "EmitRate=" + std::to_string(e.Rate), std::string("Duration=") + (e.Continuous ? "100000" : "0.25"),
        "LifeMin=" + Num(e.Life * 0.7), "LifeMax=" + Num(e.Life), std::string("Direction=") + (upward ? "3.14159" : "0"),
        "Spread=" + Num(e.Spread), "SpeedMin=" + Num(e.Speed * 0.5), "SpeedMax=" + Num(e.Speed),
        "GravityMin=" + Num(e.Gravity), "GravityMax=" + Num(e.Gravity), "ScaleStart=0.8", "ScaleMiddle=1",
        "ScaleEnd=0.3", "ScaleVariation=0.5", "RotationStart=0", "RotationMiddle=1", "RotationEnd=2",
        std::string("ColorStart=") + e.ColorStart, std::string("ColorMiddle=") + e.ColorStart,
        std::string("ColorEnd=") + e.ColorEnd, "ColorVariation=0.2", "AlphaVariation=0", "MiddleTime=0.4",
    });
    // The 0 is the entry's type; pictures are added with 1 and fonts with 3.
    entries.push_back({e.Name, 0, ParticleSettingsToBytes(s)});
  }
}
