// The driver's way into play while no screen leads there yet: `play LEVEL [DIFFICULTY]` sets
// up a new game as the menus do, starts the level, waits for its pictures, builds it and makes
// the running game current. Also the play values the scripts read: TileCount, CameraX, CameraY.
#include "menus/driver_play.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <string>
#include <thread>

#include "engine/sprite_engine.h"
#include "levels/game_level.h"
#include "objects/game_classes.h"
#include "platform/clock.h"
#include "platform/driver_values.h"
#include "platform/form.h"
#include "shell/fatal.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

bool ParseInt(const std::string& s, int lo, int hi, int& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && out >= lo && out <= hi;
}

// Shortest text that reads back as the same double, so 0.5 prints "0.5" with no padding zeros.
std::string Real(double v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

struct TDifficultyValues {
  double Factor, Weapon, Contact;
};
constexpr TDifficultyValues DifficultyValues[3] = {{0.8, 10, 25}, {1.0, 20, 35}, {1.2, 25, 50}};

// Start-up loading must have made the level object; runs the loop until it has.
bool WaitForStartup() {
  for (int i = 0; i < 4000 && !Form1->GameLevel && !Application.IsTerminated(); ++i) {
    HeadlessAdvanceClock(15);
    Application.ProcessOnePass();
  }
  return Form1->GameLevel && !Application.IsTerminated();
}

// The level's picture loader runs on its own thread; its completion is posted to this one.
bool WaitForLevelPictures() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!LevelLoaded && !Application.IsTerminated() && std::chrono::steady_clock::now() < deadline) {
    Application.RunPosted();
    if (!LevelLoaded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return LevelLoaded && !Application.IsTerminated();
}

bool Play(const TDriverCommandArgs& args, std::string& error) {
  int level = 0, difficulty = 1;
  if (args.Words.empty() || args.Words.size() > 2 || !ParseInt(args.Words[0], 1, 30, level) ||
      (args.Words.size() == 2 && !ParseInt(args.Words[1], 0, 2, difficulty))) {
    error = "usage: play LEVEL(1-30) [DIFFICULTY(0-2)]";
    return false;
  }
  if (!Form1 || !WaitForStartup()) {
    error = "play: the game did not finish loading";
    return false;
  }
  TForm1& f = *Form1;
  // A new game, as the main menu and the difficulty choice set it up.
  f.SetScore(0);
  f.ShownScore = 0;
  CurrentLevel = level;
  f.LevelOverride = -1;
  f.MapOverride = "0";
  f.GameFinished = false;
  f.SetLives(3);
  f.HowToPlayPending = false;
  f.LifeLost = f.LevelComplete = f.BossPresent = false;
  Difficulty = static_cast<uint8_t>(difficulty);
  f.DifficultyFactor = DifficultyValues[difficulty].Factor;
  f.WeaponDamage = DifficultyValues[difficulty].Weapon;
  f.ContactDamage = DifficultyValues[difficulty].Contact;

  LevelLoaded = false;
  StartLevel();
  if (Application.IsTerminated() || GameState == gsExitScreen) {
    error = "play: level " + std::to_string(level) + " did not load";
    return false;
  }
  if (!WaitForLevelPictures()) {
    error = "play: the pictures of level " + std::to_string(level) + " did not load";
    return false;
  }
  try {
    f.GameLevel->Build();
  } catch (const std::exception& e) {
    // Outside the frame's guard: end the way the frame does, naming what was missing.
    FatalExit(e.what());
  }
  if (Application.IsTerminated()) {
    error = "play: level " + std::to_string(level) + " did not build";
    return false;
  }
  f.Timer1.Enabled = true;
  GameState = gsPlaying;
  return true;
}

// Dead tiles can still be in the engine's list, so they are left out of the count; without a form
// or an engine the result is 0.
int32_t LiveTiles() {
  if (!Form1 || !Form1->SpriteEngine) return 0;
  int32_t n = 0;
  for (TSprite* s : Form1->SpriteEngine->Sprites())
    if (!s->Dead() && dynamic_cast<TTile*>(s)) ++n;
  return n;
}

}  // namespace

void RegisterPlayDriverCommands() {
  RegisterDriverCommand("play", Play);
  RegisterDriverValue("TileCount", [] { return std::to_string(LiveTiles()); });
  RegisterDriverValue("CameraX", [] { return Form1 ? Real(Form1->CameraX) : std::string("0"); });
  RegisterDriverValue("CameraY", [] { return Form1 ? Real(Form1->CameraY) : std::string("0"); });
}

void UnregisterPlayDriverCommands() {
  UnregisterDriverCommand("play");
  for (const char* name : {"TileCount", "CameraX", "CameraY"}) UnregisterDriverValue(name);
}
