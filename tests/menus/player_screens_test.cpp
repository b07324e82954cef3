// The player screens on the stand-in layout: the list of players, creating, deleting and the
// first run's name entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/gui_edit.h"
#include "gui/gui_list_box.h"
#include "menus/menu_controls.h"
#include "menus/profiles.h"
#include "platform/text1251.h"
#include "shell/globals.h"
#include "tests/support/menu_fixture.h"

namespace {

constexpr int kEnter = 13, kEsc = 27, kSpace = 32;

// Drives the screens by the names of their controls and compares the result with the profiles, the
// player globals and the recorded sounds. Tests that reuse the form for several cases reset the
// globals and profiles before each.
class PlayerScreens : public MenuFixture {
 protected:
  // Expects an empty profile list, because it fills slots 0 to n - 1 by index. Level and score
  // differ per slot, so a mix-up of rows shows: slot 2 is "p2" with level 12 and score 200. A
  // failed ASSERT leaves only this helper, and the calling test runs on.
  void MakeProfiles(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(CreateProfile(*form, "p" + std::to_string(i)));
      form->Profiles[static_cast<size_t>(i)].Level = 10 + i;
      form->Profiles[static_cast<size_t>(i)].Score = 100 * i;
    }
  }
  // Gives null when the control is absent or is not a list box.
  TGuiListBox* List() { return dynamic_cast<TGuiListBox*>(Control("players")); }
  // Sets the property directly, without key events. The tests run a Tick before they read whether
  // the button is enabled.
  void Type(const char* edit, const std::string& text) { Control(edit)->SetPropByName("Text", text); }
  bool Enabled(const char* name) { return Control(name)->Enabled(); }
  // The click sound was played (the state machine adds its own "winclose" per change).
  bool Clicked() const { return std::find(Sounds.begin(), Sounds.end(), "check") != Sounds.end(); }
};

TEST_F(PlayerScreens, TheListShowsEveryPlayerAndItsButtonsFollowTheCount) {
  // No player, one player, and the ten at which creating is switched off.
  for (int n : {0, 1, 10}) {
    ResetGlobals();
    form->Profiles = {};
    MakeProfiles(n);
    // With ten players, row 1 is neither the first nor the last, so a list that just selects an
    // end would fail.
    if (n > 1) CurrentProfile = 1;
    StartIdleIn(gsChangePlayer);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->Items.size(), static_cast<size_t>(n));
    if (n > 0) {
      EXPECT_EQ(List()->Items.back(), "p" + std::to_string(n - 1));
      EXPECT_EQ(List()->ItemIndex, CurrentProfile);
    }
    EXPECT_EQ(Enabled("b_change_back"), n > 0) << n;
    EXPECT_EQ(Enabled("b_change_delete"), n > 0) << n;
    EXPECT_EQ(Enabled("b_change_create"), n < 10) << n;
    // Esc goes back only when there is a player to go back with.
    Release(kEsc);
    Settle();
    EXPECT_EQ(GameState, n > 0 ? gsMainMenu : gsChangePlayer) << n;
    EXPECT_EQ(Clicked(), n > 0);
    if (n == 0) {
      EXPECT_TRUE(Sounds.empty());
    }
  }
}

TEST_F(PlayerScreens, LeavingTakesTheListRowOrKeepsAValidPlayer) {
  // A row from 0 to 2 wins. Otherwise the current player stays if valid, and failing that player 0
  // is taken: {1, 3, 1} has a row one past the end and keeps 1, while {7, -1, 0} has nothing valid
  // and falls back to 0.
  const struct {
    int32_t Current, Row, Taken;
  } cases[] = {{1, 2, 2}, {1, 0, 0}, {1, -1, 1}, {1, 3, 1}, {1, -2, 1}, {7, -1, 0}, {-3, 5, 0}};
  for (const auto& c : cases) {
    ResetGlobals();
    form->Profiles = {};
    MakeProfiles(3);
    // One profile has to differ in Story, so that taking the wrong one can be noticed.
    form->Profiles[2].Story = false;
    CurrentProfile = c.Current;
    StartIdleIn(gsChangePlayer);
    List()->ItemIndex = c.Row;
    // Starts as the opposite of the expected value, so the check below passes only if the leave
    // handler copies the profile's setting.
    OptionStory = !form->Profiles[static_cast<size_t>(c.Taken)].Story;
    Menu().Handlers[gsChangePlayer].Leave();
    EXPECT_EQ(CurrentProfile, c.Taken) << c.Current << " " << c.Row;
    EXPECT_EQ(PlayerName, "p" + std::to_string(c.Taken));
    EXPECT_EQ(OptionStory, form->Profiles[static_cast<size_t>(c.Taken)].Story);
  }
}

TEST_F(PlayerScreens, TheRowUnderThePointerShowsItsLevelAndScore) {
  MakeProfiles(3);
  StartIdleIn(gsChangePlayer);
  // Rows outside 0 to 2 must leave both labels empty, including 3, one past the last.
  const struct {
    int32_t Hover;
    std::string Level, Score;
  } cases[] = {{1, W1251("Уровень: ") + "11", W1251("Очки: ") + "100"},
               {2, W1251("Уровень: ") + "12", W1251("Очки: ") + "200"},
               {-1, "", ""},
               {-2, "", ""},
               {3, "", ""}};
  for (const auto& c : cases) {
    // The hover row is set by hand, and the labels follow on the next tick.
    List()->HoverIndex = c.Hover;
    Tick();
    EXPECT_EQ(LabelText("player_level"), c.Level) << c.Hover;
    EXPECT_EQ(LabelText("player_score"), c.Score) << c.Hover;
  }
}

