// The settings file: its lines, reading it back section by section, damaged files, a failed
// save; and the insertion of a finished game's score into a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "menus/game_menu.h"
#include "menus/menu_buttons.h"
#include "platform/system.h"
#include "platform/text1251.h"
#include "platform/textfile.h"
#include "shell/codec.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "platform/textfile.h"
#include "tests/support/form_fixture.h"
#include "tests/support/hostile_files.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

class SettingsTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    FreshRun();
  }
  void TearDown() override {
    TGameMenu::SaveSettingsHook = nullptr;
    FormFixture::TearDown();
  }
  // A new form with the start-up defaults, as before the settings are read.
  void FreshRun() {
    NewForm();
    OptionFullscreen = OptionAntialias = OptionTips = OptionStory = true;
    OptionVSync = false;
    MusicVolume = EffectsVolume = 250;
    Menu().ResetHighScores();
    KeyCount = 6;
    const int32_t keys[6] = {39, 37, 38, 40, 32, 17};
    for (int i = 0; i < 6; ++i) Keys[i] = DefaultKeys[i] = keys[i];
  }

  Lines SavedLines() {
    const std::string bytes = Folder.Read("Config.cfg");
    Lines out;
    size_t start = 0;
    // Lines are decoded one by one, since the line breaks themselves are not encoded. The search
    // stops after the last CR LF, so an unfinished line would leave start short of the end.
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
      out.push_back(DecodeText(bytes.substr(start, end - start)));
    // EXPECT is needed here: ASSERT returns without a value and can't be used in a function that
    // returns one.
    EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
    return out;
  }
  // The inverse of SavedLines: it lets a test change decoded lines and write them back in the
  // file's own form.
  static std::string Encode(const Lines& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += EncodeText(l) + "\r\n";
    return bytes;
  }
  void WriteFile(const std::string& bytes) { Folder.Write("Config.cfg", bytes); }
  bool Exists(const std::string& name) const { return fs::exists(Folder.File(name)); }
  std::vector<std::string> FolderFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Folder.Path())) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  TWorkingFolder Folder{"settings_test"};
};

