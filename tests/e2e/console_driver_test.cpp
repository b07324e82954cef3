// The developer console in the whole program on stand-in data with "console.ini": opened in
// play by the key 192, a typed command and its history line, a level choice that leads to the
// stage complete screen, and the exit command that ends the program at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {

class ConsoleDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    Program = std::string(VORPEL_BUILD_DIR) + "/game/vorpel_driver";
    ASSERT_TRUE(fs::exists(Program)) << "build vorpel_driver first: " << Program;
    char tmpl[] = "/tmp/vorpel_console_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    WriteStandinData(Dir, true);
    std::ofstream(Dir + "/console.ini") << "1\n";
  }
  void TearDown() override { fs::remove_all(Dir); }

  int Run(const std::string& script, std::string& out) {
    std::ofstream(Dir + "/script.txt") << script;
    const std::string cmd = "cd '" + Dir + "' && SDL_AUDIODRIVER=dummy VORPEL_PROGRAM_DIR='" + Dir + "' '" + Program +
                            "' script.txt >stdout.txt 2>&1";
    const int raw = std::system(cmd.c_str());
    std::ifstream e(Dir + "/stdout.txt");
    std::stringstream ss;
    ss << e.rdbuf();
    out = ss.str();
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string Program, Dir;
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
  std::string out;
  const int rc = Run(std::string(kOpenConsole) + "type add score\n" + kEnter +
                         "expect ConsoleLines add score - you have 1000 points more!||||\n"
                         "expect Score 1000\n"
                         "expect GameState gsConsole\n"
                         "type level 2\n" +
                         kEnter +
                         "expect LevelOverride 2\n"
                         "expect ConsoleAction -1\n"
                         "until GameState gsStageComplete 100 20\n",
                     out);
  EXPECT_EQ(rc, 0) << out;
}

TEST_F(ConsoleDriver, ExitEndsTheProgramAtOnce) {
  std::string out;
  // The until fails without a single pass: the program has ended on the exit screen state.
  const int rc = Run(std::string(kOpenConsole) + "type exit\n" + kEnter + "until GameState gsPlaying 100 20\n", out);
  EXPECT_EQ(rc, 1) << out;
  EXPECT_NE(out.find("still GameState = 'gsExitScreen' after 0 passes"), std::string::npos) << out;
}

}  // namespace
