// The settings file across runs of the whole program in one folder: written on quitting, read
// at the next start, and left whole when the process dies while saving.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver_run.h"

namespace {

class SettingsDriver : public TDriverRun {};

// Past the loading, the logo and the main menu's fade from black.
// The logo leads to the name entry while there is no profile: one (unnamed) profile stands in.
const char kToMainMenu[] =
    "until GameState gsLogo 2000 50\n"
    "set ProfileCount 1\n"
    "until GameState gsMainMenu 2000 50\n"
    "tick 30 50\n";
const char kQuit[] =
    "key down Esc\nkey up Esc\ntick 10 50\n"
    "expect GameState gsExitGame\n"
    "key down Enter\nkey up Enter\ntick 10 50\n";

TEST_F(SettingsDriver, QuittingSavesWhatTheNextRunReadsAndADyingSaveKeepsTheOldFile) {
  ASSERT_EQ(Run(std::string(kToMainMenu) + "print PlayerName\nset MusicVolume 125\nset Country Россия\n" + kQuit +
                "expect GameState gsExitScreen\n"),
            0)
      << Err;
  EXPECT_NE(Out.find("PlayerName=\n"), std::string::npos) << Out;
  const std::string saved = ReadFile("Config.cfg");
  size_t lines = 0;
  for (size_t p = 0; (p = saved.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
  EXPECT_EQ(lines, 84u);  // 73, the six default keys and the five of the one profile

  ASSERT_EQ(Run(std::string(kToMainMenu) + "expect MusicVolume 125\nexpect Country Россия\n"), 0) << Err;

  // The process ends between writing the new file and putting it in place.
  EXPECT_EQ(Run(std::string(kToMainMenu) + "set MusicVolume 50\n" + kQuit, "VORPEL_TEST_SAVE_ABORT=exit"), 3) << Err;
  EXPECT_EQ(ReadFile("Config.cfg"), saved);

  ASSERT_EQ(Run(std::string(kToMainMenu) + "expect MusicVolume 125\n"), 0) << Err;
  EXPECT_FALSE(Exists("Config.cfg.bad"));
}

}  // namespace
