// Drawing speed of the software canvas: many small textured quads against one bare
// SDL_RenderGeometry batch of the same quads on the same kind of software renderer, and
// coloured rectangles.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/ratio.h"
#include "platform/backend.h"
#include "platform/device.h"

namespace {
// One 64 x 64 sheet holds four 32 x 32 patterns in a 2 x 2 grid. The bare batch takes its texels
// from here too, but has the quad size and grid written into its own vertices, so a change of
// layout must be made in both places.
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

// The moduli are 800 - 32 and 600 - 32, so a 32-pixel quad stays wholly inside an 800 x 600
// target. For i = 21, x is 777 % 768 = 9.
float QuadX(int i) { return static_cast<float>((i * 37) % 768); }
float QuadY(int i) { return static_cast<float>((i * 53) % 568); }
constexpr int kAlpha = 200;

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
    for (int i = 0; i < n; ++i) device.Canvas()->DrawImageAlpha(&img, QuadX(i), QuadY(i), i, kAlpha, fxBlend);
  };
  for (auto _ : state) {
    device.RenderFrame(0, true);
    device.PresentFrame();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpritesPerFrame)->Arg(100)->Arg(1000);

// The same quads (same patterns, places and alpha) as one geometry batch, drawn by SDL alone
// into an 800 x 600 surface of the device's pixel format.
void BM_BareGeometryBatch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!r) {
    state.SkipWithError("no renderer");
    return;
  }
  TAsphyreImage img = SpriteImage();
  const TImageSheet& s = img.Sheets[0];
  std::vector<uint8_t> argb(s.Rgba.size());
  // Converted once, before timing, so the loop measures drawing alone. The pitch is in bytes: 64
  // pixels of 4 bytes make 256.
  SDL_ConvertPixels(s.Width, s.Height, SDL_PIXELFORMAT_RGBA32, s.Rgba.data(), s.Width * 4, SDL_PIXELFORMAT_ARGB8888,
                    argb.data(), s.Width * 4);
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.Width, s.Height);
  SDL_UpdateTexture(tex, nullptr, argb.data(), s.Width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (int i = 0; i < n; ++i) {
    const int p = i % 4;
    // p % 2 is the column and p / 2, an integer division, the row: pattern 3 starts at (0.5, 0.5).
    const float u0 = (p % 2) * 0.5f, v0 = (p / 2) * 0.5f;
    const float x = QuadX(i), y = QuadY(i);
    const SDL_Color c{255, 255, 255, kAlpha};
    const int base = static_cast<int>(v.size());
    v.push_back({{x, y}, c, {u0, v0}});
    v.push_back({{x + 32, y}, c, {u0 + 0.5f, v0}});
    v.push_back({{x + 32, y + 32}, c, {u0 + 0.5f, v0 + 0.5f}});
    v.push_back({{x, y + 32}, c, {u0, v0 + 0.5f}});
    // Two triangles share the diagonal from corner 0 to corner 2. Indices count from the start of
    // the whole vertex array, hence base: quad 2 adds 8, 9, 10, 8, 10, 11.
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    // SDL may merely queue the geometry; the flush makes it draw within the iteration being timed.
    SDL_RenderFlush(r);
  }
  state.SetItemsProcessed(state.iterations() * n);
  // The texture belongs to the renderer, which draws into the surface, so they are released in
  // reverse order of creation.
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_BareGeometryBatch)->Arg(100)->Arg(1000);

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

// Both names must match the printed ones, argument included, or the ratio is left out without a
// message. A bare time of 1.8 ms against 2.0 ms for the canvas gives 0.90, which just keeps the
// bound.
int main(int argc, char** argv) {
  // Speed of the canvas over the speed of the bare batch: bare time / canvas time.
  return RunWithRatios(argc, argv,
                       {{"BM_BareGeometryBatch/1000", "BM_SpritesPerFrame/1000", "canvas speed / bare batch speed", 0.9,
                         false}});
}
