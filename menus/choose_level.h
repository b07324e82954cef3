#pragma once
#include <cstdint>
#include <vector>

#include "menus/menu_buttons.h"

class TGameMenu;
// The handlers of gsChooseDifficulty and gsChooseLevel.
void InstallChooseLevelHandlers(TGameMenu& menu);
// Their buttons with their handlers.
std::vector<TMenuButton> ChooseLevelButtons();
// Difficulty 0 easy, 1 medium, 2 hard, and the factors that scale the enemies and damages.
void SetDifficultyRow(uint8_t difficulty);
// The page of the level screen (0 to 2) for a reached level.
int32_t LevelPageFor(int32_t reachedLevel);
