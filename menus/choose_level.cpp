// The difficulty choice in its least form: once its screen has opened it takes the easy row and
// goes straight to the level start. The choose-level issue replaces it with the real screens.
#include "menus/choose_level.h"

#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "shell/form1.h"
#include "shell/globals.h"

void InstallChooseLevelHandlers(TGameMenu& menu) {
  TGameMenu* m = &menu;
  menu.Handlers[gsChooseDifficulty] = {[] { ShowInFront("scr_choosedif"); },
                                       [m] {
                                         TGameMenu::RenderAndPresent();
                                         if (m->Transitioning || !Form1) return;
                                         Difficulty = 0;
                                         Form1->DifficultyFactor = 0.8;
                                         Form1->WeaponDamage = 10;
                                         Form1->ContactDamage = 25;
                                         HideToBack("scr_choosedif");
                                         m->OpenScreen(gsLevelStart);
                                       },
                                       [] { HideToBack("scr_choosedif"); }};
}
