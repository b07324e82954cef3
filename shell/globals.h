#pragma once
// The program-wide variables of the game shell. All are owned by the main thread except the
// loading flags, which the loader threads set (atomics, so the hand-over is well defined).
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/game_types.h"

class TXParticleManager;
class TShareScreen;

extern TScreenState GameState;
extern int32_t CurrentLevel;
extern float FrameTime;
extern uint32_t LastTick;
extern std::atomic<bool> LevelLoaded;
extern bool PressAnyKeyPrompt;
extern bool StorySuppressed;
extern std::atomic<bool> DataPreloading, GDataPreloading;
extern bool GDataPreloadStarted;

// Display modes as "WxH" texts with the size packed as height << 16 | width, largest first.
struct TDisplayModeEntry {
  std::string Text;
  uint32_t Packed = 0;
};
extern std::vector<TDisplayModeEntry> DisplayModes;
extern int32_t DisplayModeIndex;

extern int32_t MusicVolume, EffectsVolume;
extern int32_t ProfileCount, CurrentProfile;
extern int32_t KeyCount;
extern std::array<int32_t, 21> Keys, DefaultKeys;
extern bool OptionFullscreen, OptionAntialias, OptionVSync, OptionTips, OptionStory;
extern std::string PlayerName, Country;
extern uint8_t Difficulty, HighScoreTab;
extern int32_t LevelPage;
extern TXParticleManager* ParticleManager;
extern TShareScreen* ShareScreen;
extern bool ConsoleEnabled;
extern std::array<TSoundEntry, 4> Music;
extern int32_t MusicPosition;

// Back to the start values (tests build a fresh state per case).
void ResetGlobals();
