#pragma once
// The screens of a game in progress: the running level, its start and lost lives, the stage
// complete panel, the pause, game over and the end of the game. Each answers its state's
// enter, update and leave handlers for TGameMenu::InstallHandlers.
#include <vector>

#include "menus/game_menu.h"
#include "menus/menu_buttons.h"

TScreenHandlers PlayingHandlers(TGameMenu& menu);        // menus/play_screen.cpp
TScreenHandlers LevelStartHandlers(TGameMenu& menu);     // menus/level_start_screen.cpp
TScreenHandlers LostLifeHandlers(TGameMenu& menu);       // menus/level_start_screen.cpp
TScreenHandlers StageCompleteHandlers(TGameMenu& menu);  // menus/stage_complete_screen.cpp
TScreenHandlers PauseHandlers(TGameMenu& menu);          // menus/pause_screen.cpp
TScreenHandlers GameOverHandlers(TGameMenu& menu);       // menus/game_over_screen.cpp
TScreenHandlers EndGameHandlers(TGameMenu& menu);        // menus/end_game_screen.cpp

// The click of "b_stagecomplete_next": the fade to black towards the next level.
void StageCompleteNextClick(TGameMenu& menu);
// The buttons of these screens with their handlers.
std::vector<TMenuButton> PlayScreenButtons();
// The score count-up's increment for the difference still to show.
int32_t TallyIncrement(int64_t remaining);
// The music track of a level's group: 1 for levels 1-10, 2 for 11-20, 3 for 21-30, else 0.
int LevelGroupTrack(int32_t level);
