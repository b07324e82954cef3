// The logo screen in its least form: after three seconds the main menu opens with a fade from
// black. The logo-and-story issue replaces it with the logo sprite, the name entry for a first
// run, and the story and how-to-play screens.
#include "menus/logo_story.h"

#include "menus/game_menu.h"
#include "shell/form1.h"
#include "shell/globals.h"

void InstallLogoStoryHandlers(TGameMenu& menu) {
  TGameMenu* m = &menu;
  menu.Handlers[gsLogo] = {[] {
                             if (Form1) Form1->ScreenTimer = 0;
                           },
                           [m] {
                             if (m->TransitionDir > 0 && m->TransitionTime > 3) {
                               m->CloseScreen(gsLogo);
                               m->OpenScreen(gsMainMenu);
                               m->StartFade(false, true, 0, 80, 100);
                             }
                             TGameMenu::RenderAndPresent();
                           },
                           {}};
}
