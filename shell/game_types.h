#pragma once
// Shared types of the game state: screen states, profiles, high-score rows, sound entries.
#include <array>
#include <cstdint>
#include <string>

enum TScreenState : uint8_t {
  gsExitToMenu = 0,
  gsEnterName = 1,
  gsNone = 2,
  gsLogo = 3,
  gsMainMenu = 4,
  gsHelp = 5,
  gsOptions = 6,
  gsHighScore = 7,
  gsClearScores = 8,
  gsExitGame = 9,
  gsReserved10 = 10,
  gsPlaying = 11,
  gsGameOver = 12,
  gsChooseDifficulty = 13,
  gsStageComplete = 14,
  gsReserved15 = 15,
  gsPause = 16,
  gsCreatePlayer = 17,
  gsChangePlayer = 18,
  gsDeletePlayer = 19,
  gsYourScore = 20,
  gsSendScore = 21,
  gsLostLife = 22,
  gsSound = 23,
  gsGraphics = 24,
  gsControls = 25,
  gsResumeDelay = 26,
  gsEndGame = 27,
  gsYourCountry = 28,
  gsExitScreen = 29,
  gsHowToPlay = 30,
  gsStory = 31,
  gsConsole = 32,
  gsLevelStart = 33,
  gsChooseLevel = 34,
  gsLoading = 35,
};
constexpr int kScreenStateCount = 36;
// The state's name as written in the code ("gsPlaying"); empty for values past the table.
const char* ScreenStateName(int state);
// The state of a name; -1 when unknown.
int ScreenStateByName(const std::string& name);

struct TProfile {
  std::string Name;
  int32_t Level = 0;
  int32_t Score = 0;
  bool Story = false;
  uint32_t HintMask = 0;
  std::array<int32_t, 6> Keys{};
};

// Fields are indexed by difficulty column 1..3 (index 0 unused).
struct THighScoreRow {
  std::array<std::string, 4> Place, Name, Score;
};

struct FSOUND_STREAM;
struct TSoundEntry {
  FSOUND_STREAM* Stream = nullptr;
  int32_t Channel = -1;
  bool Playing = false;
  std::string Key;
};
