/*
 * Runs the main menu, the two confirmations (quit the program, leave the running game) and the
 * help pages. InstallMainMenuHandlers gives each screen its enter, tick and leave functions, and
 * MainMenuButtons supplies the click handlers. Keys and buttons meet in the same small functions,
 * such as QuitYes or HelpBack, so both ways of answering behave alike. A change of screen normally
 * closes the old state and then opens the new one through Go; declining to leave the game instead
 * resumes the level underneath. Main-menu input is ignored while a fade runs.
 */
#include "menus/main_menu.h"

#include <string>

#include "gui/gui_control.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "menus/scene_links.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text1251.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/links.h"

namespace {

constexpr int kEnter = 13, kEsc = 27, kSpace = 32;

// Both confirmations accept Enter or Space as yes.
bool ConfirmReleased() { return KeyWasReleased(kEnter) || KeyWasReleased(kSpace); }

void Go(TGameMenu& m, TScreenState from, TScreenState to) {
  m.CloseScreen(from);
  m.OpenScreen(to);
}

// A main-menu button: nothing while a fade runs; otherwise the click and the next screen.
TMenuButton MenuLink(const char* name, TScreenState to) {
  // The target is captured by value because the handler is called long after MenuLink has
  // returned.
  return {name, [to](TGameMenu& m, TGuiComponent*) {
            if (FadeRunning()) return;
            PlayClick(m);
            Go(m, gsMainMenu, to);
          }};
}

// Resets what one game changes before the difficulty is chosen. The score is not zeroed: it is
// taken from the current profile's slot, so a slot holding 1200 starts the game with 1200.
void StartNewGame(TGameMenu& m) {
  if (FadeRunning() || !Form1) return;
  TForm1& f = *Form1;
  const int32_t score = f.CurrentProfileSlot().Score;
  f.SetScore(score);
  // The shown score gets the same value at once, so the two do not differ at the start of the
  // game.
  f.ShownScore = static_cast<float>(score);
  CurrentLevel = 1;
  f.LevelOverride = -1;
  f.MapOverride.assign(1, '0');  // not = "0": GCC 12 warns falsely on that assignment here
  f.GameFinished = false;
  f.SetLives(3);
  // The how-to-play overlay is requested only when tips are on; LeaveStory clears the request
  // again.
  f.HowToPlayPending = OptionTips;
  f.LifeLost = f.LevelComplete = f.BossPresent = false;
  PlayClick(m);
  Go(m, gsMainMenu, gsChooseDifficulty);
}

void QuitYes(TGameMenu& m) {
  m.CloseScreen(gsExitGame);
  // The settings are saved before the exit screen opens, so the save does not depend on what that
  // screen does.
  m.SaveSettings();
  m.OpenScreen(gsExitScreen);
}

void QuitNo(TGameMenu& m) {
  PlayClick(m);
  Go(m, gsExitGame, gsMainMenu);
}

void LeaveGameYes(TGameMenu& m) {
  // A second click or key while the screens are still changing is dropped, so the answer is not
  // carried out twice.
  if (m.Transitioning) return;
  // Track 0 is started only when it is not already playing, so it does not begin again from the
  // top.
  if (!SceneServices().MusicPlaying(0)) SceneServices().PlayMusic(0);
  PlayClick(m);
  Go(m, gsExitToMenu, gsYourScore);
}

void LeaveGameNo(TGameMenu& m) {
  if (m.Transitioning) return;
  PlayClick(m);
  ShowMenuCursor(false);
  // The Leave handler is called directly here and CloseScreen is not used. The test comes first
  // because a screen may have no such handler.
  if (m.Handlers[gsExitToMenu].Leave) m.Handlers[gsExitToMenu].Leave();
  m.ResumeScreen(gsPlaying);
}

void HelpBack(TGameMenu& m) {
  PlayClick(m);
  Go(m, gsHelp, gsMainMenu);
}

}  // namespace

