#include "platform/device.h"

#include <png.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>

#include "platform/ascii.h"
#include "platform/backend.h"
#include "platform/sdl_canvas.h"

double DeviceScaleX = 1.0;
double DeviceScaleY = 1.0;

namespace {
constexpr int kLogicalW = 800, kLogicalH = 600;

// Sheets, textures and the logical target share one pixel format: B, G, R, A bytes, the order
// the archives store them in and the one SDL's software blitters handle fastest.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// "software" or "accelerated" from VORPEL_RENDERER; anything else chooses by itself.
std::string RendererSetting() {
  const char* v = std::getenv("VORPEL_RENDERER");
  return v ? std::string(v) : std::string();
}

// True when the renderer is SDL's OpenGL one running on a software rasterizer, where every
// present costs more than SDL's own software renderer drawing into the window.
bool OnSoftwareRasterizer(SDL_Renderer* r, std::string& glName) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!glGetString) return false;
  const unsigned char* name = glGetString(0x1F01);  // GL_RENDERER
  if (!name) return false;
  glName = reinterpret_cast<const char*>(name);
  const std::string lower = LowerAscii(glName);
  return lower.find("llvmpipe") != std::string::npos || lower.find("softpipe") != std::string::npos ||
         lower.find("swrast") != std::string::npos;
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* w) {
  // Draw straight into the window's own framebuffer, not through a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// An accelerated renderer unless it is a software rasterizer in disguise (or the setting says
// otherwise); SDL's software renderer in the window's framebuffer then. The choice is logged.
SDL_Renderer* CreateRenderer(SDL_Window* w) {
  const std::string setting = RendererSetting();
  SDL_Renderer* r = nullptr;
  std::string why;
  if (setting != "software") {
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    std::string glName;
    if (r && setting != "accelerated" && OnSoftwareRasterizer(r, glName)) {
      SDL_DestroyRenderer(r);
      r = nullptr;
      why = " (OpenGL runs on the software rasterizer " + glName + ")";
    } else if (!r) {
      why = " (no accelerated renderer: " + std::string(SDL_GetError()) + ")";
    }
  } else {
    why = " (VORPEL_RENDERER=software)";
  }
  if (!r) r = CreateSoftwareRenderer(w);
  if (r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) std::fprintf(stderr, "renderer: %s%s\n", info.name, why.c_str());
  }
  return r;
}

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
  bool Presented = false;  // headless: a frame has been shown, so the surface holds one

  void Destroy() {
    Presented = false;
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

  // The logical picture as RGBA8 (screenshots).
  bool ReadTarget(std::vector<uint8_t>& out) {
    if (!Renderer) return false;
    out.assign(static_cast<size_t>(kLogicalW) * kLogicalH * 4, 0);
    if (Surface) {
      SDL_RenderFlush(Renderer);
      SDL_LockSurface(Surface);
      const int rc = SDL_ConvertPixels(kLogicalW, kLogicalH, Surface->format->format, Surface->pixels, Surface->pitch,
                                       SDL_PIXELFORMAT_RGBA32, out.data(), kLogicalW * 4);
      SDL_UnlockSurface(Surface);
      return rc == 0;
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
  // Applied to the running renderer at once; SDL waits for the display's refresh on present
  // (simulating it where the renderer cannot), so the frame loop waits there.
  if (IsInitialized && P->Renderer && P->Window) SDL_RenderSetVSync(P->Renderer, IsVSync ? 1 : 0);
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
    P->Surface = SDL_CreateRGBSurfaceWithFormat(0, kLogicalW, kLogicalH, 32, kPixelFormat);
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
    P->Renderer = CreateRenderer(P->Window);
    if (P->Renderer) {
      SDL_RenderSetVSync(P->Renderer, IsVSync ? 1 : 0);
      P->Target = SDL_CreateTexture(P->Renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, kLogicalW, kLogicalH);
    }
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
    // The picture stays in the surface; it is read only when a screenshot asks for it.
    SDL_RenderFlush(P->Renderer);
    P->Presented = true;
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
  if (P->Surface && !P->Presented) return false;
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
