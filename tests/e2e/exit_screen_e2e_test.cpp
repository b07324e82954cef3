// Quitting from the main menu on the stand-in data, run by a driver script: the exit screen's
// countdown, a link button, the refused close and the end of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/driver_run.h"

namespace {

class ExitScreenRun : public TDriverRun {};

TEST_F(ExitScreenRun, QuitShowsTheCountdownOpensALinkAndEndsOnlyAfterIt) {
  const std::string script =
      "until GameState gsLogo 2000 50\n"
      "set ProfileCount 1\n"
      "until GameState gsMainMenu 2000 50\n"
      "tick 30 50\n"
      "key down Esc\nkey up Esc\n"
      "until GameState gsExitGame 100 10\n"
      "key down Enter\nkey up Enter\n"
      "until GameState gsExitScreen 200 10\n"
      "expect ExitActive 1\n"
      "expect ExitCountdown 50\n"
      "expect ExitButtonEnabled 0\n"
      // The readme button at (100, 440), 200 x 60: hovered, then pressed.
      "mouse move 200 470\ntick 2 10\n"
      "mouse down left 200 470\nmouse up left 200 470\ntick 1 10\n"
      "expect ShellOpenCount 1\n"
      "expect LastShellOpen kresd/readme.txt\n"
      // The exit button, the close box and Enter during the countdown.
      "mouse move 400 550\ntick 2 10\n"
      "mouse down left 400 550\nmouse up left 400 550\ntick 1 10\n"
      "close\ntick 1 10\n"
      "key down Enter\nkey up Enter\ntick 1 10\n"
      "expect GameState gsExitScreen\n"
      "expect ShellOpenCount 1\n"
      // Still running: until fails once the program has ended.
      "until ExitCountdown 0 1000 20\n"
      "tick 1 20\n"
      "expect ExitButtonEnabled 1\n"
      "key down Enter\nkey up Enter\ntick 1 20\n"
      "print ShellOpenCount\n"
      // The program has ended: the last line gives up before its first pass.
      "until GameState gsPlaying 1 20\n";
  const auto lines = std::count(script.begin(), script.end(), '\n');
  EXPECT_EQ(Run(script), 1) << Out << Err;
  EXPECT_NE(Err.find("line " + std::to_string(lines) + ": still GameState = 'gsExitScreen' after 0 passes"),
            std::string::npos)
      << Err;
  EXPECT_EQ(LastPrinted(Out, "ShellOpenCount"), "1") << "no play.url in the stand-in data";
}

}  // namespace
