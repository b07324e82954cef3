// Moving and drawing 10,000 sprites of mixed depths, filling and emptying the engine, and the
// fill at 1,000 and 10,000 sprites (its cost should grow with the count, not its square).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

#include "bench/ratio.h"
#include "engine/animated_sprite.h"

namespace {

// Counts the quads it is handed and draws nothing.
class TNullCanvas : public TAsphyreCanvas {
 public:
  long Quads = 0;
  void TexMap(TAsphyreImage*, int, const TPoint4&, const TColor4&, uint32_t, bool, bool, const TRect*) override {
    ++Quads;
  }
  void FillQuad(const TPoint4&, const TColor4&, uint32_t) override {}
  void Line(float, float, float, float, TColor32, TColor32, uint32_t) override {}
  void PutPixel(float, float, TColor32, uint32_t) override {}
  void FillTriangle(const TPoint2&, const TPoint2&, const TPoint2&, TColor32, TColor32, TColor32,
                    uint32_t) override {}
  void SetClipRect(const TRect&) override {}
  TRect GetClipRect() const override { return {0, 0, 800, 600}; }
};

std::unique_ptr<TAsphyreImage> Image(const char* name, int w, int h, int count) {
  auto img = std::make_unique<TAsphyreImage>();
  img->Name = name;
  img->PatternWidth = img->VisibleWidth = w;
  img->PatternHeight = img->VisibleHeight = h;
  img->PatternCount = count;
  return img;
}

constexpr int kSprites = 10000;

void Populate(TSpriteEngine& e, int count = kSprites) {
  static const char* names[] = {"tile", "enemy", "fruit", "spark"};
  for (int i = 0; i < count; ++i) {
    auto* s = new TAnimatedSprite(&e);
    s->SetZ((i * 7919) % 23 - 5);
    s->SetAnim(names[i % 4], 0, 8, 5.0f + static_cast<float>(i % 11), true, i % 2 != 0, true,
               static_cast<uint8_t>(i % 3));
    s->X = static_cast<float>((i * 37) % 1000 - 100);
    s->Y = static_cast<float>((i * 53) % 800 - 100);
    s->SetDrawMode(i % 6);
    s->Angle = 0.01f * static_cast<float>(i);
  }
}

void BM_MoveAndDraw(benchmark::State& state) {
  TAsphyreImages images;
  images.Add(Image("tile", 32, 32, 8));
  images.Add(Image("enemy", 48, 64, 8));
  images.Add(Image("fruit", 24, 24, 8));
  images.Add(Image("spark", 8, 8, 8));
  TNullCanvas canvas;
  TSpriteEngine engine;
  engine.Images = &images;
  engine.SetCanvas(&canvas);
  Populate(engine);
  for (auto _ : state) {
    engine.Move(1.0f / 75.0f);
    engine.Draw();
  }
  benchmark::DoNotOptimize(canvas.Quads);
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_MoveAndDraw)->Unit(benchmark::kMicrosecond);

void BM_FillKillAndFree(benchmark::State& state) {
  for (auto _ : state) {
    TSpriteEngine engine;
    Populate(engine);
    for (TSprite* s : engine.Sprites()) s->Kill();
    engine.FreeDead();
    benchmark::DoNotOptimize(engine.Count());
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_FillKillAndFree)->Unit(benchmark::kMillisecond);

void BM_Fill(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<TSpriteEngine>();
    state.ResumeTiming();
    Populate(*engine, n);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Fill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The allocator keeps freed memory between runs, so a fill does not pay for the kernel's
  // first touch of fresh pages, which would hide how the engine itself grows.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 64 << 20);
  return RunWithRatios(argc, argv, {{"BM_Fill/10000", "BM_Fill/1000", "fill 10,000 / fill 1,000", 12, true}});
}