TEST_F(SettingsTest, RoundTripWritesTheLinesInOrderAndReadsThemBack) {
  form->Device.SetWindowed(false);  // full screen and antialias come from the device
  canvas.SetAntialias(true);
  OptionFullscreen = OptionAntialias = false;
  OptionVSync = true;
  OptionTips = false;
  OptionStory = true;
  DisplayModeIndex = 3;
  MusicVolume = 125;
  EffectsVolume = 0;
  Country = W1251("Россия");
  PlayerName = W1251("Игрок");
  form->HighScores[2].Name[3] = "Zed";
  form->HighScores[2].Score[3] = "-5";
  ProfileCount = 2;
  CurrentProfile = 1;
  form->Profiles[0] = {W1251("Игрок"), 7, 1234, true, 0x0FFFFFFF, {}};
  form->Profiles[1] = {"Tom%", 30, -5, false, 4294967295u, {}};
  Menu().SaveSettings();

  Lines want = {"true", "true", "true", "false", "true", "3", "125", "0", W1251("Россия"), W1251("Игрок")};
  // The tables are written column by column, ten rows of name and score each, which makes 60
  // lines. Default scores fall from 1000 in row 1 to 100 in row 10.
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 10; ++row) {
      const bool changed = column == 3 && row == 2;
      want.push_back(changed ? "Zed" : W1251("Ликса"));
      want.push_back(changed ? "-5" : std::to_string((11 - row) * 100));
    }
  // The number of profiles, then the index of the current one.
  for (const char* l : {"2", "1"}) want.push_back(l);
  // Five lines per profile: name, level, score, story flag and hint mask. The profile's own keys
  // are not written.
  for (const std::string& l : {W1251("Игрок"), std::string("7"), std::string("1234"), std::string("true"),
                               std::string("268435455"), std::string("Tom"), std::string("30"), std::string("-5"),
                               std::string("false"), std::string("4294967295")})
    want.push_back(l);
  for (const char* l : {"6", "39", "37", "38", "40", "32", "17"}) want.push_back(l);
  // 10 options, 60 table lines, 2 for the profile count and index, 10 for two profiles, and 7 for
  // the keys with their count.
  ASSERT_EQ(want.size(), 89u);
  // "Tom%" is written as the codec pads it, so it decodes as "Tom".
  const Lines saved = SavedLines();
  ASSERT_EQ(saved.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(saved[i], want[i]) << "line " << i + 1;
  EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"Config.cfg"}));  // no temporary file left

  // Back to the defaults, so the values checked below must have come from the file.
  FreshRun();
  Menu().LoadSettings();
  EXPECT_TRUE(OptionFullscreen);
  EXPECT_TRUE(OptionAntialias);
  EXPECT_TRUE(OptionVSync);
  EXPECT_FALSE(OptionTips);
  EXPECT_FALSE(OptionStory);  // the current profile's flag, not line 5
  EXPECT_EQ(DisplayModeIndex, 3);
  EXPECT_EQ(MusicVolume, 125);
  EXPECT_EQ(EffectsVolume, 0);
  EXPECT_EQ(Country, W1251("Россия"));
  EXPECT_EQ(PlayerName, W1251("Игрок"));
  EXPECT_EQ(form->HighScores[2].Name[3], "Zed");
  EXPECT_EQ(form->HighScores[2].Score[3], "-5");
  // Places are not in the file; they come from the reset tables and must survive the reading.
  EXPECT_EQ(form->HighScores[10].Place[1], "10");
  EXPECT_EQ(ProfileCount, 2);
  EXPECT_EQ(CurrentProfile, 1);
  EXPECT_EQ(form->Profiles[0].Name, W1251("Игрок"));
  EXPECT_EQ(form->Profiles[0].Level, 7);
  EXPECT_EQ(form->Profiles[0].Score, 1234);
  EXPECT_TRUE(form->Profiles[0].Story);
  EXPECT_EQ(form->Profiles[0].HintMask, 0x0FFFFFFFu);
  EXPECT_EQ(form->Profiles[1].Name, "Tom");  // the codec drops a trailing "%"
  EXPECT_EQ(form->Profiles[1].Score, -5);
  // The full unsigned range is needed: this value would not fit a signed 32-bit number.
  EXPECT_EQ(form->Profiles[1].HintMask, 4294967295u);
  EXPECT_EQ(KeyCount, 6);
  EXPECT_EQ(Keys[5], 17);
  EXPECT_FALSE(Exists("Config.cfg.bad"));
}