void InstallMainMenuHandlers(TGameMenu& menu) {
  TGameMenu* m = &menu;
  menu.Handlers[gsMainMenu] = {
      [] {
        // The backdrop goes to the back and the menu form then to the front. Leaving the main menu
        // does not hide the backdrop, so it stays behind the screens opened from here until
        // something such as EnterStory hides it.
        if (TGuiControl* back = MenuControl("scr_back")) {
          back->Show();
          back->SendToBack();
        }
        ShowInFront("scr_mainmenu");
        std::string greeting = W1251("Привет, ");
        // The name is appended unconverted, so PlayerName must be in the same encoding as the text
        // W1251 returns.
        greeting.append(PlayerName).append("!");
        SetLabelText("hello", greeting);
      },
      [m] {
        if (!FadeRunning() && KeyWasReleased(kEsc)) {
          PlayClick(*m);
          Go(*m, gsMainMenu, gsExitGame);
        }
        TGameMenu::RenderAndPresent();
        // FadeRunning stays true until this flag is cleared, and the menu's buttons and Esc ignore
        // input while it is. Dropping this line could leave the menu dead after a fade in.
        if (Form1 && Form1->FadingIn && Form1->FadeTimer <= 0) Form1->FadingIn = false;
      },
      [] { HideToBack("scr_mainmenu"); }};

  menu.Handlers[gsExitGame] = {[] { ShowInFront("scr_exitgame"); },
                               [m] {
                                 // Esc is tested first, so if it is released in the same tick as
                                 // Enter or Space the answer is no.
                                 if (KeyWasReleased(kEsc))
                                   QuitNo(*m);
                                 else if (ConfirmReleased())
                                   QuitYes(*m);
                                 TGameMenu::RenderAndPresent();
                               },
                               [] { HideToBack("scr_exitgame"); }};

  menu.Handlers[gsExitToMenu] = {[] {
                                   ShowMenuCursor(true);
                                   if (Form1) Form1->AsphyreMouse1.CloseInput();
                                   ShowInFront("scr_exittomm");
                                 },
                                 [m] {
                                   if (KeyWasReleased(kEsc))
                                     LeaveGameNo(*m);
                                   else if (ConfirmReleased())
                                     LeaveGameYes(*m);
                                   TGameMenu::RenderAndPresent();
                                 },
                                 [] { HideToBack("scr_exittomm"); }};

  menu.Handlers[gsHelp] = {[] {
                             if (Form1) {
                               Form1->HelpPage = 0;
                               // With 4 pages HelpPage runs from 0 to 3: the next button stops at
                               // 3 and the previous button at 0, without wrapping.
                               Form1->HelpPageCount = 4;
                             }
                             ShowInFront("scr_help");
                           },
                           [m] {
                             if (KeyWasReleased(kEsc)) HelpBack(*m);
                             TGameMenu::RenderAndPresent();
                           },
                           [] { HideToBack("scr_help"); }};
}

// The names must match rows of the table in menu_buttons.cpp exactly, since BuildTable ignores a
// handler whose name has no row there.
std::vector<TMenuButton> MainMenuButtons() {
  return {
      {"b_mainmenu_startgame", [](TGameMenu& m, TGuiComponent*) { StartNewGame(m); }},
      {"b_mainmenu_highscore",
       [](TGameMenu& m, TGuiComponent*) {
         if (FadeRunning()) return;
         PlayClick(m);
         // The tab has to be set before the screen opens, which is why this button does not use
         // MenuLink.
         HighScoreTab = 0;
         Go(m, gsMainMenu, gsHighScore);
       }},
      MenuLink("b_mainmenu_options", gsOptions),
      MenuLink("b_mainmenu_help", gsHelp),
      MenuLink("b_mainmenu_exit", gsExitGame),
      MenuLink("b_mainmenu_presshere", gsChangePlayer),
      {"b_mainmenu_logo",
       [](TGameMenu&, TGuiComponent*) {
         if (FadeRunning()) return;
         OpenLinkFile(Form1, "website.url");
       }},
      {"b_exit_yes", [](TGameMenu& m, TGuiComponent*) { QuitYes(m); }},
      {"b_exit_no", [](TGameMenu& m, TGuiComponent*) { QuitNo(m); }},
      {"b_exitmm_yes", [](TGameMenu& m, TGuiComponent*) { LeaveGameYes(m); }},
      {"b_exitmm_no", [](TGameMenu& m, TGuiComponent*) { LeaveGameNo(m); }},
      {"b_help_back", [](TGameMenu& m, TGuiComponent*) { HelpBack(m); }},
      {"b_help_next",
       [](TGameMenu& m, TGuiComponent*) {
         PlayClick(m);
         if (Form1 && Form1->HelpPage < Form1->HelpPageCount - 1) ++Form1->HelpPage;
       }},
      {"b_help_previous",
       [](TGameMenu& m, TGuiComponent*) {
         PlayClick(m);
         if (Form1 && Form1->HelpPage > 0) --Form1->HelpPage;
       }},
  };
}
