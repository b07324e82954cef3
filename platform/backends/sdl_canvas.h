#pragma once
// The canvas on an SDL renderer: quads as two triangles of SDL_RenderGeometry with per-vertex
// colours, lines and points, the clip rectangle, and the blend codes as SDL blend modes
// (private to the platform layer, drawn on by both backends).
#include <SDL.h>

#include "platform/canvas.h"

// The SDL blend mode of a game blend code; an unknown code is reported once on stderr and
// blends ordinarily.
SDL_BlendMode BlendModeOf(uint32_t fx);

class TSdlCanvas : public TAsphyreCanvas {
 public:
  // The renderer's current target is the 800 x 600 logical space.
  explicit TSdlCanvas(SDL_Renderer* renderer);
  ~TSdlCanvas() override;
  TSdlCanvas(const TSdlCanvas&) = delete;
  TSdlCanvas& operator=(const TSdlCanvas&) = delete;

  void TexMap(TAsphyreImage* image, int pattern, const TPoint4& corners, const TColor4& colors, uint32_t fx,
              bool mirror = false, bool flip = false, const TRect* src = nullptr) override;
  void FillQuad(const TPoint4& corners, const TColor4& colors, uint32_t fx) override;
  void Line(float x1, float y1, float x2, float y2, TColor32 c1, TColor32 c2, uint32_t fx) override;
  void PutPixel(float x, float y, TColor32 color, uint32_t fx) override;
  void FillTriangle(const TPoint2& a, const TPoint2& b, const TPoint2& c, TColor32 ca, TColor32 cb, TColor32 cc,
                    uint32_t fx) override;
  void SetClipRect(const TRect& r) override;
  TRect GetClipRect() const override { return Clip; }

  // Back to the whole 800 x 600 space (each frame starts so).
  void ResetClip();
  SDL_Renderer* Renderer() const { return R; }

 private:
  SDL_Texture* SheetTexture(TAsphyreImage* image, int sheet);
  bool DrawScaledPart(TAsphyreImage* image, SDL_Texture* tex, const TPoint4& c, const TColor4& colors, uint32_t fx,
                      float u0, float v0, float u1, float v1);
  SDL_Renderer* R;
  bool Software = false;  // SDL's software renderer
  unsigned Generation;
  TRect Clip{0, 0, 800, 600};
};
