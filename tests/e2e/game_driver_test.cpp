// The built headless driver runs the game itself on stand-in data: the loading screen with its
// moving dot, then the logo.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "tests/support/driver_run.h"

namespace fs = std::filesystem;

namespace {

class GameDriver : public TDriverRun {
 protected:
  // The brightest yellow-ish pixel's x in the dot's row, or -1.
  int DotX(const std::string& png) {
    const TImageSheet shot = ReadPngFile(png);
    const std::vector<uint8_t>& px = shot.Rgba;
    if (shot.Width != 800 || shot.Height != 600) return -1;
    const int y = 434;  // the dot is drawn at y 426 and is 16 pixels high
    for (int x = 290; x < 520; ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * 800 + x) * 4];
      if (p[0] > 200 && p[1] > 120 && p[2] < 120) return x;
    }
    return -1;
  }
};

TEST_F(GameDriver, LoadingScreenShowsItsMovingDotThenTheLogoOpens) {
  const int rc = Run(
      "tick 1 15\n"
      "expect GameState gsLoading\n"
      "screenshot first.png\n"
      // 1.5 timer units a frame: the dot steps once the timer has reached 12.
      "tick 12 15\n"
      "screenshot later.png\n"
      "until GameState gsLogo 5000 15\n");
  ASSERT_EQ(rc, 0) << Err;
  const int first = DotX(Dir + "/first.png");
  const int later = DotX(Dir + "/later.png");
  EXPECT_GE(first, 296);
  EXPECT_LT(first, 312);
  // One step of the dot is 27 x 1.011 pixels.
  ASSERT_GE(later, 0) << "no dot on the second screenshot";
  EXPECT_GE(later, first + 25) << first;
  // Until it opens, the logo is not reached; a script that waits for a value that never comes fails.
  ASSERT_EQ(Run("until GameState gsNoSuchState 20 15\n"), 1);
  EXPECT_NE(Err.find("line 1: still GameState = '"), std::string::npos) << Err;
}

// The start-up archive "data.xqa" is read from the program folder wherever the game is started:
// its fonts and particle definitions load the same from another working folder. The files the
// game names relative to the working folder are copied there.
TEST_F(GameDriver, StartUpArchiveIsReadFromTheProgramFolder) {
  const std::string script =
      "until GameState gsLogo 5000 15\n"
      "print FontCount ParticleDefinitions\n";
  ASSERT_EQ(Run(script), 0) << Err;
  const std::string home = Out;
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
  ASSERT_EQ(Run(script, "", elsewhere), 0) << Err;
  EXPECT_EQ(Out, home);
}

}  // namespace
