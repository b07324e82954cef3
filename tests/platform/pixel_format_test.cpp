// The device draws in its own pixel format; what reaches the screen must be what SDL draws from
// the same quads with plain RGBA pictures into an RGBA picture: the same pixels, blend by blend.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/device.h"
#include "platform/backends/sdl_canvas.h"

namespace {

struct TQuadDraw {
  TPoint4 Corners;
  TColor4 Colors;
  uint32_t Fx;
};

// In the archives' byte order (B, G, R, A) when bgra is set: the same colours either way.
TAsphyreImage NoisyImage(bool bgra = false) {
  TAsphyreImage img;
  img.Name = "noise";
  img.PatternWidth = img.PatternHeight = img.VisibleWidth = img.VisibleHeight = 64;
  img.PatternCount = 1;
  TImageSheet s;
  s.Width = s.Height = 64;
  s.Rgba.resize(64 * 64 * 4);
  uint32_t seed = 7;
  for (auto& b : s.Rgba) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<uint8_t>(seed >> 23);
  }
  if (bgra) {
    for (size_t i = 0; i + 3 < s.Rgba.size(); i += 4) std::swap(s.Rgba[i], s.Rgba[i + 2]);
    s.Bgra = true;
  }
  img.Sheets.push_back(std::move(s));
  return img;
}

const TQuadDraw Draws[] = {
    {BoxCorners(10, 10, 64, 64), {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, fxBlend},
    {BoxCorners(90, 10, 64, 64), {0xC8FFFFFF, 0xC8FFFFFF, 0xC8FFFFFF, 0xC8FFFFFF}, fxBlend},
    {BoxCorners(170, 10, 64, 64), {0xFF80C0FF, 0xFF80C0FF, 0xFF80C0FF, 0xFF80C0FF}, fxNone},
    {BoxCorners(250, 10, 64, 64), {0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF}, 0x202},
    {BoxCorners(10, 100, 128, 96), {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, fxBlend},
    {{TPoint2{400, 100}, TPoint2{470, 130}, TPoint2{440, 200}, TPoint2{370, 170}},
     {0xFF0000FF, 0x8000FF00, 0xFFFF0000, 0x40FFFFFF},
     fxBlend},
    {BoxCorners(30, 40, 250, 120), {0x60FFFFFF, 0x60FFFFFF, 0x60FFFFFF, 0x60FFFFFF}, fxBlend},
    // Scaled and reaching past the target, at whole and fractional places: the device keeps
    // the scaled copies. A rotated quad after them shows the sheet's state is as SDL leaves it.
    {BoxCorners(-37.6f, 250.3f, 200, 150), {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, fxBlend},
    {BoxCorners(700.25f, 420.7f, 160.5f, 230.2f), {0xC080FFFF, 0xC080FFFF, 0xC080FFFF, 0xC080FFFF}, fxBlend},
    {BoxCorners(-200, 500, 200.5f, 333.3f), {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, 0x202},
    {BoxCorners(-120.5f, -30.2f, 1000, 800), {0x50FFFFFF, 0x50FFFFFF, 0x50FFFFFF, 0x50FFFFFF}, fxBlend},
    {BoxCorners(-0.75f, -0.25f, 1000, 800), {0x30FFFFFF, 0x30FFFFFF, 0x30FFFFFF, 0x30FFFFFF}, fxBlend},
    {{TPoint2{600, 100}, TPoint2{670, 130}, TPoint2{640, 200}, TPoint2{570, 170}},
     {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
     fxBlend},
};

constexpr TColor32 Background = 0xFF204060;

// What SDL draws of the quads on an RGBA target from an RGBA texture.
std::vector<uint8_t> Reference(const TAsphyreImage& img) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  const TImageSheet& s = img.Sheets[0];
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s.Width, s.Height);
  SDL_UpdateTexture(tex, nullptr, s.Rgba.data(), s.Width * 4);
  SDL_SetRenderDrawColor(r, ColorR(Background), ColorG(Background), ColorB(Background), ColorA(Background));
  SDL_RenderClear(r);
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  static const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
  for (const TQuadDraw& d : Draws) {
    SDL_Vertex vx[4];
    for (int i = 0; i < 4; ++i) {
      vx[i].position = SDL_FPoint{d.Corners[i].x, d.Corners[i].y};
      vx[i].color = SDL_Color{ColorR(d.Colors[i]), ColorG(d.Colors[i]), ColorB(d.Colors[i]), ColorA(d.Colors[i])};
      vx[i].tex_coord = SDL_FPoint{u[i], v[i]};
    }
    SDL_SetTextureBlendMode(tex, BlendModeOf(d.Fx));
    SDL_RenderGeometry(r, tex, vx, 4, indices, 6);
  }
  SDL_RenderFlush(r);
  std::vector<uint8_t> out(800 * 600 * 4);
  for (int y = 0; y < 600; ++y)
    SDL_memcpy(&out[static_cast<size_t>(y) * 3200], static_cast<uint8_t*>(target->pixels) + y * target->pitch, 3200);
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  return out;
}

TEST(PixelFormat, TheDevicesPixelsMatchPlainRgbaDrawing) {
  SetBackend(TBackendKind::Headless);
  TAsphyreDevice device;
  ASSERT_TRUE(device.Initialize());
  const TAsphyreImage img = NoisyImage();
  const std::vector<uint8_t> want = Reference(img);
  // The scene does draw something.
  EXPECT_NE(want[(50 * 800 + 40) * 4], ColorR(Background));
  for (bool bgra : {false, true}) {
    SCOPED_TRACE(bgra ? "sheet in B, G, R, A" : "sheet in R, G, B, A");
    TAsphyreImage drawn = NoisyImage(bgra);
    device.OnRender = [&] {
      for (const TQuadDraw& d : Draws) device.Canvas()->TexMap(&drawn, 0, d.Corners, d.Colors, d.Fx);
    };
    // Twice: the second frame draws from what the first one kept.
    for (int frame = 0; frame < 2; ++frame) {
      device.RenderFrame(Background, true);
      device.PresentFrame();
    }
    std::vector<uint8_t> got;
    ASSERT_TRUE(device.ReadFrame(got));
    int differing = 0, firstX = -1, firstY = -1;
    for (int i = 0; i < 800 * 600; ++i)
      for (int c = 0; c < 3; ++c)
        if (got[size_t(i) * 4 + c] != want[size_t(i) * 4 + c]) {
          if (differing++ == 0) firstX = i % 800, firstY = i / 800;
          break;
        }
    EXPECT_EQ(differing, 0) << "first at " << firstX << ", " << firstY;
  }
}

TEST(PixelFormat, HeadlessPresentKeepsTheFrameForAScreenshot) {
  SetBackend(TBackendKind::Headless);
  TAsphyreDevice device;
  ASSERT_TRUE(device.Initialize());
  std::vector<uint8_t> px;
  EXPECT_FALSE(device.ReadFrame(px));  // nothing presented yet
  device.RenderFrame(0xFF0000FF, true);
  device.PresentFrame();
  ASSERT_TRUE(device.ReadFrame(px));
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(px[2], 0);
}

}  // namespace