TEST_F(PlayerScreens, CreatingWantsANameAndNoTransition) {
  MakeProfiles(1);
  StartIdleIn(gsCreatePlayer);
  EXPECT_TRUE(Control("edit_name")->IsFocused());
  // Blanks only: the button is off, and neither Enter nor a click does anything.
  Type("edit_name", "   ");
  Tick();
  EXPECT_FALSE(Enabled("b_create_create"));
  Release(kEnter);
  Click("b_create_create");
  EXPECT_EQ(ProfileCount, 1);
  EXPECT_EQ(GameState, gsCreatePlayer);
  EXPECT_TRUE(Sounds.empty());
  // A click while the screen still opens is ignored.
  Menu().CloseScreen(gsCreatePlayer);
  Menu().OpenScreen(gsCreatePlayer);
  Type("edit_name", " Eve ");
  Click("b_create_create");
  EXPECT_EQ(ProfileCount, 1);
  Settle();
  // Forgets the sounds so far, so that Clicked() below speaks for this Enter alone.
  Sounds.clear();
  Type("edit_name", " Eve ");
  Tick();
  EXPECT_TRUE(Enabled("b_create_create"));
  Release(kEnter);
  Settle();
  EXPECT_EQ(GameState, gsChangePlayer);
  EXPECT_EQ(ProfileCount, 2);
  // The blanks around " Eve " are trimmed before the name is stored.
  EXPECT_EQ(PlayerName, "Eve");
  EXPECT_EQ(List()->Items, (std::vector<std::string>{"p0", "Eve"}));
  EXPECT_TRUE(Clicked());
  // Esc goes back without a click of its own.
  Click("b_change_create");
  Settle();
  Sounds.clear();
  Release(kEsc);
  Settle();
  EXPECT_EQ(GameState, gsChangePlayer);
  EXPECT_FALSE(Clicked());
  EXPECT_EQ(ProfileCount, 2);
}

TEST_F(PlayerScreens, DeletingAsksFirstAndIgnoresAClickInATransition) {
  MakeProfiles(2);
  // Creating makes the newest player current, so the first is chosen again to be the one deleted.
  CurrentProfile = 0;
  StartIdleIn(gsDeletePlayer);
  EXPECT_EQ(LabelText("delete_name"), "p0");
  Release(kEsc);
  Settle();
  EXPECT_EQ(GameState, gsChangePlayer);
  EXPECT_EQ(ProfileCount, 2);
  Menu().CloseScreen(gsChangePlayer);
  Menu().OpenScreen(gsDeletePlayer);
  Click("b_delete_yes");
  EXPECT_EQ(ProfileCount, 2);
  Settle();
  // Space answers yes once the transition is over. The remaining player moves up to the first row
  // and becomes the current one.
  Release(kSpace);
  Settle();
  EXPECT_EQ(GameState, gsChangePlayer);
  EXPECT_EQ(List()->Items, std::vector<std::string>{"p1"});
  EXPECT_EQ(PlayerName, "p1");
}

TEST_F(PlayerScreens, TheFirstNameWaitsForTheFadeThenLeadsToTheMainMenu) {
  form->FadingIn = true;
  // Time is left on the fade, so the Enter below arrives while it still runs and must be ignored
  // although the name is valid.
  form->FadeTimer = 50;
  StartIdleIn(gsEnterName);
  EXPECT_TRUE(Control("scr_back")->Visible());
  EXPECT_TRUE(Control("scr_entername")->Visible());
  EXPECT_TRUE(Control("edit_name1")->IsFocused());
  Type("edit_name1", W1251("  Аня "));
  Release(kEnter);
  EXPECT_EQ(ProfileCount, 0);  // the fade from black still runs
  EXPECT_TRUE(form->FadingIn);
  // Ends the fade on the next tick without running through its whole length.
  form->FadeTimer = 0;
  Tick();
  EXPECT_FALSE(form->FadingIn);
  Type("edit_name1", " ");
  Tick();
  EXPECT_FALSE(Enabled("b_entername_create"));
  Click("b_entername_create");
  EXPECT_EQ(ProfileCount, 0);
  EXPECT_TRUE(Sounds.empty());
  Type("edit_name1", W1251("  Аня "));
  Release(kEnter);
  Settle();
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(PlayerName, W1251("Аня"));
  // A newly created first player starts with tips and story both on.
  EXPECT_TRUE(OptionTips && OptionStory);
  EXPECT_TRUE(Clicked());
}

TEST_F(PlayerScreens, HandlersSkipControlsTheLayoutLacks) {
  for (const char* name : {"players", "player_level", "edit_name", "edit_name1", "delete_name"}) {
    TGuiControl* c = Control(name);
    ASSERT_NE(c, nullptr) << name;
    delete c;  // leaves its parent
  }
  MakeProfiles(2);
  StartIdleIn(gsChangePlayer);
  Tick();
  Menu().Handlers[gsChangePlayer].Leave();
  // With no list there is no row to take, so the player made last stays current.
  EXPECT_EQ(CurrentProfile, 1);
  // Enter is tried on each screen in turn. Creating and the first name have no edit field to read
  // and add nobody, while deleting lacks only its label and still removes the current player,
  // taking the count from 2 to 1.
  for (TScreenState s : {gsCreatePlayer, gsDeletePlayer, gsEnterName}) {
    StartIdleIn(s);
    Release(kEnter);
    Settle();
  }
  EXPECT_EQ(ProfileCount, 1);  // only the deletion had what it needs
}

}  // namespace
