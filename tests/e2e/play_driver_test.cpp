// The driver's `play` command on stand-in data: level 1 running with its tiles in range, the
// start camera, and the ground cell under the start drawn at its grid cell plus the camera.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "levels/camera_placement.h"
#include "levels/game_level.h"
#include "levels/kind_table.h"
#include "levels/map_loader.h"
#include "platform/png_file.h"
#include "platform/numbers.h"
#include "tests/support/driver_run.h"
#include "tools/lib/map_json.h"

namespace {

class PlayDriver : public TDriverRun {};

TEST_F(PlayDriver, LevelOneRunsWithItsTilesAndStartCamera) {
  // What the stand-in map's start should give: the camera for the start point and the tiles
  // strictly inside the creation window.
  TMapLoader map;
  map.LoadFromData(ReadFile("data/level1.map"), "level1.map");
  const TObjectInfo* start = nullptr;
  for (const auto& o : map.Objects)
    if (o.Kind == StartObjectKind) start = &o;
  ASSERT_NE(start, nullptr);
  const TCameraPlacement cam = PlaceCamera(start->X, start->Y, map.Info.Width, map.Info.Height);
  int tiles = 0;
  for (const auto& o : map.Objects) {
    if (!IsTileKind(o.Kind)) continue;
    double sx = o.X + cam.CameraX, sy = o.Y + cam.CameraY;
    if (!IsFreeTileKind(o.Kind)) {
      sx = RoundHalfEven(o.X) / 75 * 75.0 + cam.CameraX;
      sy = RoundHalfEven(o.Y) / 75 * 75.0 + cam.CameraY;
    }
    if (sx > -350 && sx < 1150 && sy > -300 && sy < 900) ++tiles;
  }
  ASSERT_GT(tiles, 0);

  const int rc = Run(
      "play 1\n"
      "tick 1 15\n"
      "expect GameState gsPlaying\n"
      "print TileCount CameraX CameraY\n"
      // Early, while the ground is still in view whether or not the hero has landed yet; the
      // fade from black still darkens every pixel by one factor.
      "tick 39 15\n"
      "print CameraX CameraY\n"
      "screenshot play.png\n");
  ASSERT_EQ(rc, 0) << Err;
  std::istringstream lines(Out);
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line)) got.push_back(line);
  ASSERT_EQ(got.size(), 5u) << Out;
  std::ostringstream want;
  want << "TileCount=" << tiles << "\nCameraX=" << cam.CameraX << "\nCameraY=" << cam.CameraY;
  EXPECT_EQ(got[0] + "\n" + got[1] + "\n" + got[2], want.str());
  // The camera when the picture was taken (the hero may have moved it since).
  const double cameraX = std::stod(got[3].substr(got[3].find('=') + 1));
  const double cameraY = std::stod(got[4].substr(got[4].find('=') + 1));

  // The ground cell under the start: grass 46 px below its top, open sky above, earth below.
  const TImageSheet shot = ReadPngFile(Dir + "/play.png");
  const std::vector<uint8_t>& px = shot.Rgba;
  ASSERT_EQ(shot.Width, 800);
  const int cellX = int(start->X) / 75 * 75 + Trunc(cameraX);
  const int cellY = 10 * 75 + Trunc(cameraY);
  ASSERT_GE(cellY + 40, 0);
  ASSERT_LT(cellY + 70, 600);
  auto at = [&](int x, int y) {
    const uint8_t* p = &px[(size_t(y) * 800 + x) * 4];
    return std::array<double, 3>{double(p[0]), double(p[1]), double(p[2])};
  };
  const int x = cellX + 70;
  const auto grass = at(x, cellY + 50), earth = at(x, cellY + 70), above = at(x, cellY + 40);
  const double k = grass[1] / 170;  // the fade's factor
  ASSERT_GT(k, 0.1);
  auto near = [&](const std::array<double, 3>& p, std::array<double, 3> colour) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(p[i] - colour[i] * k) > 2.5) return false;
    return true;
  };
  EXPECT_TRUE(near(grass, {90, 170, 60})) << grass[0] << " " << grass[1] << " " << grass[2];
  EXPECT_TRUE(near(earth, {120, 80, 40})) << earth[0] << " " << earth[1] << " " << earth[2];
  EXPECT_FALSE(near(above, {90, 170, 60}));
}

// A tile whose picture is missing fails the level's build in the running game's enter handler:
// the one fatal path names the picture.
TEST_F(PlayDriver, AMissingTilePictureEndsThroughTheFatalPath) {
  TMapLoader map;
  map.LoadFromData(ReadFile("data/level1.map"), "level1.map");
  TObjectInfo o;
  o.Kind = 1;
  o.X = 300;
  o.Y = 600;
  o.ImageName = "nothing_here";
  map.Objects.push_back(o);
  WriteFile("data/level1.map", WriteMap(map.Info, map.Objects));
  EXPECT_NE(Run("play 1\nprint GameState\n"), 0);
  EXPECT_NE(Err.find("[dialog] \"nothing_here\" not found"), std::string::npos) << Err;
}

}  // namespace
