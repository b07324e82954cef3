// The high-score and options screens in the whole program, over two runs in one folder: the
// tabs, clearing, the online view, a volume change, and what the next run reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text1251.h"
#include "shell/codec.h"
#include "tests/support/driver_run.h"

namespace {

// A settings file of the defaults, windowed, with one profile (so the logo leads to the main
// menu) and "Ann 5000" at the top of the medium table.
std::string FixtureSettings() {
  std::vector<std::string> lines = {"false", "true", "false", "true", "true", "1", "250", "250", "", ""};
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 10; ++row) {
      const bool ann = column == 2 && row == 1;
      lines.push_back(ann ? "Ann" : W1251("Ликса"));
      lines.push_back(ann ? "5000" : std::to_string((11 - row) * 100));
    }
  for (const char* l : {"1", "0", "Ann", "1", "0", "true", "268435455", "6", "39", "37", "38", "40", "32", "17"})
    lines.push_back(l);
  std::string bytes;
  for (const auto& l : lines) bytes += EncodeText(l) + "\r\n";
  return bytes;
}

// The settings file is written with the game's own text codec, as a run before would have.
class ScoreOptionsDriver : public TDriverRun {
 protected:
  void SetUp() override {
    TDriverRun::SetUp();
    if (!HasFatalFailure()) WriteFile("Config.cfg", FixtureSettings());
  }
  int Run(const std::string& script) { return TDriverRun::Run(script, "VORPEL_WEB_HOST=http://scores.example.org"); }
};

// Clicks on one spot less than 500 ms apart would make a double click: a tick of 600 ms after each.
const char kToMainMenu[] = "until GameState gsMainMenu 2000 50\ntick 30 50\n";

TEST_F(ScoreOptionsDriver, TabsClearViewAndAVolumeReachTheNextRun) {
  ASSERT_EQ(Run(std::string(kToMainMenu) +
                "click b_mainmenu_highscore\ntick 12 50\n"
                "expect GameState gsHighScore\nexpect HighScoreTab 0\nprint HighScoreShown\n"
                "click b_highscore_medium\ntick 12 50\nprint HighScoreShown\n"
                "click b_highscore_clear\ntick 12 50\nexpect GameState gsClearScores\n"
                "key down Enter\nkey up Enter\ntick 12 50\n"
                "expect GameState gsHighScore\nexpect HighScoreTab 1\nprint HighScoreShown\n"
                "click b_highscore_hard\ntick 12 50\nclick b_highscore_view\ntick 12 50\n"
                "expect GameState gsHighScore\nprint LastShellOpen\n"
                "key down Esc\nkey up Esc\ntick 12 50\n"
                "click b_mainmenu_options\ntick 12 50\nclick b_options_sound\ntick 12 50\n"
                "click b_sound_musicmin\ntick 12 50\nclick b_sound_musicmin\ntick 12 50\n"
                "click b_sound_musicmin\ntick 12 50\nexpect MusicVolume 175\n"
                "key down Esc\nkey up Esc\ntick 12 50\nexpect GameState gsOptions\n"
                // The fifth binding box takes Z in place of Space.
                "click b_options_controls\ntick 12 50\nexpect GameState gsControls\n"
                "expect Gui.spec5.Text Space\nclick spec5\ntick 12 50\nexpect Gui.spec5.Text \n"
                "key down Z\ntype z\nkey up Z\ntick 12 50\nexpect Gui.spec5.Text Z\n"
                "key down Esc\nkey up Esc\ntick 12 50\nexpect GameState gsOptions\n"
                "expect Keys 39 37 38 40 90 17\n"
                "key down Esc\nkey up Esc\ntick 12 50\nexpect GameState gsMainMenu\n"),
            0)
      << Err << Out;
  const std::vector<std::string> shown = AllPrinted(Out, "HighScoreShown");
  ASSERT_EQ(shown.size(), 3u) << Out;
  EXPECT_EQ(shown[0].rfind("Ликса 1000|Ликса 900|", 0), 0u) << shown[0];
  EXPECT_EQ(shown[1].rfind("Ann 5000|Ликса 900|", 0), 0u) << shown[1];
  EXPECT_EQ(shown[2].rfind("Ликса 1000|", 0), 0u) << shown[2];  // the same tab, cleared
  const std::vector<std::string> opened = AllPrinted(Out, "LastShellOpen");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "http://scores.example.org/cgi/version.pl?prg=Quillo&show&type=2");

  // Leaving the options saved the file: the next run reads the volume, the keys and the table.
  ASSERT_EQ(Run(std::string(kToMainMenu) + "expect MusicVolume 175\nexpect Keys 39 37 38 40 90 17\n"
                                           "print HighScore.2.1\n"),
            0)
      << Err;
  EXPECT_EQ(AllPrinted(Out, "HighScore.2.1"), std::vector<std::string>{"Ликса 1000"});
}

}  // namespace
