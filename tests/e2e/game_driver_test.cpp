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

  // Runs the driver in the game folder, as the run command does (or in another working
  // folder); answers the exit status.
  int Run(const std::string& script, std::string& err, std::string* out = nullptr, std::string cwd = {}) {
    if (cwd.empty()) cwd = Dir;
    std::ofstream(Dir + "/script.txt") << script;
    const std::string cmd = "cd '" + cwd + "' && SDL_AUDIODRIVER=dummy VORPEL_PROGRAM_DIR='" + Dir + "' '" +
                            Program + "' '" + Dir + "/script.txt' >'" + Dir + "/stdout.txt' 2>'" + Dir +
                            "/stderr.txt'";
    const int raw = std::system(cmd.c_str());
    err = ReadAll(Dir + "/stderr.txt");
    if (out) *out = ReadAll(Dir + "/stdout.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream e(path);
    std::stringstream ss;
    ss << e.rdbuf();
    return ss.str();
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
  // One step of the dot is 27 x 1.011 pixels.
  ASSERT_GE(later, 0) << "no dot on the second screenshot";
  EXPECT_GE(later, first + 25) << first;
  // Until it opens, the logo is not reached; a script that waits for a value that never comes fails.
  ASSERT_EQ(Run("until GameState gsNoSuchState 20 15\n", err), 1);
  EXPECT_NE(err.find("line 1: still GameState = '"), std::string::npos) << err;
}

// The start-up archive "data.xqa" is read from the program folder wherever the game is started:
// its fonts and particle definitions load the same from another working folder. The files the
// game names relative to the working folder are copied there.
TEST_F(GameDriver, StartUpArchiveIsReadFromTheProgramFolder) {
  const std::string script =
      "until GameState gsLogo 5000 15\n"
      "print FontCount ParticleDefinitions\n";
  std::string err, home;
  ASSERT_EQ(Run(script, err, &home), 0) << err;
  EXPECT_NE(home.find("FontCount="), std::string::npos) << home;
  EXPECT_EQ(home.find("FontCount=0\n"), std::string::npos) << home;
  EXPECT_EQ(home.find("ParticleDefinitions=0\n"), std::string::npos) << home;

  const std::string elsewhere = Dir + "/elsewhere";
  fs::path data;
  for (const auto& e : fs::directory_iterator(Dir))
    if (e.is_directory() && (e.path().filename() == "data" || e.path().filename() == "Data")) data = e.path();
  ASSERT_FALSE(data.empty());
  fs::create_directories(elsewhere + "/Data");
  for (const auto& e : fs::directory_iterator(data))
    if (e.is_regular_file() && e.path().filename() != "data.xqa")
      fs::copy_file(e.path(), elsewhere + "/Data/" + e.path().filename().string());
  std::string away;
  ASSERT_EQ(Run(script, err, &away, elsewhere), 0) << err;
  EXPECT_EQ(away, home);
}

}  // namespace
