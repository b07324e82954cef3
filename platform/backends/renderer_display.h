#pragma once
// What both backends' displays share: an SDL renderer drawing the logical 800 x 600 space
// through the canvas (private to the platform layer: SDL types stay behind the seam).
#include <SDL.h>

#include <memory>

#include "platform/backend.h"
#include "platform/backends/sdl_canvas.h"

constexpr int kLogicalW = 800, kLogicalH = 600;

// Sheets, textures and the logical target share one pixel format: B, G, R, A bytes, the order
// the archives store them in and the one SDL's software blitters handle fastest.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

class TRendererDisplay : public TBackendDisplay {
 public:
  ~TRendererDisplay() override;
  TAsphyreCanvas* Canvas() override { return DrawOn.get(); }
  void BeginFrame(TColor32 clearColor, bool clear) override;
  void EndFrame() override;

 protected:
  // Takes the renderer; Target is the logical space unless the renderer draws on it directly.
  void Attach(SDL_Renderer* renderer, SDL_Texture* target);
  // Frees the canvas, the target and the renderer (before the window or surface under them).
  void Release();
  // The logical picture as RGBA8 (screenshots); Surface is the headless one.
  bool ReadTarget(std::vector<uint8_t>& out, SDL_Surface* surface);
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Target = nullptr;

 private:
  std::unique_ptr<TSdlCanvas> DrawOn;
};
