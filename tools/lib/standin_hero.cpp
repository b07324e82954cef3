// Stand-in pictures of the hero and his shots: one pattern size for every hero picture, facing
// right, each pattern with its picture's name and number on it. They go into the start-up
// archive so that they survive level changes.
#include <string>

#include "tools/lib/bitmap_font.h"
#include "tools/lib/image_entry.h"
#include "tools/lib/standin.h"

namespace {

constexpr int kWidth = 90, kHeight = 140;

// A strip of patterns: a body, a head with the eye and nose on the right, legs that swing by
// pattern, the short name and the pattern number.
std::string HeroPicture(const std::string& label, int patterns, uint32_t body) {
  TRgbaPicture pic(kWidth * patterns, kHeight);
  for (int p = 0; p < patterns; ++p) {
    const int x0 = p * kWidth;
    pic.FillRect(x0 + 30, 10, 34, 30, Rgba(240, 200, 160));   // head
    pic.FillRect(x0 + 56, 20, 4, 4, Rgba(20, 20, 20));        // eye
    pic.FillRect(x0 + 64, 26, 8, 6, Rgba(220, 160, 120));     // nose, to the right
    pic.FillRect(x0 + 27, 40, 40, 56, body);                  // body
    const int swing = (p % 4) * 4 - 6;
    pic.FillRect(x0 + 32 + swing, 96, 12, 44, Rgba(60, 60, 120));  // legs
    pic.FillRect(x0 + 50 - swing, 96, 12, 44, Rgba(60, 60, 120));
    DrawBitmapText(pic, x0 + 2, 44, label, 1, Rgba(255, 255, 255));
    DrawBitmapText(pic, x0 + 34, 60, std::to_string(p), 2, Rgba(255, 255, 0));
  }
  return BuildImageEntry(pic, kWidth, kHeight);
}

std::string BallPicture(uint32_t colour) {
  TRgbaPicture pic(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if ((x - 12) * (x - 12) + (y - 12) * (y - 12) < 121) pic.Set(x, y, colour);
  return BuildImageEntry(pic, 24, 24);
}

}  // namespace

void AddStandinHeroPictures(TStandinData& data) {
  struct TPicture {
    const char* Name;
    int Patterns;
    uint32_t Body;
  };
  // "actor_nextlevel" needs 15 patterns: the level ends after the 15th.
  const TPicture pictures[] = {
      {"actor_stand", 4, Rgba(40, 120, 200)},    {"actor_walk", 8, Rgba(40, 150, 220)},
      {"actor_flyup", 4, Rgba(60, 180, 120)},    {"actor_falldown", 4, Rgba(60, 140, 100)},
      {"actor_les", 6, Rgba(140, 110, 60)},      {"actor_dead", 4, Rgba(200, 60, 60)},
      {"actor_dead2", 4, Rgba(150, 40, 40)},     {"actor_wait", 6, Rgba(120, 80, 200)},
      {"actor_wait2", 4, Rgba(100, 60, 180)},    {"actor_teleport", 8, Rgba(200, 200, 255)},
      {"actor_nextlevel", 15, Rgba(255, 220, 90)},
  };
  auto& archive = data.Archives["data/gdata.xqa"];
  for (const TPicture& p : pictures) {
    const std::string name = p.Name;
    archive.push_back({name, 1, HeroPicture(name.substr(6), p.Patterns, p.Body)});
  }
  archive.push_back({"p_bullet", 1, BallPicture(Rgba(255, 90, 30))});
  archive.push_back({"p_bullet2", 1, BallPicture(Rgba(60, 140, 255))});
}
