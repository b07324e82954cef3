// The developer console in the whole program on stand-in data with "console.ini": opened in
// play by the key 192, a typed command and its history line, a level choice that leads to the
// stage complete screen, a level without a map that ends the game at its level start, and the
// exit command that ends the program at once.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver_run.h"

namespace {

class ConsoleDriver : public TDriverRun {
 protected:
  void SetUp() override {
    TDriverRun::SetUp();
    if (!HasFatalFailure()) WriteFile("console.ini", "1\n");
  }
};

// Into the running level, the console opened and settled.
const char* const kOpenConsole =
    "play 1 1\n"
    "until HeroInput 1 2000 20\n"
    "key down 192\n"
    "tick 1 20\n"
    "key up 192\n"
    "tick 1 20\n"
    "expect GameState gsConsole\n"
    "tick 20 20\n";

const char* const kEnter =
    "key down Return\n"
    "tick 1 20\n"
    "key up Return\n"
    "tick 1 20\n";

TEST_F(ConsoleDriver, TypedCommandsReplyAndALevelChoiceCompletesTheStage) {
  const int rc = Run(std::string(kOpenConsole) + "type add score\n" + kEnter +
                         "expect ConsoleLines add score - you have 1000 points more!||||\n"
                         "expect Score 1000\n"
                         "expect GameState gsConsole\n"
                         "type level 2\n" +
                         kEnter +
                         "expect LevelOverride 2\n"
                         "expect ConsoleAction -1\n"
                         "until GameState gsStageComplete 100 20\n");
  EXPECT_EQ(rc, 0) << Out << Err;
}

TEST_F(ConsoleDriver, ALevelWithoutAMapEndsTheGameThroughTheLevelStart) {
  const int rc = Run(std::string(kOpenConsole) + "type level 0\n" + kEnter +
                     "expect LevelOverride 0\n"
                     "until GameState gsStageComplete 100 20\n"
                     "until Gui.b_stagecomplete_next.Visible 1 1000 20\n" +
                     kEnter + "until GameState gsPlaying 1000 20\n");
  // The level start's own failure: the missing map named, its dialog, the fatal end.
  EXPECT_EQ(rc, 1) << Out << Err;
  EXPECT_NE(Err.find("data/level0.map: cannot open"), std::string::npos) << Err;
  EXPECT_NE(Err.find("[dialog] Failed to load level!\rfile not exists"), std::string::npos) << Err;
}

TEST_F(ConsoleDriver, ExitEndsTheProgramAtOnce) {
  // The until fails without a single pass: the program has ended on the exit screen state.
  const int rc = Run(std::string(kOpenConsole) + "type exit\n" + kEnter + "until GameState gsPlaying 100 20\n");
  EXPECT_EQ(rc, 1) << Out << Err;
  EXPECT_NE(Err.find("still GameState = 'gsExitScreen' after 0 passes"), std::string::npos) << Out << Err;
}

}  // namespace