// A file with a value in every section that differs from the defaults, damaged one way per
// case. Reading stops at the first bad line: the option lines before it stay, the tables, the
// profiles and the keys are each applied whole or not at all, and the file is kept byte for
// byte as "Config.cfg.bad". The story option follows the current profile once the key count
// has been read, and line 5 until then.
TEST_F(SettingsTest, DamagedFilesKeepWhatWasReadBeforeTheDamage) {
  OptionVSync = true;  // line 3
  OptionStory = false;  // line 5
  MusicVolume = 125;  // line 7
  PlayerName = "Eve";  // line 10
  form->HighScores[3].Name[1] = "Winner";
  ProfileCount = 2;
  CurrentProfile = 1;
  form->Profiles[0] = {"Ann", 1, 0, false, 0x0FFFFFFF, {}};
  form->Profiles[1] = {"Bob", 4, 900, true, 0x0FFFFFFF, {}};
  KeyCount = 5;
  Keys[0] = 65;
  Menu().SaveSettings();
  const Lines good = SavedLines();
  ASSERT_EQ(good.size(), 88u);
  const size_t keyCountLine = 72 + 10;  // index of the KeyCount line
  const std::string longLine(70 * 1024, 'x');

  enum { kNone, kTables, kProfiles, kKeys };  // the sections applied, in file order
  struct Case {
    const char* What;
    std::function<void(Lines&)> Damage;
    bool VSync, Story;
    int32_t Music;
    const char* Player;
    int Applied;
    std::function<void()> AlsoCheck = nullptr;
  };
  const Case cases[] = {
      {"intact", [](Lines&) {}, true, true, 125, "Eve", kKeys},
      {"extra lines are ignored", [](Lines& l) { l.push_back("junk"); }, true, true, 125, "Eve", kKeys},
      // Missing lines read as empty texts: the Booleans as true, until the first number line.
      {"empty file", [](Lines& l) { l.clear(); }, true, true, 250, "", kNone},
      {"cut inside the tables", [](Lines& l) { l.resize(40); }, true, false, 125, "Eve", kTables,
       [this] {
         EXPECT_EQ(form->HighScores[5].Score[2], "600");  // line 40
         EXPECT_EQ(form->HighScores[6].Name[2], "");
         EXPECT_EQ(form->HighScores[10].Score[3], "");
       }},
      {"abc on line 7", [](Lines& l) { l[6] = "abc"; }, true, false, 250, "", kNone},
      {"a volume past int32", [](Lines& l) { l[6] = "2147483648"; }, true, false, 250, "", kNone},
      {"line 3 longer than 64 KiB", [&longLine](Lines& l) { l[2] = longLine; }, false, true, 250, "", kNone},
      {"score 12x", [](Lines& l) { l[11] = "12x"; }, true, true, 125, "Eve", kKeys,
       [this] {
         EXPECT_EQ(form->HighScores[1].Score[1], "12x");
         EXPECT_EQ(form->Profiles[0].Name, "Ann");
       }},
      {"ProfileCount 11", [](Lines& l) { l[70] = "11"; }, true, false, 125, "Eve", kTables},
      {"ProfileCount -1", [](Lines& l) { l[70] = "-1"; }, true, false, 125, "Eve", kTables},
      {"CurrentProfile 5 of 2", [](Lines& l) { l[71] = "5"; }, true, false, 125, "Eve", kTables},
      {"hint mask -1", [](Lines& l) { l[81] = "-1"; }, true, true, 125, "Eve", kKeys,
       [this] { EXPECT_EQ(form->Profiles[1].HintMask, 0xFFFFFFFFu); }},
      {"a hint mask past 32 bits", [](Lines& l) { l[81] = "4294967296"; }, true, false, 125, "Eve", kTables},
      {"cut inside the profiles", [](Lines& l) { l.resize(75); }, true, false, 125, "Eve", kTables},
      {"KeyCount 22", [keyCountLine](Lines& l) { l[keyCountLine] = "22"; }, true, false, 125, "Eve", kProfiles},
      {"keys outside the key table", [keyCountLine](Lines& l) {
         l[keyCountLine + 2] = "300";
         l[keyCountLine + 3] = "-2147483648";
       }, true, true, 125, "Eve", kKeys,
       [] {
         EXPECT_EQ(Keys[1], 300);
         EXPECT_EQ(Keys[2], INT32_MIN);
       }},
      {"key abc", [keyCountLine](Lines& l) { l[keyCountLine + 1] = "abc"; }, true, true, 125, "Eve", kProfiles},
      {"a missing key line", [](Lines& l) { l.pop_back(); }, true, true, 125, "Eve", kProfiles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Lines lines = good;
    c.Damage(lines);
    const std::string bytes = Encode(lines);
    fs::remove(Folder.File("Config.cfg.bad"));
    WriteFile(bytes);
    FreshRun();
    Menu().LoadSettings();
    EXPECT_EQ(OptionVSync, c.VSync);
    EXPECT_EQ(OptionStory, c.Story);
    EXPECT_EQ(MusicVolume, c.Music);
    EXPECT_EQ(PlayerName, c.Player);
    EXPECT_EQ(form->HighScores[3].Name[1] == "Winner", c.Applied >= kTables);
    const bool players = ProfileCount == 2 && CurrentProfile == 1 && form->Profiles[1].Name == "Bob";
    EXPECT_EQ(players, c.Applied >= kProfiles);
    EXPECT_EQ(ProfileCount == 0 && CurrentProfile == 0 && form->Profiles[0].Name.empty(), c.Applied < kProfiles);
    EXPECT_EQ(KeyCount == 5 && Keys[0] == 65, c.Applied >= kKeys);
    EXPECT_EQ(KeyCount == 6 && Keys[0] == 39, c.Applied < kKeys);
    if (c.AlsoCheck) c.AlsoCheck();
    if (c.Applied == kKeys) {
      EXPECT_FALSE(Exists("Config.cfg.bad"));
    } else {
      ASSERT_TRUE(Exists("Config.cfg.bad"));
      EXPECT_EQ(Folder.Read("Config.cfg.bad"), bytes);
    }
  }
}

// A whole file within the cap is read; one byte more and it is not read at all: the defaults
// stay and no damaged copy is made of it.
TEST_F(SettingsTest, AFileBeyondTheCapIsNotReadAndNotCopied) {
  MusicVolume = 125;
  Menu().SaveSettings();
  const std::string saved = Folder.Read("Config.cfg");
  for (const size_t size : {kMaxTextFileBytes, kMaxTextFileBytes + 1}) {
    SCOPED_TRACE(size);
    // The padding after the key lines is never reached.
    WriteSparse(Folder.File("Config.cfg"), saved, size);
    FreshRun();
    testing::internal::CaptureStderr();
    Menu().LoadSettings();
    const std::string log = testing::internal::GetCapturedStderr();
    const bool within = size <= kMaxTextFileBytes;
    EXPECT_EQ(MusicVolume, within ? 125 : 250);
    EXPECT_EQ(log.find("file larger than 1048576 bytes") != std::string::npos, !within) << log;
    EXPECT_FALSE(Exists("Config.cfg.bad"));
  }
}

// Each damaged start keeps its file under the first free name; an older copy is never
// replaced, and once ten are kept no new one is made.
TEST_F(SettingsTest, DamagedCopiesTakeTheNextFreeNameAndNeverReplaceAnOlderOne) {
  auto copyName = [](int n) { return "Config.cfg.bad" + (n == 1 ? std::string() : "." + std::to_string(n)); };
  auto damaged = [](int n) { return Encode({"true", "true", "true", "true", "true", "start " + std::to_string(n)}); };
  for (int start = 1; start <= 11; ++start) {
    SCOPED_TRACE(start);
    WriteFile(damaged(start));
    FreshRun();
    testing::internal::CaptureStderr();
    Menu().LoadSettings();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("10 damaged copies are kept already") != std::string::npos, start == 11) << log;
  }
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(Folder.Read(copyName(n)), damaged(n)) << copyName(n);
  EXPECT_FALSE(Exists("Config.cfg.bad.11"));
  // A free name among them is taken again first.
  fs::remove(Folder.File(copyName(4)));
  WriteFile(damaged(12));
  FreshRun();
  Menu().LoadSettings();
  EXPECT_EQ(Folder.Read(copyName(4)), damaged(12));
  std::vector<std::string> files = FolderFiles();
  EXPECT_EQ(files.size(), 11u) << "ten copies and the file, no temporary left";
}

