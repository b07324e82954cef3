#pragma once
// The options screen and its sound, graphics and controls pages.
#include <vector>

#include "menus/menu_buttons.h"

class TGameMenu;

void InstallOptionsHandlers(TGameMenu& menu);
std::vector<TMenuButton> OptionsButtons();
