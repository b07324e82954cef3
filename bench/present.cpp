// Presents a second of the real window (the sdl backend; needs a display): with vertical sync
// off the loop runs as fast as a present allows, with it on at about the display's refresh.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/device.h"

namespace {

void Present(benchmark::State& state, bool vsync) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  SetBackend(TBackendKind::Sdl);
  TAsphyreDevice device;
  device.SetVSync(vsync);
  if (!device.Initialize()) {
    state.SkipWithError("no device");
    return;
  }
  for (auto _ : state) {
    device.RenderFrame(0xFF402010, true);
    device.PresentFrame();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PresentNoVSync(benchmark::State& state) { Present(state, false); }
void BM_PresentVSync(benchmark::State& state) { Present(state, true); }
BENCHMARK(BM_PresentNoVSync)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_PresentVSync)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
