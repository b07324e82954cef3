#pragma once
// The 2D canvas every part of the game draws on, in the logical 800 x 600 space.
// Backends implement the few virtual primitives; the named draw calls the game uses are
// built on them here, so every backend draws the same geometry.
#include <string>

#include "platform/images.h"
#include "platform/types.h"

class TAsphyreCanvas {
 public:
  virtual ~TAsphyreCanvas() = default;

  // --- primitives (backends) ---
  // A textured quad: the pattern's cell (or the sub-rectangle src of it, in pattern pixels,
  // when given) mapped onto the four corners, each texel multiplied by its corner colour.
  // Mirror swaps left and right of the source, flip swaps top and bottom.
  virtual void TexMap(TAsphyreImage* image, int pattern, const TPoint4& corners, const TColor4& colors,
                      uint32_t fx, bool mirror = false, bool flip = false, const TRect* src = nullptr) = 0;
  virtual void FillQuad(const TPoint4& corners, const TColor4& colors, uint32_t fx) = 0;
  virtual void Line(float x1, float y1, float x2, float y2, TColor32 c1, TColor32 c2, uint32_t fx) = 0;
  virtual void PutPixel(float x, float y, TColor32 color, uint32_t fx) = 0;
  virtual void FillTriangle(const TPoint2& a, const TPoint2& b, const TPoint2& c, TColor32 ca, TColor32 cb,
                            TColor32 cc, uint32_t fx) = 0;
  // The clip (viewport) rectangle in logical coordinates; right and bottom exclusive.
  virtual void SetClipRect(const TRect& r) = 0;
  virtual TRect GetClipRect() const = 0;
  virtual bool GetAntialias() const { return Antialias; }
  virtual void SetAntialias(bool on) { Antialias = on; }

  // --- the game's draw calls ---
  // Pattern at (x, y) at its visible size.
  void DrawImage(TAsphyreImage* image, float x, float y, int pattern, uint32_t fx);
  void DrawImageAlpha(TAsphyreImage* image, float x, float y, int pattern, int alpha, uint32_t fx);
  void DrawImageColor(TAsphyreImage* image, float x, float y, int pattern, TColor32 color, uint32_t fx);
  // Scaled from the top-left corner.
  void DrawImageScaled(TAsphyreImage* image, float x, float y, float scale, int pattern, uint32_t fx);
  void DrawImageScaledAlpha(TAsphyreImage* image, float x, float y, float scale, int pattern, int alpha,
                            uint32_t fx);
  // Box of w x h at (x, y); when fromCenter the scaled box keeps the centre of the unscaled one.
  void DrawImageEx(TAsphyreImage* image, float x, float y, float scaleX, float scaleY, bool fromCenter,
                   int pattern, const TColor4& colors, bool mirror, bool flip, uint32_t fx);
  // Rotated by angle radians (positive turns clockwise on screen) and scaled about the centre
  // of its visible box, that centre placed at (cx, cy).
  void DrawImageRotated(TAsphyreImage* image, float cx, float cy, float angle, float scaleX, float scaleY,
                        int pattern, const TColor4& colors, bool mirror, bool flip, uint32_t fx);
  // Stretched onto four corners.
  void DrawImageQuad(TAsphyreImage* image, const TPoint4& corners, int pattern, const TColor4& colors,
                     bool mirror, bool flip, uint32_t fx);
  // A part (in pattern pixels) drawn at (x, y) scaled by (scaleX, scaleY).
  void DrawImagePart(TAsphyreImage* image, float x, float y, const TRect& part, float scaleX, float scaleY,
                     int pattern, TColor32 color, uint32_t fx);

  void FillRect(float x, float y, float w, float h, const TColor4& colors, uint32_t fx);
  void FrameQuad(const TPoint4& corners, const TColor4& colors, uint32_t fx);
  void FrameRect(float x, float y, float w, float h, const TColor4& colors, uint32_t fx);
  void Circle(float x, float y, float radius, TColor32 color, uint32_t fx);
  void FillCircle(float x, float y, float radius, TColor32 inner, TColor32 outer, uint32_t fx);
  // A disc shaded by the four corner colours (TL, TR, BR, BL) of its bounding square.
  void FillCircleCorners(float x, float y, float radius, const TColor4& corners, uint32_t fx);

 protected:
  bool Antialias = false;
};

TPoint4 BoxCorners(float x, float y, float w, float h);
