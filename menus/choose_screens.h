#pragma once
// The choice of difficulty and of level before a game.
#include <cstdint>

// Difficulty 0 easy, 1 medium, 2 hard, and the factors that scale the enemies and damages.
void SetDifficultyRow(uint8_t difficulty);
