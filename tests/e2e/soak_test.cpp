// Whole-program runs on fresh stand-in data: a short random-input soak over menus and play
// for a few seeds, and every level played for a while with nothing the game looks up missing.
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

class WholeGame : public ::testing::Test {
 protected:
  void SetUp() override {
    Program = std::string(VORPEL_BUILD_DIR) + "/game/vorpel_driver";
    ASSERT_TRUE(fs::exists(Program)) << "build vorpel_driver first: " << Program;
    char tmpl[] = "/tmp/vorpel_soak_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    WriteStandinData(Dir, true);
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

// Seeds run as tests of their own so that ctest can run them side by side.
class RandomInput : public WholeGame, public ::testing::WithParamInterface<const char*> {};

TEST_P(RandomInput, OverMenusAndPlayEndsNothingAndShowsNoDialog) {
  std::string out;
  EXPECT_EQ(Run(std::string("soak ") + GetParam() + " 1200\nprint GameState LookupMisses\n", out), 0) << out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::Values("1", "2", "77"));

// Six levels a test, each played for two seconds after its prompt. The misses add up over the
// run, so the first level that shows one is the one that lacks it.
class EveryLevel : public WholeGame, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, FindsEveryNameItLooksUp) {
  const int first = GetParam();
  std::string script;
  for (int level = first; level < first + 6; ++level)
    script += "play " + std::to_string(level) + "\ntick 100 20\nprint CurrentLevel LookupMisses\n";
  std::string out;
  ASSERT_EQ(Run(script, out), 0) << out;
  for (int level = first; level < first + 6; ++level)
    EXPECT_NE(out.find("CurrentLevel=" + std::to_string(level) + "\nLookupMisses=\n"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Values(1, 7, 13, 19, 25));

}  // namespace
