// The hint panel in the running game on stand-in data: the driver's `hint` opens it over level 1,
// it fades in over 48 frames with its texts, and `hint off` fades it out.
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

class HintPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    Program = std::string(VORPEL_BUILD_DIR) + "/game/vorpel_driver";
    ASSERT_TRUE(fs::exists(Program)) << "build vorpel_driver first: " << Program;
    char tmpl[] = "/tmp/vorpel_hint_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    WriteStandinData(Dir, true);
  }
  void TearDown() override { fs::remove_all(Dir); }
  int Run(const std::string& script, std::string& out, std::string& err) {
    std::ofstream(Dir + "/script.txt") << script;
    const std::string cmd = "cd '" + Dir + "' && SDL_AUDIODRIVER=dummy VORPEL_PROGRAM_DIR='" + Dir + "' '" + Program +
                            "' script.txt >stdout.txt 2>stderr.txt";
    const int raw = std::system(cmd.c_str());
    out = Slurp(Dir + "/stdout.txt");
    err = Slurp(Dir + "/stderr.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string Program, Dir;
};

TEST_F(HintPanel, FadesInWithItsTextsAndOutAgain) {
  std::string out, err;
  const int rc = Run(
      "play 1\n"
      "until FadingIn 0 1000 20\n"  // the panel does not fade while the level fades in
      "hint 0\n"
      "tick 47 20\n"
      "print HintAlpha\n"
      "tick 1 20\n"
      "expect HintAlpha 255\n"
      "expect HintShown 1\n"
      "expect Gui.qtext_2.Text Собирай фрукты и ягоды, чтобы,  набрать больше\n"
      "expect Gui.qtext_5.Text \n"
      "screenshot hint.png\n"
      "hint off\n"
      "tick 48 20\n"
      "expect HintAlpha 0\n",
      out, err);
  ASSERT_EQ(rc, 0) << err;
  EXPECT_EQ(out.rfind("HintAlpha=", 0), 0u);
  EXPECT_NE(out, "HintAlpha=255\n");  // the 48th frame is the one that reaches it
  EXPECT_TRUE(fs::exists(Dir + "/hint.png"));
}

}  // namespace