TEST_F(SettingsTest, ReadingClampsVolumesAndLevelsAndTakesOnlyFalseAsFalse) {
  ProfileCount = 2;
  form->Profiles[0] = {"Ann", 1, 0, true, 0, {}};
  form->Profiles[1] = {"Bob", 1, 0, true, 0, {}};
  Menu().SaveSettings();
  Lines lines = SavedLines();
  // Index 73 is the first profile's level, 78 the second's, and 80 the second's story flag.
  // Out-of-range numbers are clamped here and don't count as damage: 999 becomes 250, -5 becomes 0
  // and level 0 becomes 1.
  lines[0] = "False";  // not "false": reads as true
  lines[1] = "";
  lines[2] = "false";
  lines[6] = "999";
  lines[7] = "-5";
  lines[73] = "31";  // a level past the last would have no map
  lines[78] = "0";
  lines[80] = "yes";
  WriteFile(Encode(lines));
  FreshRun();
  // Set to true so that the false checked below must come from the file.
  OptionVSync = true;
  Menu().LoadSettings();
  EXPECT_TRUE(OptionFullscreen);
  EXPECT_TRUE(OptionAntialias);
  EXPECT_FALSE(OptionVSync);
  EXPECT_EQ(MusicVolume, 250);
  EXPECT_EQ(EffectsVolume, 0);
  EXPECT_EQ(form->Profiles[0].Level, 30);
  EXPECT_EQ(form->Profiles[1].Level, 1);
  EXPECT_TRUE(form->Profiles[1].Story);
  EXPECT_TRUE(OptionStory);  // profile 0's flag
  EXPECT_FALSE(Exists("Config.cfg.bad"));
}

TEST_F(SettingsTest, NoProfileGivesAShortFileAndTheStoryOff) {
  KeyCount = 4;
  Menu().SaveSettings();
  // The 73 are 10 options, 60 table lines, the profile count and index, and the key count; four
  // key lines follow.
  EXPECT_EQ(SavedLines().size(), 73u + 4u);
  FreshRun();
  Menu().LoadSettings();
  EXPECT_FALSE(OptionStory);  // slot 0's flag in a fresh run
  EXPECT_EQ(KeyCount, 4);
}

