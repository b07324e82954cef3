// Ageing and drawing 50 particle systems of about 500 live particles each, as a busy level does.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/particle_manager.h"
#include "platform/random.h"
// The benchmarks do not link the test helpers; the recording canvas is small enough to build here.
#include "tests/support/recording_canvas.cpp"

namespace {

constexpr int kSystems = 50;
constexpr float kFrame = 1.0f / 75;

TParticleSettings Busy() {
  TParticleSettings s = ZeroParticleSettings();
  s.LastPattern = 7;
  s.DrawFx = 0x504;
  s.EmitRate = 500;  // with a life of 1 s: about 500 alive
  s.Duration = 1e9f;
  s.LifeMin = s.LifeMax = 1;
  s.Spread = 6.28f;
  s.SpeedMin = 20, s.SpeedMax = 80;
  s.GravityMin = 1, s.GravityMax = 3, s.RadialMin = -2, s.RadialMax = 2, s.TangentialMin = 1, s.TangentialMax = 4;
  s.ScaleStart = 0.5f, s.ScaleMiddle = 1, s.ScaleEnd = 0.2f, s.ScaleVariation = 0.5f;
  s.RotationMiddle = 1, s.RotationEnd = 3;
  s.ColorStart = 0xFF80C0FF, s.ColorMiddle = 0xC04080FF, s.ColorEnd = 0x000000FF;
  s.ColorVariation = 0.3f, s.MiddleTime = 0.4f;
  return s;
}

void BM_AgeAndDrawParticles(benchmark::State& state) {
  ResetParticleRandom();
  auto image = MakeTestImage("particles", 16, 16, 8);
  TXParticleManager m;
  m.Image = image.get();
  m.AddDefinition(Busy(), "busy.pss");
  for (int i = 0; i < kSystems; ++i) m.Spawn("busy.pss", 16.0f * i, 300);
  for (int k = 0; k < 150; ++k) m.Update(kFrame);  // reach the steady population
  TRecordingCanvas canvas;
  canvas.Calls.reserve(kSystems * 600);
  for (auto _ : state) {
    canvas.Calls.clear();
    m.Update(kFrame);
    m.DrawSystems(canvas);
    benchmark::DoNotOptimize(canvas.Calls.data());
  }
  long live = 0;
  for (int i = 0; i < m.Count(); ++i) live += m.SystemAt(i)->Count();
  state.counters["particles"] = static_cast<double>(live);
}
BENCHMARK(BM_AgeAndDrawParticles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
