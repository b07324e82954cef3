#pragma once
// The high-score screen with its three tabs, and the confirmation that clears the tables.
#include <vector>

#include "menus/menu_buttons.h"

class TGameMenu;

void InstallHighScoreHandlers(TGameMenu& menu);
std::vector<TMenuButton> HighScoreButtons();
// Shows table t (0 easy, 1 medium, 2 hard): its tab selected, its rows and its colours.
void ShowHighScoreTab(TGameMenu& menu, int t);
