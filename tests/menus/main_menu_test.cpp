// The main menu, the quit and leave-game confirmations and the help pages, on the stand-in
// layout with the state machine's own handlers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui/gui_base.h"
#include "menus/form_main.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "platform/system.h"
#include "platform/text1251.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/menu_fixture.h"

namespace fs = std::filesystem;

namespace {

class MainMenuTest : public MenuFixture {};

TEST_F(MainMenuTest, EnterShowsTheBackdropBehindAndGreetsThePlayer) {
  for (const std::string& name : {std::string(), W1251("Лена")}) {
    PlayerName = name;
    // Hidden before each pass, so the check below proves that entering shows it again.
    Control("scr_back")->Hide();
    Menu().OpenScreen(gsMainMenu);
    EXPECT_TRUE(Control("scr_back")->Visible());
    EXPECT_TRUE(Control("scr_mainmenu")->Visible());
    // The menu becomes the root's first child and the backdrop its last, which keeps the backdrop
    // behind it.
    TGuiControl* root = form->GuiBase->Root();
    EXPECT_EQ(root->GetControl(0), Control("scr_mainmenu"));
    EXPECT_EQ(root->GetControl(root->ControlCount() - 1), Control("scr_back"));
    // An empty name gets no special greeting: the text is then "Привет, !".
    EXPECT_EQ(LabelText("hello"), W1251("Привет, ") + name + "!");
    Settle();
  }
  // Called directly, so hiding the screen is checked without a transition.
  Menu().Handlers[gsMainMenu].Leave();
  EXPECT_FALSE(Control("scr_mainmenu")->Visible());
}

TEST_F(MainMenuTest, EscWaitsForTheFadeFromBlackThenAsksToQuit) {
  StartIdleIn(gsMainMenu);
  Menu().StartFade(false, true, 0, 80, 100);
  Release(27);
  Settle();
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_TRUE(Sounds.empty());
  form->FadeTimer = 0;  // the fade has run out: the next update clears its flag
  Tick();
  EXPECT_FALSE(form->FadingIn);
  Release(27);
  Settle();
  EXPECT_EQ(GameState, gsExitGame);
  // "check" is the answer to Esc; the first "winclose" comes when the quit question is queued
  // behind the closing menu, the second when it opens.
  EXPECT_EQ(Sounds, (std::vector<std::string>{"check", "winclose", "winclose"}));
}

TEST_F(MainMenuTest, MainMenuButtonsOpenTheirScreensAndDoNothingDuringAFade) {
  // The logo button takes its address from this link file in the working folder.
  Folder.Write("website.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
  const struct {
    const char* Button;
    TScreenState Next;
  } cases[] = {{"b_mainmenu_startgame", gsChooseDifficulty}, {"b_mainmenu_highscore", gsHighScore},
               {"b_mainmenu_options", gsOptions},            {"b_mainmenu_help", gsHelp},
               {"b_mainmenu_exit", gsExitGame},              {"b_mainmenu_presshere", gsChangePlayer},
               {"b_mainmenu_logo", gsMainMenu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Button);
    StartIdleIn(gsMainMenu);
    CapturedShellOpens().clear();
    // Each flag is set alone, so either kind of fade has to block the button by itself.
    for (bool out : {false, true}) {
      form->FadingIn = !out;
      form->FadingOut = out;
      Click(c.Button);
      EXPECT_FALSE(Menu().Transitioning);
      EXPECT_TRUE(Sounds.empty());
    }
    EXPECT_TRUE(CapturedShellOpens().empty());
    form->FadingIn = form->FadingOut = false;
    // Set to a tab other than the first, so the 0 checked below must come from the high-score
    // button.
    HighScoreTab = 2;
    Click(c.Button);
    Settle();
    EXPECT_EQ(GameState, c.Next);
    // The logo leads to no other screen: it opens the link without a click sound and the menu
    // stays.
    if (c.Next == gsMainMenu) {
      EXPECT_TRUE(Sounds.empty());
      EXPECT_EQ(CapturedShellOpens().size(), 1u);
    } else {
      EXPECT_EQ(Sounds, (std::vector<std::string>{"check", "winclose", "winclose"}));
    }
    if (c.Next == gsHighScore) {
      EXPECT_EQ(HighScoreTab, 0);
    }
    // Leaves no sounds of this row for the next, whose first checks expect none.
    Sounds.clear();
    Menu().OpenScreen(gsNone);  // back to a state with no handlers
    Settle();
  }
  // Without the link file the logo opens nothing.
  fs::remove("website.url");
  StartIdleIn(gsMainMenu);
  CapturedShellOpens().clear();
  Click("b_mainmenu_logo");
  EXPECT_TRUE(CapturedShellOpens().empty());
}

TEST_F(MainMenuTest, NewGameTakesTheProfilesScoreThreeLivesAndTheTipsOption) {
  ProfileCount = 2;
  CurrentProfile = 1;
  form->Profiles[1].Score = 4321;
  OptionTips = true;
  // From here on, leftovers of an earlier game that the start button must clear: the level, both
  // overrides and the end-of-level flags.
  CurrentLevel = 7;
  form->LevelOverride = 5;
  form->MapOverride = "x";
  form->GameFinished = form->LifeLost = form->LevelComplete = form->BossPresent = true;
  StartIdleIn(gsMainMenu);
  Click("b_mainmenu_startgame");
  // The score carries on from the current profile, not from 0, and the shown score is set to the
  // same value so that the two start level.
  EXPECT_EQ(form->GetScore(), 4321);
  EXPECT_EQ(form->ShownScore, 4321.0f);
  EXPECT_EQ(form->GetLives(), 3);
  // Follows OptionTips, which was switched on above.
  EXPECT_TRUE(form->HowToPlayPending);
  EXPECT_EQ(CurrentLevel, 1);
  EXPECT_EQ(form->LevelOverride, -1);
  EXPECT_EQ(form->MapOverride, "0");
  EXPECT_FALSE(form->GameFinished || form->LifeLost || form->LevelComplete || form->BossPresent);
  // A profile that has reached only level 1 starts it with the easy row after the fade.
  Settle();
  EXPECT_EQ(GameState, gsChooseDifficulty);
  // Set only after the game was started, so the level is read when the difficulty is clicked.
  form->Profiles[1].Level = 1;
  Click("b_choosedif_easy");
  // The click only begins the fade; the level start opens on the update that finds the timer at 0.
  EXPECT_TRUE(form->FadingOut);
  form->FadeTimer = 0;  // the fade has run out
  Tick();
  EXPECT_EQ(GameState, gsLevelStart);
  // The easy row is difficulty 0 and brings its own factor, weapon damage and contact damage.
  EXPECT_EQ(Difficulty, 0);
  EXPECT_EQ(form->DifficultyFactor, 0.8);
  EXPECT_EQ(form->WeaponDamage, 10);
  EXPECT_EQ(form->ContactDamage, 25);
}

TEST_F(MainMenuTest, QuitNoReturnsToTheMainMenuFromAWindowCloseOnAnotherScreen) {
  StartIdleIn(gsHighScore);
  bool canClose = true;
  // The window's close button asks the same question as the menu, whatever screen is showing.
  FormCloseQuery(*form, canClose);
  EXPECT_FALSE(canClose);
  Settle();
  ASSERT_EQ(GameState, gsExitGame);
  EXPECT_TRUE(Control("scr_exitgame")->Visible());
  Sounds.clear();
  Release(27);  // Esc acts as "No"
  Settle();
  // "No" leads to the main menu and not back to the high scores where the close was requested.
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_FALSE(Control("scr_exitgame")->Visible());
  EXPECT_EQ(Sounds, (std::vector<std::string>{"check", "winclose", "winclose"}));
}

TEST_F(MainMenuTest, QuitYesSavesAndOpensTheExitScreenWithoutAClick) {
  MusicVolume = 77;
  StartIdleIn(gsExitGame);
  Release(13);
  // Checked before any tick, so the settings are written on the key press itself and not when the
  // transition ends.
  EXPECT_TRUE(fs::exists(Dir / "Config.cfg"));
  Settle();
  EXPECT_EQ(GameState, gsExitScreen);
  EXPECT_EQ(Sounds, (std::vector<std::string>{"winclose", "winclose"}));  // queued, then opened
}

TEST_F(MainMenuTest, LeaveGameYesRestartsTheMenuMusicOnlyWhenItIsNotPlaying) {
  for (bool playing : {true, false}) {
    SCOPED_TRACE(playing);
    // The two passes differ only here: music that is already playing must not start again from the
    // beginning.
    music.Playing = playing;
    music.Started.clear();
    StartIdleIn(gsExitToMenu);
    EXPECT_TRUE(Control("scr_exittomm")->Visible());
    Menu().Transitioning = true;  // blocked while a transition runs
    Click("b_exitmm_yes");
    // The click is dropped without a sound, so a second answer during the transition has no
    // effect.
    EXPECT_TRUE(Sounds.empty());
    Menu().Transitioning = false;
    Release(32);  // Space acts as "Yes"
    // Track 0 is started by the answer itself, before the score screen has opened.
    EXPECT_EQ(music.Started, playing ? std::vector<int>{} : std::vector<int>{0});
    Settle();
    EXPECT_EQ(GameState, gsYourScore);
    // Goes back to a state without handlers, so the next pass can enter the question afresh.
    Menu().OpenScreen(gsNone);
    Settle();
  }
}

TEST_F(MainMenuTest, LeaveGameNoResumesTheRunningGameWithoutItsEnter) {
  int playEnters = 0;
  // Replaces the real enter handler with a counter; running it would start play afresh instead of
  // resuming it.
  Menu().Handlers[gsPlaying].Enter = [&playEnters] { ++playEnters; };
  StartIdleIn(gsExitToMenu);
  Menu().Transitioning = true;
  Click("b_exitmm_no");
  EXPECT_TRUE(Sounds.empty());
  Menu().Transitioning = false;
  // No tick follows: the question is left and play resumed within this one key release.
  Release(27);
  EXPECT_FALSE(Control("scr_exittomm")->Visible());  // the leave handler ran at once
  EXPECT_EQ(GameState, gsPlaying);
  EXPECT_EQ(playEnters, 0);
  // Only the click is heard, since a return to play has no window sound.
  EXPECT_EQ(Sounds, (std::vector<std::string>{"check"}));
}

TEST_F(MainMenuTest, HelpPagesStopAtBothEndsAndClickEveryTime) {
  // A page left from an earlier visit; entering the help must go back to the first.
  form->HelpPage = 2;
  StartIdleIn(gsHelp);
  EXPECT_EQ(form->HelpPage, 0);
  EXPECT_EQ(form->HelpPageCount, 4);
  // With four pages the five clicks give 1, 2, 3, 3, 3, and the five back give 2, 1, 0, 0, 0.
  for (int i = 0; i < 5; ++i) Click("b_help_next");
  EXPECT_EQ(form->HelpPage, 3);
  for (int i = 0; i < 5; ++i) Click("b_help_previous");
  EXPECT_EQ(form->HelpPage, 0);
  // Clicks at either end still sound, so all ten are counted although only six turned a page.
  EXPECT_EQ(Sounds, std::vector<std::string>(10, "check"));
  Release(27);
  Settle();
  EXPECT_EQ(GameState, gsMainMenu);
}

}  // namespace
