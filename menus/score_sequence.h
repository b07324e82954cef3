#pragma once
#include <vector>

#include "menus/menu_buttons.h"

class TGameMenu;
// The handlers of gsYourScore, gsYourCountry and gsSendScore.
void InstallScoreSequenceHandlers(TGameMenu& menu);
// Their buttons with their handlers.
std::vector<TMenuButton> ScoreSequenceButtons();
