#include "platform/device.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/backend.h"
#include "platform/sdl_canvas.h"

double DeviceScaleX = 1.0;
double DeviceScaleY = 1.0;

namespace {
constexpr int kLogicalW = 800, kLogicalH = 600;

bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
    return false;
  }
  return true;
}
}  // namespace

struct TAsphyreDevice::Impl {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Target = nullptr;   // sdl: the logical 800 x 600 space
  SDL_Surface* Surface = nullptr;  // headless: the logical space itself
  std::unique_ptr<TSdlCanvas> Canvas;
  TAsphyreCanvas* Override = nullptr;
  std::vector<uint8_t> LastFrame;  // RGBA8 800 x 600

  void Destroy() {
    Canvas.reset();
    if (Target) SDL_DestroyTexture(Target);
    if (Renderer) SDL_DestroyRenderer(Renderer);
    if (Window) SDL_DestroyWindow(Window);
    if (Surface) SDL_FreeSurface(Surface);
    Target = nullptr;
    Renderer = nullptr;
    Window = nullptr;
    Surface = nullptr;
  }

  bool ReadTarget(std::vector<uint8_t>& out) {
    if (!Renderer) return false;
    out.assign(static_cast<size_t>(kLogicalW) * kLogicalH * 4, 0);
    if (Surface) {
      SDL_RenderFlush(Renderer);
      SDL_LockSurface(Surface);
      for (int y = 0; y < kLogicalH; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * kLogicalW * 4],
                    static_cast<const uint8_t*>(Surface->pixels) + static_cast<size_t>(y) * Surface->pitch,
                    kLogicalW * 4);
      SDL_UnlockSurface(Surface);
      return true;
    }
    SDL_SetRenderTarget(Renderer, Target);
    const bool ok =
        SDL_RenderReadPixels(Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kLogicalW * 4) == 0;
    return ok;
  }
};

TAsphyreDevice::TAsphyreDevice() : P(new Impl) {}

TAsphyreDevice::~TAsphyreDevice() {
  Finalize();
  delete P;
}

void TAsphyreDevice::SetWidth(int w) {
  if (w == W) return;
  W = w;
  Reset();
}
void TAsphyreDevice::SetHeight(int h) {
  if (h == H) return;
  H = h;
  Reset();
}
void TAsphyreDevice::SetWindowed(bool on) {
  if (on == IsWindowed) return;
  IsWindowed = on;
  Reset();
}
void TAsphyreDevice::SetVSync(bool on) {
  if (on == IsVSync) return;
  IsVSync = on;
  Reset();
}

void TAsphyreDevice::SetCanvasOverride(TAsphyreCanvas* canvas) { P->Override = canvas; }

TAsphyreCanvas* TAsphyreDevice::Canvas() {
  if (P->Override) return P->Override;
  return P->Canvas.get();
}

namespace {
int FailingStarts = 0;
}  // namespace

void TAsphyreDevice::FailNextStarts(int count) { FailingStarts = count; }

