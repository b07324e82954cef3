// Whole frames of the game on the headless backend: the logo screen and the running stand-in
// level 1, each against a bare frame of the same device (clear and present, nothing drawn).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/ratio.h"
#include "driver/install.h"
#include "menus/program_entry.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/driver_values.h"
#include "platform/form.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {

// The game started once on stand-in data in a folder of its own.
class TGame {
 public:
  TGame() {
    SetBackend(TBackendKind::Headless);
    Dir = fs::temp_directory_path() / ("bench_frames_" + std::to_string(getpid()));
    fs::create_directories(Dir);
    WriteStandinData(Dir.string(), true);
    fs::current_path(Dir);
    SetProgramFolder(Dir.string());
    UseGameDriver();
    Started = GameStartup();
  }
  ~TGame() {
    GameShutdown();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(Dir);
  }
  // Loop passes of 15 ms until the state or the limit.
  bool RunUntil(TScreenState s, int passes = 4000) {
    for (int i = 0; i < passes && GameState != s && !Application.IsTerminated(); ++i) Pass();
    return GameState == s;
  }
  static void Pass() {
    HeadlessAdvanceClock(15);
    Application.ProcessOnePass();
  }
  bool Started = false;
  fs::path Dir;
};

TGame& Game() {
  static TGame game;
  return game;
}

void BM_BareFrame(benchmark::State& state) {
  TGame& g = Game();
  if (!g.Started) return state.SkipWithError("the game did not start");
  TAsphyreDevice& d = Form1->Device;
  auto render = d.OnRender;
  d.OnRender = nullptr;
  for (auto _ : state) {
    d.RenderFrame(0, true);
    d.PresentFrame();
  }
  d.OnRender = render;
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);

void BM_LogoFrame(benchmark::State& state) {
  TGame& g = Game();
  if (!g.Started || !g.RunUntil(gsLogo)) return state.SkipWithError("no logo");
  for (auto _ : state) {
    // The logo stays a few seconds; the clock is held so every pass shows it.
    Application.ProcessOnePass();
  }
}
BENCHMARK(BM_LogoFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayFrame(benchmark::State& state) {
  TGame& g = Game();
  TDriverCommand play;
  if (!g.Started || !FindDriverCommand("play", play)) return state.SkipWithError("no play command");
  std::string error;
  if (!play(TDriverCommandArgs{{"1"}, "1"}, error)) return state.SkipWithError(error.c_str());
  for (auto _ : state) TGame::Pass();
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv,
                       {{"BM_LogoFrame", "BM_BareFrame", "logo frame / bare frame", 0, true},
                        {"BM_PlayFrame", "BM_BareFrame", "play frame / bare frame", 0, true}});
}
