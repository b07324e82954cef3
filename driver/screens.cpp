// Driver values of the game in progress and the commands that start a level the way the
// difficulty screen does: `start LEVEL [DIFFICULTY]` opens the level start; `play LEVEL
// [DIFFICULTY]` goes on through its prompt and returns at the first tick of the running level.
#include "driver/screens.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "menus/choose_level.h"
#include "menus/game_menu.h"
#include "menus/hero_link.h"
#include "menus/play_screens.h"
#include "menus/screen_controls.h"
#include "platform/clock.h"
#include "platform/driver_values.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text1251.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

constexpr uint32_t kStepMs = 20;      // the clock step of the commands' own ticks
constexpr int kMaxSteps = 30000;      // ten minutes of game time

std::string Number(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}
std::string Flag(bool b) { return b ? "1" : "0"; }

struct TValue {
  const char* Name;
  std::function<std::string()> Read;
};

const std::vector<TValue>& Values() {
  static const std::vector<TValue> values = {
      {"LifeLost", [] { return Flag(Form1->LifeLost); }},
      {"GameOver", [] { return Flag(Form1->GameOver); }},
      {"LevelComplete", [] { return Flag(Form1->LevelComplete); }},
      {"LevelLoaded", [] { return Flag(LevelLoaded); }},
      {"PressAnyKeyPrompt", [] { return Flag(PressAnyKeyPrompt); }},
      {"FadingIn", [] { return Flag(Form1->FadingIn); }},
      {"FadingOut", [] { return Flag(Form1->FadingOut); }},
      {"HeroVisible", [] { return Flag(HeroVisible()); }},
      {"HeroInput", [] { return Flag(HeroInputEnabled()); }},
      {"RespawnX", [] { return Number(Form1->RespawnX); }},
      {"Difficulty", [] { return std::to_string(Difficulty); }},
      {"LevelPage", [] { return std::to_string(LevelPage); }},
      {"StoryPage", [] { return std::to_string(Form1->StoryPage); }},
      {"CurrentTrack", [] { return std::to_string(Form1->CurrentTrack); }},
      {"HighScoreTab", [] { return std::to_string(HighScoreTab); }},
      {"YourScore", [] { return Cp1251ToUtf8(ControlText("yourscore")); }},
      {"LastDialog", [] { return CapturedDialogs().empty() ? std::string() : Cp1251ToUtf8(CapturedDialogs().back()); }},
      {"RespawnY", [] { return Number(Form1->RespawnY); }},
  };
  return values;
}

// The stage complete labels, until the GUI reads any control's properties for the driver.
const char* const kLabels[] = {"scompl_1", "word_score", "sc_score", "word_fruits", "sc_fruits"};

// One pass of the main loop after the clock step; false once the program has ended.
bool Step() {
  if (Application.IsTerminated()) return false;
  HeadlessAdvanceClock(kStepMs);
  Application.ProcessOnePass();
  return !Application.IsTerminated();
}

bool RunUntil(const std::function<bool()>& done, const char* what, std::string& error) {
  for (int i = 0; i < kMaxSteps; ++i) {
    if (done()) return true;
    if (!Step()) break;
  }
  if (done()) return true;
  error = std::string("gave up waiting for ") + what;
  return false;
}

bool ParseLevelArgs(const TDriverCommandArgs& args, int& level, int& difficulty, std::string& error) {
  level = 0;
  difficulty = 1;
  try {
    if (args.Words.empty() || args.Words.size() > 2) throw 0;
    level = std::stoi(args.Words[0]);
    if (args.Words.size() == 2) difficulty = std::stoi(args.Words[1]);
  } catch (...) {
    level = 0;
  }
  if (level < 1 || level > 30 || difficulty < 0 || difficulty > 2) {
    error = "usage: LEVEL (1-30) [DIFFICULTY (0-2)]";
    return false;
  }
  return true;
}

// A new game at the level, opened as the difficulty screen opens the level start.
bool StartLevelCommand(const TDriverCommandArgs& args, std::string& error) {
  int level, difficulty;
  if (!ParseLevelArgs(args, level, difficulty, error)) return false;
  if (!Form1 || !Form1->GameMenu) {
    error = "the game is not running";
    return false;
  }
  if (!RunUntil([] { return GameState != gsLoading; }, "the start-up loading", error)) return false;
  TForm1& f = *Form1;
  f.SetScore(0);
  f.ShownScore = 0;
  CurrentLevel = level;
  f.LevelOverride = -1;
  f.MapOverride = "0";
  f.GameFinished = false;
  f.SetLives(3);
  f.HowToPlayPending = false;
  f.LifeLost = f.LevelComplete = f.BossPresent = false;
  SetDifficultyRow(static_cast<uint8_t>(difficulty));
  const int track = LevelGroupTrack(CurrentLevel);
  if (track && !Music[static_cast<size_t>(track)].Playing) f.PlayMusic(track);
  // Whatever screen was opening or closing gives way at once.
  TGameMenu& menu = *f.GameMenu;
  menu.SetTransitionActive(false);
  menu.PendingState = menu.IncomingState = gsNone;
  menu.SetOutgoingScreen(gsNone);
  menu.OpenScreen(gsLevelStart);
  return true;
}

bool PlayLevelCommand(const TDriverCommandArgs& args, std::string& error) {
  if (!StartLevelCommand(args, error)) return false;
  if (!RunUntil([] { return GameState != gsLevelStart || PressAnyKeyPrompt; }, "the level's prompt", error))
    return false;
  if (GameState != gsLevelStart) {
    error = "the level start ended before its prompt";
    return false;
  }
  InjectKey(32, true);
  if (!Step()) return false;
  InjectKey(32, false);
  return RunUntil([] { return GameState == gsPlaying; }, "the running level", error);
}

}  // namespace

void RegisterScreenDriverValues() {
  for (const TValue& v : Values()) RegisterDriverValue(v.Name, v.Read);
  for (const char* label : kLabels) {
    const std::string name = label;
    RegisterDriverValue("Gui." + name + ".Text", [name] { return Cp1251ToUtf8(ControlText(name)); });
  }
  RegisterDriverValue("Gui.b_stagecomplete_next.Visible",
                      [] { return Flag(ControlVisible("b_stagecomplete_next")); });
  RegisterDriverCommand("start", StartLevelCommand);
  RegisterDriverCommand("play", PlayLevelCommand);
}

void UnregisterScreenDriverValues() {
  for (const TValue& v : Values()) UnregisterDriverValue(v.Name);
  for (const char* label : kLabels) UnregisterDriverValue(std::string("Gui.") + label + ".Text");
  UnregisterDriverValue("Gui.b_stagecomplete_next.Visible");
  UnregisterDriverCommand("start");
  UnregisterDriverCommand("play");
}
