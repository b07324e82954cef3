/*
 * Translates between screen state numbers and their names through one table indexed by state.
 */
#include "shell/game_types.h"

namespace {
// Order matters: the position is the state number. Too few entries would leave null pointers,
// which the comparison in ScreenStateByName cannot take.
const char* const kNames[kScreenStateCount] = {
    "gsExitToMenu",   "gsEnterName",  "gsNone",         "gsLogo",         "gsMainMenu",    "gsHelp",
    "gsOptions",      "gsHighScore",  "gsClearScores",  "gsExitGame",     "gsReserved10",  "gsPlaying",
    "gsGameOver",     "gsChooseDifficulty", "gsStageComplete", "gsReserved15", "gsPause", "gsCreatePlayer",
    "gsChangePlayer", "gsDeletePlayer", "gsYourScore",  "gsSendScore",    "gsLostLife",    "gsSound",
    "gsGraphics",     "gsControls",   "gsResumeDelay",  "gsEndGame",      "gsYourCountry", "gsExitScreen",
    "gsHowToPlay",    "gsStory",      "gsConsole",      "gsLevelStart",   "gsChooseLevel", "gsLoading"};
}

const char* ScreenStateName(int state) {
  if (state < 0 || state >= kScreenStateCount) return "";
  return kNames[state];
}

int ScreenStateByName(const std::string& name) {
  for (int i = 0; i < kScreenStateCount; ++i)
    if (name == kNames[i]) return i;
  // ScreenStateName turns this -1 into an empty string.
  return -1;
}
