#pragma once
// Around a level: the pictures of the level-start screen, the hint panel's texts and fade, and
// the heads-up numbers (score, lives, crystals).
#include <array>
#include <functional>
#include <string>

// Draws the level-start pictures of CurrentLevel (levels 1 to 30; others draw nothing).
void DrawLevelPictures();
// Opens the hint panel; kinds 0 to 18 set its five text lines, any other keeps the last ones.
void ShowHint(int32_t kind);
void HideHint();
// One frame of the panel's fade toward open or closed, then applied (ApplyHintFade).
void UpdateHintFade();
// The score counting up, the lives and the crystal counter.
void DrawHud();

// The five text lines of a hint kind ("qtext_1" to "qtext_5"); false for an unknown kind.
bool HintTexts(int32_t kind, std::array<std::string, 5>& lines);

// The panel lives in the GUI, above this layer; the GUI installs this beside ApplyHintFade.
extern std::function<void(const std::array<std::string, 5>& lines)> SetHintTexts;
