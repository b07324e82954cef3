// Runs the built headless driver on scripts and checks its exit status, messages and screenshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/driver_script.h"
#include "platform/driver_values.h"
#include "platform/form.h"
#include "platform/png_file.h"
#include "platform/test_scene.h"
#include "tests/support/driver_run.h"

namespace {
// The driver's own checks need no game data.
class Driver : public TDriverRun {
 protected:
  Driver() { StandinData = false; }
};

// The script's draw, input and screenshot path, on the test scene in this process (the driver
// program itself runs whatever the game's start-up is).
TEST_F(Driver, ScriptDrivesTheTestSceneAndItsScreenshot) {
  const std::string shot = Dir + "/shot.png";
  SetBackend(TBackendKind::Headless);
  ASSERT_TRUE(StartTestScene());
  std::istringstream script(
      "# the test scene\n"
      "expect GameState TestScene\n"
      "tick 2 20\n"
      "mouse move 400 300\n"
      "type Квилло\n"
      "key down Left\n"
      "tick 1 20\n"
      "expect Frames 3\n"
      "expect Typed Квилло\n"
      "expect LastKeyDown 37\n"
      "expect Mouse 400 300\n"
      "screenshot " + shot + "\n"
      "close\n"
      "tick 1 20\n"
      "expect Closed 1\n");
  std::ostringstream out, err;
  const int rc = RunDriverScript(script, out, err);
  StopTestScene();
  Application.ResetForTests();
  ASSERT_EQ(rc, 0) << err.str();
  const TImageSheet picture = ReadPngFile(shot);
  const std::vector<uint8_t>& px = picture.Rgba;
  ASSERT_EQ(picture.Width, 800);
  ASSERT_EQ(picture.Height, 600);
  auto at = [&](int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * 800 + x) * 4];
    return MakeColor(p[0], p[1], p[2], 255);
  };
  EXPECT_EQ(at(700, 500), kSceneBackground);
  EXPECT_EQ(at(30, 30), MakeColor(255, 0, 0));        // opaque red box
  EXPECT_NEAR(ColorG(at(100, 100)), 128, 2);           // half-transparent white over it
  EXPECT_EQ(at(100, 150), MakeColor(255, 255, 0));    // the line
  EXPECT_EQ(at(345, 25), MakeColor(0, 255, 255));     // second pattern
  EXPECT_EQ(at(400, 300), MakeColor(255, 255, 255));  // pointer marker
  EXPECT_NE(at(301, 21), at(305, 21));                // the checkerboard of the first pattern
}

// Values printed as NAME=VALUE lines, and a command the program registered, with its failure.
TEST_F(Driver, PrintsValuesAndRunsRegisteredCommands) {
  int value = 7;
  std::vector<std::string> seen;
  RegisterDriverValue("Seven", [&] { return std::to_string(value); });
  RegisterDriverCommand("bump", [&](const TDriverCommandArgs& a, std::string& error) {
    seen = a.Words;
    if (a.Words.empty()) {
      error = "usage: bump N";
      return false;
    }
    value += std::stoi(a.Words[0]);
    return true;
  });
  std::istringstream script("print Seven\nbump 3 x\nprint Seven Seven\nbump\nprint Seven\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunDriverScript(script, out, err), 1);
  EXPECT_EQ(out.str(), "Seven=7\nSeven=10\nSeven=10\n");
  EXPECT_EQ(seen, std::vector<std::string>{});
  EXPECT_NE(err.str().find("line 4: bump: usage: bump N"), std::string::npos) << err.str();
  ClearDriverValues();
}

TEST_F(Driver, ProgramFailsWithTheLineAndBothValues) {
  struct Case {
    std::string Script, Message;
  } cases[] = {
      {"tick 1 10\nexpect GameState no-such-state\ntick 1 10\n", "line 2: expected GameState = 'no-such-state', got '"},
      {"expect NoSuchValue 1\n", "line 1: no value named NoSuchValue"},
      {"jump 3\n", "line 1: unknown command 'jump'"},
      {"tick x 10\n", "line 1: usage: tick N M"},
      {"key down NoKey\n", "line 1: usage: key down|up CODE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.Script), 1) << c.Script;
    EXPECT_NE(Err.find(c.Message), std::string::npos) << Err;
  }
}
}  // namespace
