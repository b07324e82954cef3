#pragma once
#include <cstdint>
#include <vector>

#include "menus/menu_buttons.h"

class TGameMenu;
// The handlers of gsLogo, gsHowToPlay and gsStory.
void InstallLogoStoryHandlers(TGameMenu& menu);
// Their buttons with their handlers.
std::vector<TMenuButton> LogoStoryButtons();
// The logo's alpha while it fades in (and out again while its screen closes): round(t x 127.5).
int32_t LogoAlpha(float t);
