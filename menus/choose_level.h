#pragma once
class TGameMenu;
// The handlers of gsChooseDifficulty.
void InstallChooseLevelHandlers(TGameMenu& menu);
