// `soak SEED FRAMES`: seeded random keys, typed characters and mouse events, one frame of
// 20 ms after another, over whatever screen the game shows, with now and then a jump into a
// random level so that play gets its share. It stays clear of the one way out the player asks
// for (the quit question is answered no) and fails on a dialog the game shows or the program
// ending. Every 10000 frames it writes the resident size and the threads kept (started and not
// yet freed): "soak FRAME rss_kb KB STATE threads N".
// `LookupMisses` lists the pictures, fonts and effects looked up and not found.
#include "driver/soak.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/driver_values.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/lookup_misses.h"
#include "platform/system.h"
#include "platform/text1251.h"
#include "platform/thread.h"
#include "shell/game_types.h"
#include "shell/globals.h"

namespace {

constexpr uint32_t kFrameMs = 20;
constexpr uint64_t kLevelJumpFrames = 500;  // a new random level this often, when not playing
constexpr uint64_t kRssFrames = 10000;

// Its own generator: the game's two must keep their sequences.
class TSoakRandom {
 public:
  explicit TSoakRandom(uint64_t seed) : State(seed) {}
  uint64_t Next() {  // splitmix64
    uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  uint64_t State;
};

// The keys the game reads, the ones played with most first.
const int kPlayKeys[] = {vk::Left, vk::Right, vk::Up, vk::Down, vk::Space, vk::Control};
const int kOtherKeys[] = {vk::Return, vk::Escape, vk::F1, 'P', 'A', 'D', 'S', 'W', 'Z', 'X', 'Q', '0', '1', '5', '9'};

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

struct TSoak {
  TSoakRandom Rng;
  std::vector<int> Held;
  int MouseX = 400, MouseY = 300;
  bool LeftDown = false;
  explicit TSoak(uint64_t seed) : Rng(seed) {}

  void Press(int code, bool down) {
    InjectKey(code, down);
    if (down && (code == vk::Return || code == vk::Escape)) InjectChar(static_cast<char>(code));
  }
  void ReleaseHeld() {
    for (int code : Held) Press(code, false);
    Held.clear();
  }
  void Key() {
    const bool play = Rng.Chance(75);
    const int code = play ? kPlayKeys[Rng.Below(std::size(kPlayKeys))] : kOtherKeys[Rng.Below(std::size(kOtherKeys))];
    for (size_t i = 0; i < Held.size(); ++i)
      if (Held[i] == code) {
        Press(code, false);
        Held.erase(Held.begin() + static_cast<long>(i));
        return;
      }
    Press(code, true);
    // Held keys run the hero; the others are taps.
    if (play && Rng.Chance(70)) Held.push_back(code);
    else Press(code, false);
  }
  void Type() {
    const int n = 1 + Rng.Below(4);
    for (int i = 0; i < n; ++i) {
      // Printable ASCII, the Cyrillic letters, now and then a backspace.
      const int pick = Rng.Below(10);
      const int c = pick < 5 ? 32 + Rng.Below(95) : pick < 9 ? 0xC0 + Rng.Below(64) : 8;
      InjectChar(static_cast<char>(c));
    }
  }
  void Mouse() {
    if (Rng.Chance(60)) {
      MouseX = Rng.Below(800);
      MouseY = Rng.Below(600);
      InjectMouseMove(MouseX, MouseY);
      return;
    }
    const TMouseButton b = Rng.Chance(85) ? TMouseButton::mbLeft : TMouseButton::mbRight;
    if (b == TMouseButton::mbLeft && LeftDown) {
      InjectMouseButton(b, false, MouseX, MouseY);
      LeftDown = false;
      return;
    }
    InjectMouseButton(b, true, MouseX, MouseY);
    if (b == TMouseButton::mbLeft && Rng.Chance(20)) LeftDown = true;
    else InjectMouseButton(b, false, MouseX, MouseY);
  }

  // This frame's events.
  void Feed() {
    if (GameState == gsExitGame) {
      // The player's own quit: answered no. Nothing else goes in, for Enter or Space let go
      // here would answer yes.
      InjectKey(vk::Escape, true);
      InjectKey(vk::Escape, false);
      return;
    }
    const int events = Rng.Chance(40) ? 0 : 1 + Rng.Below(3);
    for (int i = 0; i < events; ++i) {
      const int what = Rng.Below(100);
      if (what < 60) Key();
      else if (what < 75) Type();
      else Mouse();
    }
  }
};

bool ParseCount(const std::string& s, uint64_t& v) {
  if (s.empty() || s.size() > 19) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

bool SoakCommand(const TDriverCommandArgs& args, std::string& error) {
  uint64_t seed = 0, frames = 0;
  if (args.Words.size() != 2 || !ParseCount(args.Words[0], seed) || !ParseCount(args.Words[1], frames)) {
    error = "usage: soak SEED FRAMES";
    return false;
  }
  TDriverCommand start;
  const bool canStart = FindDriverCommand("start", start);
  TSoak soak(seed);
  size_t dialogs = CapturedDialogs().size();
  uint64_t sinceJump = 0;
  for (uint64_t frame = 1; frame <= frames; ++frame) {
    if (Application.IsTerminated()) {
      error = "the program ended at frame " + std::to_string(frame) + " in " + ScreenStateName(GameState);
      return false;
    }
    if (GameState == gsLoading || (GameState == gsLevelStart && !LevelLoaded))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // loader threads run in wall time
    if (++sinceJump >= kLevelJumpFrames && GameState != gsPlaying && GameState != gsLoading && canStart &&
        GameState != gsExitGame) {
      sinceJump = 0;
      soak.ReleaseHeld();
      TDriverCommandArgs level;
      level.Words = {std::to_string(1 + soak.Rng.Below(30)), std::to_string(soak.Rng.Below(3))};
      std::string why;
      if (!start(level, why)) {
        error = "frame " + std::to_string(frame) + ": start: " + why;
        return false;
      }
    }
    if (GameState == gsPlaying) sinceJump = 0;
    soak.Feed();
    HeadlessAdvanceClock(kFrameMs);
    Application.ProcessOnePass();
    if (CapturedDialogs().size() != dialogs) {
      const std::string text = CapturedDialogs().back();
      dialogs = CapturedDialogs().size();
      // The one message that is no failure: the score could not be sent.
      if (text != "Can't connect to server!") {
        error = "frame " + std::to_string(frame) + ": dialog \"" + Cp1251ToUtf8(text) + "\"";
        return false;
      }
    }
    if (frame % kRssFrames == 0) {
      std::printf("soak %llu rss_kb %ld %s threads %zu\n", static_cast<unsigned long long>(frame), ResidentKb(),
                  ScreenStateName(GameState), LiveThreadCount());
      std::fflush(stdout);
    }
  }
  soak.ReleaseHeld();
  if (soak.LeftDown) InjectMouseButton(TMouseButton::mbLeft, false, soak.MouseX, soak.MouseY);
  if (Application.IsTerminated()) {
    error = "the program ended on the last frame";
    return false;
  }
  return true;
}

std::string JoinedMisses() {
  std::string out;
  for (const std::string& m : LookupMisses()) out += (out.empty() ? "" : ",") + m;
  return out;
}

}  // namespace

void RegisterSoakDriver() {
  RegisterDriverCommand("soak", SoakCommand);
  RegisterDriverValue("LookupMisses", JoinedMisses);
}

void UnregisterSoakDriver() {
  UnregisterDriverCommand("soak");
  UnregisterDriverValue("LookupMisses");
}
