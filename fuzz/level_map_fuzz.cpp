// Level map files: the game's loader with both checks; the map tool's raw read and write give
// back the bytes; and a map the game accepts is played as the game plays it. The whole game
// runs once in this process on the stand-in data (headless); each accepted input becomes
// level 1's map file, the level loads it with its pictures, builds its objects with the game's
// factory, and runs 30 play frames with the hero walking, jumping and firing.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "driver/install.h"
#include "fuzz/fuzz_support.h"
#include "levels/game_level.h"
#include "levels/map_loader.h"
#include "menus/hero_link.h"
#include "engine/sprite_engine.h"
#include "menus/program_entry.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/driver_script.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/thread.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tools/lib/map_json.h"
#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {

fs::path GameFolder;
std::string StandinMap;

void WriteMap(const std::string_view bytes) {
  std::ofstream(GameFolder / "data" / "level1.map", std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool RunScript(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  return RunDriverScript(in, out, err) == 0;
}

// The game on its own data folder, once for the whole run.
void StartGame() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SetBackend(TBackendKind::Headless);
  GameFolder = ScratchPath(".game");
  fs::create_directories(GameFolder);
  WriteStandinData(GameFolder.string(), true);
  {
    std::ifstream in(GameFolder / "data" / "level1.map", std::ios::binary);
    StandinMap.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::current_path(GameFolder);
  SetProgramFolder(GameFolder.string());
  UseGameDriver();  // for `play`
  if (!GameStartup()) FuzzFinding("the game did not start on the stand-in data");
  // As the program ends: the loader threads joined before the objects they run on go. Made
  // after the first start, so it runs before the loaders' own list is destroyed.
  std::atexit([] {
    GameShutdown();
    JoinAllThreads();
  });
}

// A map may name pictures, effects or kinds that level 1 lacks: the game then ends through its
// failure report, which is the sound answer to such a map, and starts again here. Ending
// without a message is a finding.
bool EndedWithReport(const char* when) {
  if (!Application.IsTerminated()) return false;
  if (CapturedDialogs().empty()) FuzzFinding(std::string("the game ended without a message ") + when);
  GameShutdown();
  Application.ResetForTests();
  ResetGlobals();
  CapturedDialogs().clear();
  if (!GameStartup()) FuzzFinding("the game did not start again on the stand-in data");
  return true;
}

// Level 1 of the stand-in data running, as the difficulty screen starts it.
void EnsurePlaying() {
  if (GameState == gsPlaying && Form1 && Form1->GameLevel && !Application.IsTerminated()) return;
  WriteMap(StandinMap);
  if (!RunScript("play 1 1\n")) FuzzFinding("the stand-in level 1 did not start");
}

void PlayFrames() {
  // Walk right, jump, fire, then walk back; a frame the level leaves play in ends the run.
  struct TStep {
    int Tick, Key;
    bool Down;
  };
  static const TStep steps[] = {{0, 39, true}, {5, 32, true}, {7, 32, false}, {10, 17, true}, {12, 17, false},
                                {15, 39, false}, {15, 37, true}, {22, 38, true}, {24, 38, false}, {28, 37, false}};
  // The real canvas draws the last frames only: the others go to a canvas that checks each
  // picture's pattern and keeps nothing, which is many times faster.
  static TNullCanvas null;
  TAsphyreCanvas* real = Form1->MyCanvas;
  const auto use = [real](bool drawn) {
    Form1->MyCanvas = drawn ? real : &null;
    if (Form1->SpriteEngine) Form1->SpriteEngine->Canvas = Form1->MyCanvas;
  };
  size_t next = 0;
  for (int tick = 0; tick < 30 && GameState == gsPlaying && !Application.IsTerminated(); ++tick) {
    for (; next < std::size(steps) && steps[next].Tick == tick; ++next) InjectKey(steps[next].Key, steps[next].Down);
    use(tick >= 27);
    HeadlessAdvanceClock(20);
    Application.ProcessOnePass();
  }
  use(true);
  for (int key : {17, 32, 37, 38, 39}) InjectKey(key, false);
}

// The level start and the play screen run inside the main loop, whose guard hands an escaping
// error to the fatal path; called from here they get the same guard.
bool Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    Application.OnException(e.what());
  }
  return !EndedWithReport("while building an accepted map");
}

void PlayMap(std::string_view bytes) {
  EnsurePlaying();
  WriteMap(bytes);
  TGameLevel& level = *Form1->GameLevel;
  // What the level start does: load the map and the level's pictures, then build at play.
  LevelLoaded = false;
  if (!Guarded(StartLevel)) return;
  for (int waited = 0; !LevelLoaded; ++waited) {
    if (waited > 20000) FuzzFinding("the level's pictures never arrived");
    Application.RunPosted();
    if (EndedWithReport("while loading an accepted map")) return;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!Guarded([&level] { level.Build(); })) return;
  HeroSetVisible(true);
  HeroSetInput(true);
  Form1->FadingIn = false;
  Form1->ArrivalRunning = false;
  PlayFrames();
  EndedWithReport("while playing an accepted map");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (StartGame(), true);
  (void)started;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  bool playable = false;
  for (TMapCheck check : {TMapCheck::Structure, TMapCheck::Level}) {
    TMapLoader loader;
    try {
      loader.LoadFromData(bytes, "fuzz.map", check);
      for (int32_t i = -1; i <= loader.ObjectCount(); ++i) {
        loader.IsCreated(i);
        loader.SetCreated(i, true);
      }
      playable = check == TMapCheck::Level;
    } catch (const std::runtime_error&) {
    }
  }
  if (playable) PlayMap(bytes);
  std::string again;
  try {
    again = WriteRawMap(ParseRawMap(bytes, "fuzz.map"));
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (again != bytes.substr(0, again.size())) FuzzFinding("the map tool does not give back the bytes it read");
  return 0;
}
