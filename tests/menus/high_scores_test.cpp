// The high-score screen's tabs, the clear confirmation and the online view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gui/gui_control.h"
#include "menus/menu_controls.h"
#include "menus/web_host.h"
#include "platform/system.h"
#include "platform/text1251.h"
#include "shell/globals.h"
#include "tests/support/menu_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class HighScoreTest : public MenuFixture {
 protected:
  void TearDown() override {
    // The variable belongs to the process, so it would still be set in the next test.
    unsetenv("VORPEL_WEB_HOST");
    MenuFixture::TearDown();
  }
  // Column d's rows get names "<letter><row>" and scores d * 1000 + row.
  void FillTables() {
    // Rows and columns count from 1, so column d belongs to tab d - 1. Column 2, row 10 gets "M10"
    // and 2010, which makes each cell recognisable by its content.
    for (int d = 1; d <= 3; ++d)
      for (int row = 1; row <= 10; ++row) {
        form->HighScores[row].Name[d] = std::string(1, "EMH"[d - 1]) + std::to_string(row);
        form->HighScores[row].Score[d] = std::to_string(d * 1000 + row);
      }
  }
  // The fill keeps a colour for each of its four corners, so a caller has to ask for each one.
  TColor32 PanelColour(const std::string& name, int corner) {
    return Control(name)->GetFillByName("Bkgrnd")->GetColor(corner);
  }
};

// The position in this array is the value of HighScoreTab.
const char* const kTabs[3] = {"b_highscore_easy", "b_highscore_medium", "b_highscore_hard"};

TEST_F(HighScoreTest, EachTabShowsItsTableLookAndColours) {
  FillTables();
  HighScoreTab = 1;
  StartIdleIn(gsHighScore);
  EXPECT_EQ(LabelText("name1"), "M1");  // entering shows the kept tab, without a click
  const struct {
    int Tab;
    TColor32 Top, Bottom;
  } cases[] = {{0, 0x9454A5CD, 0xF5075485}, {2, 0xA2387FAA, 0xF7103452}, {1, 0x9C3A8ABB, 0xF1023F65}};
  // The screen starts on tab 1 and the order is 0, 2, 1, so each click really changes the tab.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Tab);
    Sounds.clear();
    Click(kTabs[c.Tab]);
    EXPECT_EQ(Sounds, Strings{"check"});
    EXPECT_EQ(HighScoreTab, c.Tab);
    for (int t = 0; t < 3; ++t) {
      // The chosen tab uses glyph 1 in all three button looks, so it keeps its appearance while
      // pressed or disabled.
      const int32_t glyph = t == c.Tab ? 1 : 0;
      for (const char* p : {"NormalGlyph", "ClickedGlyph", "DisabledGlyph"}) EXPECT_EQ(Property(kTabs[t], p), glyph);
      const TGuiFont* font = Control(kTabs[t])->GetFontByName("Font");
      // Only the first font colour marks the chosen tab; the second is the same for all.
      EXPECT_EQ(font->Color1, t == c.Tab ? 0xFF006FDDu : 0xFF002952u);
      EXPECT_EQ(font->Color2, 0xFF002952u);
    }
    const std::string letter(1, "EMH"[c.Tab]);
    // The first and last rows would show a table shifted by one. For tab 2, row 10 reads "H10" and
    // 3010.
    for (int row : {1, 10}) {
      EXPECT_EQ(LabelText("name" + std::to_string(row)), letter + std::to_string(row));
      EXPECT_EQ(LabelText("score" + std::to_string(row)), std::to_string((c.Tab + 1) * 1000 + row));
    }
    // Each panel has one flat colour, so all four corners must have changed.
    for (int k = 1; k <= 3; ++k)
      for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(PanelColour("hs_t_" + std::to_string(k), corner), c.Top);
        EXPECT_EQ(PanelColour("hs_z_" + std::to_string(k), corner), c.Bottom);
      }
  }
}

