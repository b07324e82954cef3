#pragma once
// A canvas that records every primitive it is asked to draw, for tests of draw order and
// geometry. Each call is one entry with its name, image, pattern, corners, colours and fx.
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/fonts.h"

struct TDrawCall {
  std::string Op;  // "TexMap", "FillQuad", "Line", "PutPixel", "FillTriangle", "SetClipRect"
  std::string Image;  // image name for TexMap
  int Pattern = 0;
  TPoint4 Corners{};
  TColor4 Colors{};
  uint32_t Fx = 0;
  bool Mirror = false, Flip = false;
  TRect Src{}, Clip{};
  bool HasSrc = false;
};

class TRecordingCanvas : public TAsphyreCanvas {
 public:
  std::vector<TDrawCall> Calls;
  TRect Clip{0, 0, 800, 600};

  void TexMap(TAsphyreImage* image, int pattern, const TPoint4& corners, const TColor4& colors, uint32_t fx,
              bool mirror, bool flip, const TRect* src) override;
  void FillQuad(const TPoint4& corners, const TColor4& colors, uint32_t fx) override;
  void Line(float x1, float y1, float x2, float y2, TColor32 c1, TColor32 c2, uint32_t fx) override;
  void PutPixel(float x, float y, TColor32 color, uint32_t fx) override;
  void FillTriangle(const TPoint2& a, const TPoint2& b, const TPoint2& c, TColor32 ca, TColor32 cb, TColor32 cc,
                    uint32_t fx) override;
  void SetClipRect(const TRect& r) override;
  TRect GetClipRect() const override { return Clip; }

  // Names of the images drawn, in order (TexMap calls only).
  std::vector<std::string> ImagesDrawn() const;
  // One short line per call, for comparing whole drawings: "Fill 1,2-3,4 #c", "Line 1,2-3,4 #c",
  // "Clip 1,2-3,4", "Tri 1,2 3,4 5,6 #c", and "Text image 1,2 n #top/#bottom" for a run of n
  // pictures of one image side by side on one line (a text, glyph by glyph). Colours are hex
  // 0xAABBGGRR; four equal corners are written once.
  std::vector<std::string> Summary() const;
};

// An image with the given pattern size and count, one sheet, no pixels (for lookups and geometry).
std::unique_ptr<TAsphyreImage> MakeTestImage(const std::string& name, int patternW, int patternH,
                                             int patternCount = 1);
// A font of count glyphs of w x h each from firstChar, its glyphs the patterns of a test image.
std::unique_ptr<TAsphyreFont> MakeTestFont(const std::string& imageName, int glyphW, int glyphH, int firstChar = 32,
                                           int count = 224);
