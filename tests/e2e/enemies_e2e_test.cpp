// The driver plays stand-in levels with enemies: the hero falling onto an enemy stomps it.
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

class EnemiesE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    Program = std::string(VORPEL_BUILD_DIR) + "/game/vorpel_driver";
    ASSERT_TRUE(fs::exists(Program)) << "build vorpel_driver first: " << Program;
    char tmpl[] = "/tmp/vorpel_enemies_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    WriteStandinData(Dir, true);
  }
  void TearDown() override { fs::remove_all(Dir); }

  int Run(const std::string& script, std::string& out) {
    std::ofstream(Dir + "/script.txt") << script;
    const std::string cmd = "cd '" + Dir + "' && SDL_AUDIODRIVER=dummy VORPEL_PROGRAM_DIR='" + Dir + "' '" + Program +
                            "' script.txt >out.txt 2>&1";
    const int raw = std::system(cmd.c_str());
    std::ifstream e(Dir + "/out.txt");
    std::stringstream ss;
    ss << e.rdbuf();
    out = ss.str();
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string Program, Dir;
};

TEST_F(EnemiesE2E, FallingHeroStompsTheEnemyUnderTheStart) {
  std::string out;
  const int rc = Run(
      "play 2\n"
      "until EnemyStates 4,3 300 13\n"
      "expect HeroVY -1333.3333333333333\n"
      "expect Health 100\n"
      // The knocked-out enemy fades for about 1.2 s, then leaves.
      "tick 85 13\n"
      "expect EnemyCount 2\n"
      "until EnemyCount 1 15 13\n"
      "expect Health 100\n",
      out);
  EXPECT_EQ(rc, 0) << out;
}

}  // namespace
