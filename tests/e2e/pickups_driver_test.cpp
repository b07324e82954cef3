// The built headless driver plays a small level 1 of its own over the stand-in data: the hero
// smashes the crystal he starts above, which opens the portal, walks right through a fruit
// into the portal and the level ends. A second level puts him onto spikes.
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

class PickupsDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    Program = std::string(VORPEL_BUILD_DIR) + "/game/vorpel_driver";
    ASSERT_TRUE(fs::exists(Program)) << "build vorpel_driver first: " << Program;
    char tmpl[] = "/tmp/vorpel_pickups_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    WriteStandinData(Dir, true);
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Level 1 becomes a flat floor with the start at x 150 and the given objects.
  void WriteLevel1(std::vector<TObjectInfo> objects) {
    TMapInfo info;
    info.Name = "pickups";
    info.Width = 28 * 75;
    info.Height = 900;
    info.Params = {{"back", "levelback"}, {"parallax", "parallax"}, {"shine", "false"}, {"clouds", "clouds"}};
    objects.insert(objects.begin(), Obj(999, 150, 560, 10, ""));
    for (int c = 0; c < 28; ++c) objects.push_back(Obj(1, c * 75, 750, 0, "ground"));
    std::ofstream(Dir + "/data/level1.map", std::ios::binary) << WriteMap(info, objects);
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

TEST_F(PickupsDriver, CrystalOpensThePortalAndTheHeroWalksThroughAFruitIntoIt) {
  // The hero's contact box spans x 177..213; the crystal's middle 190..250.
  WriteLevel1({Obj(510, 90, kFloorTop - 120, 5, "table1"), Obj(500, 420, kFloorTop - 50, 5, "fruit_apple"),
               Obj(550, 700, kFloorTop - 200, 4, "exit")});
  std::string out, err;
  const int rc = Run(
      "play 1 1\n"
      "expect CrystalsLeft 1\n"
      "expect ExitPortalOpen 0\n"
      "until CrystalsLeft 0 200 13\n"
      "expect ExitPortalOpen 1\n"
      "tick 60 13\n"
      "key down Right\n"
      "until Score 25 300 13\n"
      "expect FruitsLeft 0\n"
      "until LevelComplete 1 600 13\n"
      "key up Right\n"
      "expect ExitPortalOpen 0\n"
      "until GameState gsStageComplete 200 13\n",
      out, err);
  EXPECT_EQ(rc, 0) << err << out;
}

TEST_F(PickupsDriver, SpikesUnderTheStartHurtOnceInTheHurtAndBlinkTime) {
  WriteLevel1({Obj(706, 140, kFloorTop - 57, 6, "")});
  std::string out, err;
  // 370 ticks of 1/75 s are 4.93 s: 380 frames of 13 ms.
  const int rc = Run(
      "play 1 1\n"
      "until Health 80 200 13\n"
      "tick 360 13\n"
      "expect Health 80\n"
      "until Health 60 100 13\n",
      out, err);
  EXPECT_EQ(rc, 0) << err << out;
}

}  // namespace
