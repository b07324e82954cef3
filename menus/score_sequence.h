#pragma once
class TGameMenu;
// The handlers of gsYourScore.
void InstallScoreSequenceHandlers(TGameMenu& menu);
