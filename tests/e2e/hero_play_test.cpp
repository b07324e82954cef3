// The built headless driver plays level 1 of the stand-in data: the hero falls from the start,
// walks right until the camera follows, and both walking keys walk him left; he lands and stays,
// jumps back to the same height and climbs the ladder left of the start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {

class HeroPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    Program = std::string(VORPEL_BUILD_DIR) + "/game/vorpel_driver";
    ASSERT_TRUE(fs::exists(Program)) << "build vorpel_driver first: " << Program;
    char tmpl[] = "/tmp/vorpel_hero_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    WriteStandinData(Dir, true);
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Runs the script; answers the exit status and collects every NAME=VALUE printed, the later
  // print of a name under "NAME#2" and so on.
  int Run(const std::string& script, std::map<std::string, std::string>& values, std::string& err) {
    std::ofstream(Dir + "/script.txt") << script;
    const std::string cmd = "cd '" + Dir + "' && SDL_AUDIODRIVER=dummy VORPEL_PROGRAM_DIR='" + Dir + "' '" + Program +
                            "' script.txt >stdout.txt 2>stderr.txt";
    const int raw = std::system(cmd.c_str());
    std::ifstream out(Dir + "/stdout.txt");
    std::string line;
    while (std::getline(out, line)) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      std::string key = line.substr(0, eq);
      for (int n = 2; values.count(key); ++n) key = line.substr(0, eq) + "#" + std::to_string(n);
      values[key] = line.substr(eq + 1);
    }
    std::ifstream e(Dir + "/stderr.txt");
    std::stringstream ss;
    ss << e.rdbuf();
    err = ss.str();
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string Program, Dir;
};

TEST_F(HeroPlay, FallsFromTheStartWalksRightAndTheCameraFollows) {
  std::map<std::string, std::string> v;
  std::string err;
  const int rc = Run(
      "play 1\n"
      "expect HeroX 150\n"
      "expect HeroY 300\n"
      "expect CameraY -300\n"
      "tick 1 20\n"
      "expect HeroY 309\n"
      "expect HeroVerticalState 2\n"
      "expect HeroImage actor_falldown\n"
      "until HeroInput 1 1000 20\n"
      "key down Right\n"
      "tick 60 20\n"
      "print HeroX CameraX HeroMoveCode\n"
      "key down Left\n"
      "tick 1 20\n"
      "expect HeroMoveCode 2\n",
      v, err);
  ASSERT_EQ(rc, 0) << err;
  EXPECT_EQ(v["HeroX"], "370");
  EXPECT_EQ(v["HeroMoveCode"], "3");
  ASSERT_FALSE(v["CameraX"].empty());
  EXPECT_LT(std::stod(v["CameraX"]), 0);
}

TEST_F(HeroPlay, LandsStaysJumpsBackToTheSameHeightAndClimbs) {
  std::map<std::string, std::string> v;
  std::string err;
  const int rc = Run(
      "play 1\n"
      "tick 30 20\n"
      "expect HeroVerticalState 0\n"
      "expect HeroVY 200\n"
      "print HeroY CameraY\n"
      "tick 20 20\n"
      "print HeroY CameraY\n"
      "until HeroInput 1 1000 20\n"
      "key down Space\n"
      "tick 1 20\n"
      "key up Space\n"
      "expect HeroVerticalState 2\n"
      "tick 30 20\n"
      "until HeroVerticalState 0 200 20\n"
      "tick 20 20\n"
      "print HeroY CameraY\n"
      "key down Left\n"
      "tick 30 20\n"
      "key up Left\n"
      "expect HeroOnStairs 1\n"
      "print HeroY\n"
      "key down Up\n"
      "tick 10 20\n"
      "expect HeroClimbing 1\n"
      "expect HeroAnimState 3\n"
      "print HeroY\n",
      v, err);
  ASSERT_EQ(rc, 0) << err;
  EXPECT_EQ(v["HeroY"], v["HeroY#2"]);
  EXPECT_EQ(v["CameraY"], v["CameraY#2"]);
  // Back on the ground at the same world height: screen y minus the camera.
  const double before = std::stod(v["HeroY"]) - std::stod(v["CameraY"]);
  const double after = std::stod(v["HeroY#3"]) - std::stod(v["CameraY#3"]);
  EXPECT_NEAR(after, before, 0.01);
  EXPECT_LT(std::stod(v["HeroY#5"]), std::stod(v["HeroY#4"]));  // climbing up
}

}  // namespace
