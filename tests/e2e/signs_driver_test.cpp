// The built headless driver plays small levels of its own over the stand-in data: a teleporter
// pair with a checkpoint beyond, and the boss throwing its fan at a hero in front of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "levels/map_loader.h"
#include "tools/lib/map_json.h"
#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFloorTop = 796;  // the surface of a ground tile on row 10

TObjectInfo Obj(int32_t kind, double x, double y, double z, const std::string& image) {
  TObjectInfo o;
  o.Kind = kind;
  o.X = x;
  o.Y = y;
  o.Z = z;
  o.ImageName = image;
  return o;
}

class SignsDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    Program = std::string(VORPEL_BUILD_DIR) + "/game/vorpel_driver";
    ASSERT_TRUE(fs::exists(Program)) << "build vorpel_driver first: " << Program;
    char tmpl[] = "/tmp/vorpel_signs_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    WriteStandinData(Dir, true);
  }
  void TearDown() override { fs::remove_all(Dir); }

  // The level becomes a flat floor with the start at x 150 and the given objects.
  void WriteLevel(int level, std::vector<TObjectInfo> objects) {
    TMapInfo info;
    info.Name = "pickups";
    info.Width = 28 * 75;
    info.Height = 900;
    info.Params = {{"back", "levelback"}, {"parallax", "parallax"}, {"shine", "false"}, {"clouds", "clouds"}};
    objects.insert(objects.begin(), Obj(999, 150, 560, 10, ""));
    for (int c = 0; c < 28; ++c) objects.push_back(Obj(1, c * 75, 750, 0, "ground"));
    std::ofstream(Dir + "/data/level" + std::to_string(level) + ".map", std::ios::binary) << WriteMap(info, objects);
  }

  int Run(const std::string& script, std::string& out, std::string& err) {
    std::ofstream(Dir + "/script.txt") << script;
    const std::string cmd = "cd '" + Dir + "' && SDL_AUDIODRIVER=dummy VORPEL_PROGRAM_DIR='" + Dir + "' '" + Program +
                            "' script.txt >stdout.txt 2>stderr.txt";
    const int raw = std::system(cmd.c_str());
    const auto read = [this](const char* name) {
      std::ifstream f(Dir + "/" + name);
      std::stringstream ss;
      ss << f.rdbuf();
      return ss.str();
    };
    out = read("stdout.txt");
    err = read("stderr.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string Program, Dir;
};

TEST_F(SignsDriver, HeroJumpsOntoATeleporterArrivesAtItsPairAndWalksPastACheckpoint) {
  // The start stands on 201, whose top middle meets the hero's; 210 waits further right.
  TObjectInfo hint = Obj(800, 1300, kFloorTop - 90, 2, "");
  hint.IntParams = {{"Q_number", 1}};
  WriteLevel(1, {Obj(201, 145, kFloorTop - 60, 3, "teleport"), Obj(210, 900, kFloorTop - 60, 3, "teleport"),
                 Obj(300, 1100, kFloorTop - 120, 2, ""), hint});
  std::string out, err;
  const int rc = Run(
      "play 1 1\n"
      "until HeroInput 1 400 13\n"
      "expect CameraX 0\n"
      "expect RespawnX 150\n"
      "key down Space\n"
      "tick 3 13\n"
      "key up Space\n"
      // Arrival at (900 - 20, 736 - 170): the camera puts him at screen x 370.
      "until CameraX -510 200 13\n"
      "until HeroInput 1 200 13\n"
      "expect HeroX 370\n"
      "key down Right\n"
      "until RespawnX 1100 200 13\n"
      "expect RespawnY 576\n",
      out, err);
  EXPECT_EQ(rc, 0) << err << out;
}

TEST_F(SignsDriver, BossThrowsItsFanAtAHeroInFrontOfIt) {
  // Facing left with no waypoints, its centre 255 px right of the hero's.
  TObjectInfo boss = Obj(627, 250, kFloorTop - 280, 8, "shaman_go");
  boss.IntParams = {{"Direction", 0}};
  boss.RealParams = {{"Speed", 0.5}, {"ShootPeriod", 30}, {"AimPeriod", 10}};
  WriteLevel(30, {boss});
  std::string out, err;
  const int rc = Run(
      "play 30 1\n"
      "expect BossPresent 1\n"
      "expect BossHitPoints 100\n"
      "expect RadarAngle none\n"
      "until BossState 5 300 13\n"
      "expect BossFireballs 0\n"
      "until BossFireballs 5 300 13\n"
      "until BossState 9 300 13\n",
      out, err);
  EXPECT_EQ(rc, 0) << err << out;
}

}  // namespace