TEST_F(HighScoreTest, ClearingResetsEveryTableAndComesBackOnTheSameTab) {
  FillTables();
  HighScoreTab = 1;
  StartIdleIn(gsHighScore);
  // "No" (Esc) keeps the tables.
  Click("b_highscore_clear");
  Settle();
  ASSERT_EQ(GameState, gsClearScores);
  Release(27);
  Settle();
  ASSERT_EQ(GameState, gsHighScore);
  // Still the filled name, so opening the question alone has not cleared anything.
  EXPECT_EQ(LabelText("name1"), "M1");
  // "Yes" (Enter) resets all three.
  Click("b_highscore_clear");
  Settle();
  Release(13);
  Settle();
  ASSERT_EQ(GameState, gsHighScore);
  // Coming back from the question keeps the tab, so the labels below are those of the middle
  // table.
  EXPECT_EQ(HighScoreTab, 1);
  EXPECT_EQ(LabelText("name1"), W1251("Ликса"));
  EXPECT_EQ(LabelText("score1"), "1000");
  EXPECT_EQ(LabelText("score10"), "100");
  // The labels show one table only, so the other two are read from the form. The default scores
  // fall by 100 a row, so row 5 has 600, where FillTables had put 1005, 2005 and 3005.
  for (int d = 1; d <= 3; ++d) EXPECT_EQ(form->HighScores[5].Score[d], "600");
}

TEST_F(HighScoreTest, ViewOpensTheTableOfTheTabOnTheWebHostAndTheScreenStays) {
  HighScoreTab = 2;
  StartIdleIn(gsHighScore);
  Click("b_highscore_view");  // no host: nothing is opened
  EXPECT_TRUE(CapturedShellOpens().empty());
  setenv("VORPEL_WEB_HOST", "https://scores.example.org:8443", 1);
  Click("b_highscore_view");
  ASSERT_EQ(CapturedShellOpens().size(), 1u);
  // The tab number goes into the address unchanged, counting from 0, so the hard table is type 2.
  EXPECT_EQ(CapturedShellOpens()[0].back(), "https://scores.example.org:8443/cgi/version.pl?prg=Quillo&show&type=2");
  // The first click made its sound too, although it opened nothing.
  EXPECT_EQ(Sounds, (Strings{"check", "check"}));
  Settle();
  EXPECT_EQ(GameState, gsHighScore);
}

TEST(WebHost, OnlySchemeHostAndPort) {
  for (const char* good : {"http://a", "https://scores.example.org", "http://10.0.0.1:8080"}) EXPECT_TRUE(IsWebHost(good)) << good;
  // Even a lone slash after the host is refused, because the path is appended to the host as it
  // stands. A port may not be empty, and 99999 is above the highest port, 65535.
  for (const char* bad : {"", "ftp://a", "http://", "http://a/", "http://a/path", "http://a:", "http://a:99999",
                          "http://u@a", "https://a?q", "a.example.org"})
    EXPECT_FALSE(IsWebHost(bad)) << bad;
}

TEST_F(HighScoreTest, NothingWorksDuringTheFadeFromBlackWhoseEndTheScreenClears) {
  FillTables();
  // With a host set, a page that does not open can only be due to the fade.
  setenv("VORPEL_WEB_HOST", "http://a", 1);
  StartIdleIn(gsHighScore);
  Menu().StartFade(false, true, 0, 80, 100);
  for (const char* b : {"b_highscore_medium", "b_highscore_back", "b_highscore_clear", "b_highscore_view"}) Click(b);
  // Esc is held back just like the buttons.
  Release(27);
  EXPECT_TRUE(Sounds.empty());
  EXPECT_FALSE(Menu().Transitioning);
  EXPECT_EQ(HighScoreTab, 0);
  EXPECT_TRUE(CapturedShellOpens().empty());
  form->FadeTimer = 0;
  // The screen's own update notices that the timer has run out and clears the flag, so a tick is
  // needed before Esc works.
  Tick();
  EXPECT_FALSE(form->FadingIn);
  Release(27);
  Settle();
  EXPECT_EQ(GameState, gsMainMenu);
}

}  // namespace
