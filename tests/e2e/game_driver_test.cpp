// The built headless driver runs the game itself on stand-in data: the loading screen with its
// moving dot, then the logo.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/device.h"
#include "platform/types.h"
#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {

class GameDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    Program = std::string(VORPEL_BUILD_DIR) + "/game/vorpel_driver";
    ASSERT_TRUE(fs::exists(Program)) << "build vorpel_driver first: " << Program;
    char tmpl[] = "/tmp/vorpel_game_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    WriteStandinData(Dir, true);
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Runs the driver in the game folder, as the run command does; answers the exit status.
  int Run(const std::string& script, std::string& err) {
    std::ofstream(Dir + "/script.txt") << script;
    const std::string cmd = "cd '" + Dir + "' && SDL_AUDIODRIVER=dummy VORPEL_PROGRAM_DIR='" + Dir + "' '" + Program +
                            "' script.txt 2>stderr.txt";
    const int raw = std::system(cmd.c_str());
    std::ifstream e(Dir + "/stderr.txt");
    std::stringstream ss;
    ss << e.rdbuf();
    err = ss.str();
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // The brightest yellow-ish pixel's x in the dot's row, or -1.
  int DotX(const std::string& png) {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!ReadPngRgba(png, w, h, px) || w != 800 || h != 600) return -1;
    const int y = 434;  // the dot is drawn at y 426 and is 16 pixels high
    for (int x = 290; x < 520; ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * 800 + x) * 4];
      if (p[0] > 200 && p[1] > 120 && p[2] < 120) return x;
    }
    return -1;
  }

  std::string Program, Dir;
};

TEST_F(GameDriver, LoadingScreenShowsItsMovingDotThenTheLogoOpens) {
  std::string err;
  const int rc = Run(
      "tick 1 15\n"
      "expect GameState gsLoading\n"
      "screenshot first.png\n"
      // 1.5 timer units a frame: the dot steps once the timer has reached 12.
      "tick 12 15\n"
      "screenshot later.png\n"
      "until GameState gsLogo 5000 15\n",
      err);
  ASSERT_EQ(rc, 0) << err;
  const int first = DotX(Dir + "/first.png");
  const int later = DotX(Dir + "/later.png");
  EXPECT_GE(first, 296);
  EXPECT_LT(first, 312);
  // One step of the dot is 27 x 1.011 pixels (unless the archives had already loaded).
  if (later >= 0) {
    EXPECT_GE(later, first + 25) << first;
  }
  // Until it opens, the logo is not reached; a script that waits for a value that never comes fails.
  ASSERT_EQ(Run("until GameState gsNoSuchState 20 15\n", err), 1);
  EXPECT_NE(err.find("line 1: still GameState = '"), std::string::npos) << err;
}

}  // namespace
