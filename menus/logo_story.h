#pragma once
class TGameMenu;
// The handlers of gsLogo.
void InstallLogoStoryHandlers(TGameMenu& menu);