bool TAsphyreDevice::Initialize() {
  if (IsInitialized) return true;
  if (FailingStarts > 0) {
    --FailingStarts;
    return false;
  }
  if (Backend() == TBackendKind::Headless) {
    P->Surface = SDL_CreateRGBSurfaceWithFormat(0, kLogicalW, kLogicalH, 32, SDL_PIXELFORMAT_RGBA32);
    if (P->Surface) P->Renderer = SDL_CreateSoftwareRenderer(P->Surface);
    if (!P->Renderer) {
      std::fprintf(stderr, "headless renderer: %s\n", SDL_GetError());
      P->Destroy();
      return false;
    }
    DeviceScaleX = DeviceScaleY = 1.0;
  } else {
    if (!EnsureVideo()) return false;
    const int w = W > 0 ? W : kLogicalW, h = H > 0 ? H : kLogicalH;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (!IsWindowed) flags |= SDL_WINDOW_FULLSCREEN;
    P->Window = SDL_CreateWindow(Caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!P->Window) {
      std::fprintf(stderr, "window: %s\n", SDL_GetError());
      return false;
    }
    if (!IsWindowed) {
      SDL_DisplayMode mode{0, w, h, 0, nullptr};
      SDL_DisplayMode closest;
      if (SDL_GetClosestDisplayMode(0, &mode, &closest)) SDL_SetWindowDisplayMode(P->Window, &closest);
    }
    const Uint32 vs = IsVSync ? SDL_RENDERER_PRESENTVSYNC : 0;
    P->Renderer = SDL_CreateRenderer(P->Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vs);
    if (!P->Renderer) P->Renderer = SDL_CreateRenderer(P->Window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (P->Renderer)
      P->Target = SDL_CreateTexture(P->Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kLogicalW, kLogicalH);
    if (!P->Renderer || !P->Target) {
      std::fprintf(stderr, "renderer: %s\n", SDL_GetError());
      P->Destroy();
      return false;
    }
    SDL_SetTextureBlendMode(P->Target, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(P->Renderer, P->Target);
    DeviceScaleX = w / 800.0;
    DeviceScaleY = h / 600.0;
  }
  P->Canvas = std::make_unique<TSdlCanvas>(P->Renderer);
  IsInitialized = true;
  if (OnInitialize) OnInitialize();
  return true;
}

void TAsphyreDevice::Finalize() {
  if (!IsInitialized) return;
  P->Destroy();
  IsInitialized = false;
}

void TAsphyreDevice::Reset() {
  if (!IsInitialized || !P->Window) return;
  const int w = W > 0 ? W : kLogicalW, h = H > 0 ? H : kLogicalH;
  if (IsWindowed) {
    SDL_SetWindowFullscreen(P->Window, 0);
    SDL_SetWindowSize(P->Window, w, h);
    SDL_SetWindowPosition(P->Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    SDL_DisplayMode mode{0, w, h, 0, nullptr};
    SDL_DisplayMode closest;
    if (SDL_GetClosestDisplayMode(0, &mode, &closest)) SDL_SetWindowDisplayMode(P->Window, &closest);
    SDL_SetWindowSize(P->Window, w, h);
    SDL_SetWindowFullscreen(P->Window, SDL_WINDOW_FULLSCREEN);
  }
  SDL_RenderSetVSync(P->Renderer, IsVSync ? 1 : 0);
  DeviceScaleX = w / 800.0;
  DeviceScaleY = h / 600.0;
}

void TAsphyreDevice::RenderFrame(TColor32 clearColor, bool clear) {
  if (!IsInitialized) return;
  if (P->Target) SDL_SetRenderTarget(P->Renderer, P->Target);
  P->Canvas->ResetClip();
  if (clear) {
    SDL_RenderSetClipRect(P->Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(P->Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(P->Renderer, ColorR(clearColor), ColorG(clearColor), ColorB(clearColor), ColorA(clearColor));
    SDL_RenderClear(P->Renderer);
    P->Canvas->ResetClip();
  }
  if (OnRender) OnRender();
  SDL_RenderFlush(P->Renderer);
}

void TAsphyreDevice::PresentFrame() {
  if (!IsInitialized) return;
  if (P->Surface) {
    P->ReadTarget(P->LastFrame);
    return;
  }
  SDL_SetRenderTarget(P->Renderer, nullptr);
  SDL_RenderSetClipRect(P->Renderer, nullptr);
  SDL_SetRenderDrawColor(P->Renderer, 0, 0, 0, 255);
  SDL_RenderClear(P->Renderer);
  SDL_RenderCopy(P->Renderer, P->Target, nullptr, nullptr);
  SDL_RenderPresent(P->Renderer);
  SDL_SetRenderTarget(P->Renderer, P->Target);
}

bool TAsphyreDevice::ReadFrame(std::vector<uint8_t>& rgba) {
  if (P->Surface) {
    if (P->LastFrame.empty()) return false;
    rgba = P->LastFrame;
    return true;
  }
  return P->ReadTarget(rgba);
}

bool TAsphyreDevice::SaveScreenshotPng(const std::string& path) {
  std::vector<uint8_t> rgba;
  if (!ReadFrame(rgba)) return false;
  // What the screen shows is opaque, whatever alpha the target kept.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return WritePngRgba(path, kLogicalW, kLogicalH, rgba);
}

bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(width);
  img.height = static_cast<png_uint_32>(height);
  img.format = PNG_FORMAT_RGBA;
  const int ok = png_image_write_to_file(&img, path.c_str(), 0, rgba.data(), width * 4, nullptr);
  png_image_free(&img);
  return ok != 0;
}

bool ReadPngRgba(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGBA;
  // Screenshots are small; refuse anything absurd before allocating.
  if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
    png_image_free(&img);
    return false;
  }
  rgba.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  width = static_cast<int>(img.width);
  height = static_cast<int>(img.height);
  return true;
}

std::vector<TDisplayMode> TAsphyreDevice::DisplayModes() {
  std::vector<TDisplayMode> out;
  if (Backend() == TBackendKind::Headless || !EnsureVideo()) return out;
  const int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
    bool seen = false;
    for (const TDisplayMode& d : out) seen = seen || (d.Width == m.w && d.Height == m.h);
    if (!seen) out.push_back(TDisplayMode{m.w, m.h});
  }
  return out;
}

TDisplayMode TAsphyreDevice::ScreenSize() {
  if (Backend() == TBackendKind::Headless || !EnsureVideo()) return TDisplayMode{800, 600};
  SDL_DisplayMode m;
  if (SDL_GetDesktopDisplayMode(0, &m) != 0) return TDisplayMode{800, 600};
  return TDisplayMode{m.w, m.h};
}
