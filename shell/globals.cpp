/*
 * Holds the shell's shared state with its start values, which ResetGlobals repeats one by one, so
 * a new variable or a changed start value must be entered in both places.
 */
#include "shell/globals.h"

TScreenState GameState = gsNone;
int32_t CurrentLevel = 1;
float FrameTime = 0;
uint32_t LastTick = 0;
std::atomic<bool> LevelLoaded{false};
bool PressAnyKeyPrompt = false;
bool StorySuppressed = false;
// The preloader's posted completion clears its flag after draining the images; a failed load
// leaves it set.
std::atomic<bool> DataPreloading{false}, GDataPreloading{false};
bool GDataPreloadStarted = false;
std::vector<TDisplayModeEntry> DisplayModes;
int32_t DisplayModeIndex = 1;
int32_t MusicVolume = 0, EffectsVolume = 0;
int32_t ProfileCount = 0, CurrentProfile = 0;
int32_t KeyCount = 0;
std::array<int32_t, 21> Keys{}, DefaultKeys{};
bool OptionFullscreen = false, OptionAntialias = false, OptionVSync = false, OptionTips = false,
     OptionStory = false;
std::string PlayerName, Country;
uint8_t Difficulty = 0, HighScoreTab = 0;
int32_t LevelPage = 0;
TXParticleManager* ParticleManager = nullptr;
TShareScreen* ShareScreen = nullptr;
bool ConsoleEnabled = false;
std::array<TSoundEntry, 4> Music;
// PauseMusic stores the stream position here, capped at INT32_MAX, and ResumeMusic seeks back to
// it.
int32_t MusicPosition = 0;

// Waits for no loader thread: a completion that runs after this call still changes the flags.
void ResetGlobals() {
  GameState = gsNone;
  CurrentLevel = 1;
  FrameTime = 0;
  LastTick = 0;
  LevelLoaded = false;
  PressAnyKeyPrompt = false;
  StorySuppressed = false;
  DataPreloading = false;
  GDataPreloading = false;
  GDataPreloadStarted = false;
  DisplayModes.clear();
  DisplayModeIndex = 1;
  MusicVolume = EffectsVolume = 0;
  ProfileCount = CurrentProfile = 0;
  KeyCount = 0;
  Keys.fill(0);
  DefaultKeys.fill(0);
  OptionFullscreen = OptionAntialias = OptionVSync = OptionTips = OptionStory = false;
  PlayerName.clear();
  Country.clear();
  Difficulty = HighScoreTab = 0;
  LevelPage = 0;
  ParticleManager = nullptr;
  ShareScreen = nullptr;
  ConsoleEnabled = false;
  // Forgets the stream pointers without stopping or closing the streams.
  Music = {};
  MusicPosition = 0;
}
