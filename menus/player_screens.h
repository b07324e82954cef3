#pragma once
// The player profile screens: the first run's name entry, the list of players, creating and
// deleting a player.
#include <vector>

#include "menus/menu_buttons.h"

class TGameMenu;

// The handlers of gsEnterName, gsCreatePlayer, gsChangePlayer and gsDeletePlayer.
void InstallPlayerScreenHandlers(TGameMenu& menu);
// Their buttons' click handlers.
std::vector<TMenuButton> PlayerScreenButtons();

struct TPlayerScreenControl {
  const char* Name;
  const char* Class;
};
// The list box, edits and labels these screens look up, with their classes.
const std::vector<TPlayerScreenControl>& PlayerScreenControls();
