/*
 * Keeps an SDL renderer, an optional target texture and the canvas drawing through them, from
 * Attach until Release. Attach must come before BeginFrame, which uses the canvas unchecked.
 * Without a target texture, drawing lands directly in the renderer's own surface, and ReadTarget
 * must be given that surface.
 */
#include "platform/backends/renderer_display.h"

TRendererDisplay::~TRendererDisplay() { Release(); }

// The pointers are nulled so that the base destructor can call this again after a derived
// destructor already has.
void TRendererDisplay::Release() {
  DrawOn.reset();
  if (Target) SDL_DestroyTexture(Target);
  if (Renderer) SDL_DestroyRenderer(Renderer);
  Target = nullptr;
  Renderer = nullptr;
}

void TRendererDisplay::Attach(SDL_Renderer* renderer, SDL_Texture* target) {
  Renderer = renderer;
  Target = target;
  DrawOn = std::make_unique<TSdlCanvas>(Renderer);
}

void TRendererDisplay::BeginFrame(TColor32 clearColor, bool clear) {
  if (Target) SDL_SetRenderTarget(Renderer, Target);
  DrawOn->ResetClip();
  if (clear) {
    SDL_RenderSetClipRect(Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Renderer, ColorR(clearColor), ColorG(clearColor), ColorB(clearColor), ColorA(clearColor));
    SDL_RenderClear(Renderer);
    DrawOn->ResetClip();
  }
}

void TRendererDisplay::EndFrame() { SDL_RenderFlush(Renderer); }

bool TRendererDisplay::ReadTarget(std::vector<uint8_t>& out, SDL_Surface* surface) {
  if (!Renderer) return false;
  out.assign(static_cast<size_t>(kLogicalW) * kLogicalH * 4, 0);
  if (surface) {
    // SDL may still hold queued drawing; it must reach the surface before its pixels are
    // converted.
    SDL_RenderFlush(Renderer);
    SDL_LockSurface(surface);
    const int rc = SDL_ConvertPixels(kLogicalW, kLogicalH, surface->format->format, surface->pixels, surface->pitch,
                                     SDL_PIXELFORMAT_RGBA32, out.data(), kLogicalW * 4);
    SDL_UnlockSurface(surface);
    return rc == 0;
  }
  SDL_SetRenderTarget(Renderer, Target);
  return SDL_RenderReadPixels(Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kLogicalW * 4) == 0;
}
