// Scripted play-throughs of the whole program on fresh stand-in data, the way a player meets
// the game; each script is tests/e2e/scripts/NAME.txt and leaves the screen states it entered
// for the test that checks every state is entered (screen_states_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/support/driver_run.h"
#include "tests/support/fake_http_server.h"

namespace {

class Playthrough : public TDriverRun {};

TEST_F(Playthrough, FirstStartPlaysLevelOneAndTheNextStartFindsTheProfile) {
  ASSERT_FALSE(Exists("Config.cfg"));
  ASSERT_EQ(Run(ReadE2eScript("first_start.txt")), 0) << Out << Err;
  // Level 1 by the route: three of its seven fruits, 50 points.
  EXPECT_EQ(LastPrinted(Out, "Gui.sc_fruits.Text"), "3/7");
  EXPECT_EQ(LastPrinted(Out, "Score"), "50");
  ASSERT_TRUE(Exists("Config.cfg"));
  ASSERT_EQ(Run(ReadE2eScript("second_start.txt")), 0) << Out << Err;
  SaveStatesVisited("first_start");
}

// The hero's place in the level from the last printed screen place and camera.
double WorldX(const std::string& out) {
  return std::stod(LastPrinted(out, "HeroX")) - std::stod(LastPrinted(out, "CameraX"));
}

TEST_F(Playthrough, LifeLostOnAHazardGameOverAndTheScoreSentAndInTheTable) {
  TFakeHttpServer server;
  server.AddRoute({"/cgi/version.pl?version", 200, "OK|a|b|c|P|", 0});
  server.AddRoute({"/cgi/version.pl?hs", 200, "", 0});
  WriteFile("console.ini", "1\n");
  ASSERT_EQ(Run(ReadE2eScript("hazard_game_over.txt"), "VORPEL_WEB_HOST='" + server.BaseUrl() + "'"), 0) << Out << Err;
  // Back at the checkpoint past the start (the sign at 900), not at the start (150).
  EXPECT_NEAR(WorldX(Out), 900, 120) << Out;
  const std::string score = LastPrinted(Out, "Score");
  EXPECT_NE(LastPrinted(Out, "HighScoreShown").find("Аня " + score), std::string::npos) << Out;
  bool reported = false;
  for (const std::string& r : server.Requests()) reported = reported || r.find("hs") != std::string::npos;
  EXPECT_TRUE(reported);
  EXPECT_EQ(LastPrinted(Out, "LastDialog"), "") << Out;
  SaveStatesVisited("hazard_game_over");
}

TEST_F(Playthrough, OptionsAreUsedAndKeptAfterARestart) {
  ASSERT_EQ(Run(ReadE2eScript("options.txt")), 0) << Out << Err;
  const std::string before = Out.substr(0, Out.find("MusicVolume=", 1));
  const std::string after = Out.substr(Out.find("MusicVolume=", 1));
  EXPECT_NE(LastPrinted(before, "MusicVolume"), LastPrinted(after, "MusicVolume"));
  EXPECT_NE(LastPrinted(before, "EffectsVolume"), LastPrinted(after, "EffectsVolume"));
  EXPECT_NE(LastPrinted(before, "OptionVSync"), LastPrinted(after, "OptionVSync"));
  EXPECT_EQ(LastPrinted(after, "Keys"), "39 37 38 40 90 17");
  const std::string chosen = after.substr(0, after.find("StatesVisited="));
  SaveStatesVisited("options");
  ASSERT_EQ(Run(ReadE2eScript("options_after.txt")), 0) << Out << Err;
  for (const char* name : {"MusicVolume", "EffectsVolume", "OptionVSync", "DisplayModeIndex", "Keys"})
    EXPECT_EQ(LastPrinted(Out, name), LastPrinted(chosen, name)) << name;
}

TEST_F(Playthrough, ExitScreenCountsDownOpensBothLinksAndEnds) {
  ASSERT_EQ(Run(ReadE2eScript("exit_screen.txt")), 0) << Out << Err;
  EXPECT_EQ(LastPrinted(Out, "LastShellOpen"), "https://example.org/");
  SaveStatesVisited("exit_screen");
}

TEST_F(Playthrough, BossLevelToTheEndOfTheGame) {
  ASSERT_EQ(Run(ReadE2eScript("boss_level.txt")), 0) << Out << Err;
  SaveStatesVisited("boss_level");
}

// A level map, a level archive and the settings file, each damaged in three ways. A damaged
// level ends the game at that level's start with the file named on stderr and the settings
// file as it was; the next start still finds the player and the score. A damaged settings
// file is reported by name, its bad part kept beside it, and the game goes on with defaults.
struct TDamage {
  const char* Name;
  std::string (*Make)(const std::string& bytes);
};
const TDamage kDamages[] = {
    {"truncated", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
    {"garbage",
     [](const std::string& b) {
       std::string g(b.size(), '\0');
       uint32_t x = 12345;
       for (char& c : g) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
       return g;
     }},
    {"empty", [](const std::string&) { return std::string(); }},
};

class DamagedData : public TDriverRun {
 protected:
  // The first start: a player named at the name entry, a score in the easy table, then quit
  // through the menus, which saves the settings.
  void MakePlayerAndScore() {
    ASSERT_EQ(Run(ReadE2eScript("make_player.txt")), 0) << Out << Err;
    Saved = ReadFile("Config.cfg");
    ASSERT_FALSE(Saved.empty());
  }
  void ExpectPlayerAndScore() {
    ASSERT_EQ(Run(ReadE2eScript("find_player.txt")), 0) << Out << Err;
  }
  // Level 2 played with the file damaged each way: the game ends naming the file (and saying
  // `message`, when given), the settings stay as they were and the next start finds them.
  void PlayLevel2Damaged(const std::string& file, const std::string& message) {
    MakePlayerAndScore();
    const std::string whole = ReadFile(file);
    const std::string name = file.substr(file.rfind('/') + 1);
    for (const TDamage& d : kDamages) {
      SCOPED_TRACE(d.Name);
      WriteFile(file, d.Make(whole));
      EXPECT_NE(Run(ReadE2eScript("play_level2.txt")), 0) << Out << Err;
      EXPECT_NE(Err.find(name), std::string::npos) << Err;
      if (!message.empty()) {
        EXPECT_NE(Err.find(message), std::string::npos) << Err;
      }
      EXPECT_EQ(ReadFile("Config.cfg"), Saved);
      ExpectPlayerAndScore();
    }
  }
  std::string Saved;
};

TEST_F(DamagedData, LevelMapEndsTheGameNamingItAndKeepsTheSettings) {
  PlayLevel2Damaged("data/level2.map", "Failed to load level!");
  SaveStatesVisited("damaged_map");
}

TEST_F(DamagedData, LevelArchiveEndsTheGameNamingItAndKeepsTheSettings) {
  PlayLevel2Damaged("data/gdata1.xqa", "");
  SaveStatesVisited("damaged_archive");
}

TEST_F(DamagedData, SettingsFileIsReportedKeptAsBadAndTheGameGoesOn) {
  MakePlayerAndScore();
  for (const TDamage& d : kDamages) {
    SCOPED_TRACE(d.Name);
    WriteFile("Config.cfg", d.Make(Saved));
    std::remove((Dir + "/Config.cfg.bad").c_str());
    EXPECT_EQ(Run(ReadE2eScript("damaged_settings.txt")), 0) << Out << Err;
    EXPECT_NE(Err.find("Config.cfg"), std::string::npos) << Err;
    // Whatever part failed is kept byte for byte beside the new file.
    const std::string bad = ReadFile("Config.cfg.bad");
    if (std::string(d.Name) != "empty") {
      EXPECT_FALSE(bad.empty());
    }
    EXPECT_NE(d.Make(Saved).find(bad), std::string::npos);
    // Quitting wrote a whole new settings file; the next start reads it without complaint and
    // finds what the damaged run ended with: the new player alone, and the default tables unless
    // the file held them whole, since tables that were not read whole are never applied.
    const std::string ended = Out;
    EXPECT_EQ(LastPrinted(ended, "PlayerName"), "Бо");
    EXPECT_EQ(LastPrinted(ended, "ProfileCount"), "1");
    // The tables are the file's lines 11 to 70, all texts, and the profile count after them is
    // the next number. Lines past the end of a cut file read as empty texts, so the half file
    // (cut inside the tables) still gives them whole, emptied past the cut; garbage and an empty
    // file stop at the display mode (line 6), before the tables.
    const bool tablesRead = std::string(d.Name) == "truncated";
    EXPECT_EQ(LastPrinted(ended, "HighScore.1.1"), tablesRead ? "Аня 5000" : "Ликса 1000");
    EXPECT_EQ(Run(ReadE2eScript("after_damaged_settings.txt")), 0) << Out << Err;
    EXPECT_EQ(Err.find("Config.cfg"), std::string::npos) << Err;
    for (const char* name : {"PlayerName", "ProfileCount", "CurrentProfile", "HighScore.1.1", "MusicVolume",
                             "EffectsVolume", "OptionTips", "Keys"})
      EXPECT_EQ(LastPrinted(Out, name), LastPrinted(ended, name)) << name;
    // Restore the player for the next damage.
    WriteFile("Config.cfg", Saved);
  }
  SaveStatesVisited("damaged_settings");
}

}  // namespace