TEST_F(SettingsTest, AFailedSaveIsReportedAndLeavesTheOldFile) {
  Menu().SaveSettings();
  const std::string before = Folder.Read("Config.cfg");
  MusicVolume = 10;
  TGameMenu::SaveSettingsHook = [](TTextFile&) { throw EInOutError("cannot write 'Config.cfg': test failure"); };
  Menu().SaveSettings();
  ASSERT_EQ(CapturedDialogs().size(), 1u);
  EXPECT_EQ(CapturedDialogs()[0].rfind("Failed to save settings!\r", 0), 0u) << CapturedDialogs()[0];
  EXPECT_GT(CapturedDialogs()[0].size(), std::string("Failed to save settings!\r").size());  // with the reason
  EXPECT_EQ(Folder.Read("Config.cfg"), before);
  EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"Config.cfg"}));

  // The quit goes on to the exit screen.
  GameState = gsExitGame;
  for (const TMenuButton& b : MenuButtons())
    if (b.Name == "b_exit_yes") b.Handler(Menu(), nullptr);
  for (int i = 0; i < 10 && Menu().Transitioning; ++i) Tick(0.1f);
  EXPECT_EQ(GameState, gsExitScreen);
  EXPECT_EQ(CapturedDialogs().size(), 2u);  // the save was tried again, and failed again
}

TEST_F(SettingsTest, InsertHighScoreIntoTheDefaultEasyColumn) {
  PlayerName = "New";
  Difficulty = 0;
  struct Case {
    int32_t Score;
    bool Entered;
    int Row;  // where the new entry lands
  };
  // The default column runs from 1000 down to 100. A tie goes above the old entry, so 1000 takes
  // row 1 and 100 takes row 10. 555 lies between 600 in row 5 and 500 in row 6, so it takes row 6;
  // 50 is below them all.
  for (const Case& c : {Case{1000, true, 1}, Case{50, false, 0}, Case{100, true, 10}, Case{555, true, 6}}) {
    SCOPED_TRACE(c.Score);
    Menu().ResetHighScores();
    // A copy taken before the insertion, to compare the moved rows with.
    const auto before = form->HighScores;
    form->SetScore(c.Score);
    EXPECT_EQ(Menu().InsertHighScore(), c.Entered);
    for (int row = 1; row <= 10; ++row) {
      const THighScoreRow& r = form->HighScores[row];
      // Place numbers belong to the rows and don't move with the entries.
      EXPECT_EQ(r.Place[1], std::to_string(row));
      if (row == c.Row) {
        EXPECT_EQ(r.Name[1], "New");
        EXPECT_EQ(r.Score[1], std::to_string(c.Score));
      } else {
        // After an insertion at row 6, row 7 must hold the old row 6, and the old row 10 drops
        // out. When nothing was entered, each row is compared with itself.
        const int from = c.Row != 0 && row > c.Row ? row - 1 : row;  // the rows below move down one
        EXPECT_EQ(r.Score[1], before[from].Score[1]) << row;
      }
      EXPECT_EQ(r.Score[2], before[row].Score[2]);  // the other tables stay
    }
  }
}

// An edited file may leave texts that are not numbers in a table: they rank below every score,
// so even a score too low for the default table goes in above them.
TEST_F(SettingsTest, InsertHighScoreRanksAScoreThatIsNotANumberBelowEveryScore) {
  PlayerName = "New";
  Difficulty = 1;
  form->HighScores[3].Score[2] = "12x";
  form->HighScores[4].Score[2] = "";
  const auto before = form->HighScores;
  form->SetScore(50);
  EXPECT_TRUE(Menu().InsertHighScore());
  EXPECT_EQ(form->HighScores[2].Score[2], "900");
  EXPECT_EQ(form->HighScores[3].Name[2], "New");
  EXPECT_EQ(form->HighScores[3].Score[2], "50");
  for (int row = 4; row <= 10; ++row) EXPECT_EQ(form->HighScores[row].Score[2], before[row - 1].Score[2]) << row;
}

}  // namespace
