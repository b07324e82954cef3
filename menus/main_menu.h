#pragma once
// The main menu, the quit and leave-game confirmations and the help pages.
#include <vector>

#include "menus/menu_buttons.h"

class TGameMenu;

// The handlers of gsMainMenu, gsExitGame, gsExitToMenu and gsHelp.
void InstallMainMenuHandlers(TGameMenu& menu);
// Their buttons' click handlers.
std::vector<TMenuButton> MainMenuButtons();
