// The exit screen's state handlers. With the screen off (its least form, until the exit-screen
// issue lands) entering it ends the program at once.
#include "menus/share_screen.h"

#include "gui/gui_base.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "platform/form.h"
#include "shell/form1.h"
#include "shell/globals.h"

void InstallShareScreenHandlers(TGameMenu& menu) {
  menu.Handlers[gsExitScreen] = {
      [] {
        ShowMenuCursor(true);
        if (ShareScreen && ShareScreen->Active) {
          if (Form1) Form1->Timer1.Enabled = true;
          return;
        }
        if (ShareScreen) ShareScreen->Countdown = 0;
        GameState = gsExitScreen;
        Application.RequestClose();
      },
      [] {
        const bool ended = !ShareScreen || ShareScreen->Countdown <= 0;
        if (ended && (KeyWasReleased(13) || KeyWasReleased(27) || KeyWasReleased(32))) {
          Application.RequestClose();
          return;
        }
        if (Form1 && Form1->GuiBase) Form1->GuiBase->Update();
        TGameMenu::RenderAndPresent();
      },
      {}};
}
