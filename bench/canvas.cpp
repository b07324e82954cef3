// Drawing speed of the software canvas: many small textured quads, and coloured rectangles.
#include <benchmark/benchmark.h>

#include "platform/backend.h"
#include "platform/device.h"

namespace {
TAsphyreImage SpriteImage() {
  TAsphyreImage img;
  img.Name = "sprite";
  img.PatternWidth = img.PatternHeight = img.VisibleWidth = img.VisibleHeight = 32;
  img.PatternCount = 4;
  TImageSheet s;
  s.Width = 64;
  s.Height = 64;
  s.Rgba.assign(64 * 64 * 4, 200);
  img.Sheets.push_back(std::move(s));
  return img;
}

void BM_SpritesPerFrame(benchmark::State& state) {
  SetBackend(TBackendKind::Headless);
  TAsphyreDevice device;
  if (!device.Initialize()) {
    state.SkipWithError("no device");
    return;
  }
  TAsphyreImage img = SpriteImage();
  const int n = static_cast<int>(state.range(0));
  device.OnRender = [&] {
    for (int i = 0; i < n; ++i)
      device.Canvas()->DrawImageAlpha(&img, static_cast<float>((i * 37) % 768), static_cast<float>((i * 53) % 568), i, 200,
                                      fxBlend);
  };
  for (auto _ : state) {
    device.RenderFrame(0, true);
    device.PresentFrame();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpritesPerFrame)->Arg(100)->Arg(1000);

void BM_GradientRects(benchmark::State& state) {
  SetBackend(TBackendKind::Headless);
  TAsphyreDevice device;
  if (!device.Initialize()) {
    state.SkipWithError("no device");
    return;
  }
  device.OnRender = [&] {
    for (int i = 0; i < 200; ++i)
      device.Canvas()->FillRect(static_cast<float>(i * 3), static_cast<float>(i * 2), 50, 50,
                                {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x80FFFFFF}, fxBlend);
  };
  for (auto _ : state) {
    device.RenderFrame(0, true);
    device.PresentFrame();
  }
}
BENCHMARK(BM_GradientRects);
}  // namespace

BENCHMARK_MAIN();
