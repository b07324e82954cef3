/*
 * Turns the named draw calls into the few primitives a backend supplies. Image calls work out four
 * corners and end in TexMap, the simpler ones by way of the fuller ones, and a null image draws
 * nothing. Corners run top left, top right, bottom right, bottom left, and colours share that
 * index, so the two orders must change together. Outlines become lines and discs become fans of
 * triangles.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

TPoint4 BoxCorners(float x, float y, float w, float h) {
  return {TPoint2{x, y}, TPoint2{x + w, y}, TPoint2{x + w, y + h}, TPoint2{x, y + h}};
}

namespace {
// Segments of a circle: about one per two pixels of diameter, bounded so that a huge or
// NaN radius neither loops for ever nor converts undefinedly.
int CircleSteps(float radius) { return std::clamp(Trunc(static_cast<double>(radius) * 2), 12, 4096); }

// The bytes are promoted to int, so b - a may be negative: from 200 to 100 at t = 0.25 gives 175.
// The clamp keeps the result within a byte before the cast.
uint8_t Mix(uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(std::clamp(RoundHalfEven(a + (b - a) * t), 0, 255)); }

TColor32 MixColor(TColor32 a, TColor32 b, double t) {
  return MakeColor(Mix(ColorR(a), ColorR(b), t), Mix(ColorG(a), ColorG(b), t), Mix(ColorB(a), ColorB(b), t),
                   Mix(ColorA(a), ColorA(b), t));
}

// The colour at (u, v) of the unit square shaded between its four corners.
TColor32 Bilinear(const TColor4& c, double u, double v) {
  // Mixes along the top edge and the bottom edge by u, then between the two by v. Corner 3 comes
  // before corner 2 so that both edges run left to right.
  return MixColor(MixColor(c[0], c[1], u), MixColor(c[3], c[2], u), v);
}

TColor32 WithAlpha(int alpha) {
  // Only the low eight bits count, with no clamping: 256 becomes 0 and -1 becomes 255. The white
  // below leaves the texels' own colours unchanged when they are multiplied.
  const uint32_t a = static_cast<uint32_t>(alpha) & 0xFF;
  return (a << 24) | 0x00FFFFFF;
}
}  // namespace

void TAsphyreCanvas::DrawImage(TAsphyreImage* image, float x, float y, int pattern, uint32_t fx) {
  DrawImageColor(image, x, y, pattern, 0xFFFFFFFF, fx);
}

void TAsphyreCanvas::DrawImageAlpha(TAsphyreImage* image, float x, float y, int pattern, int alpha,
                                    uint32_t fx) {
  DrawImageColor(image, x, y, pattern, WithAlpha(alpha), fx);
}

void TAsphyreCanvas::DrawImageColor(TAsphyreImage* image, float x, float y, int pattern, TColor32 color,
                                    uint32_t fx) {
  // The size is read through the pointer just below, so this test must come first; DrawImage and
  // DrawImageAlpha rely on it too.
  if (!image) return;
  TexMap(image, pattern, BoxCorners(x, y, static_cast<float>(image->VisibleWidth),
                                    static_cast<float>(image->VisibleHeight)),
         Color4(color), fx);
}

void TAsphyreCanvas::DrawImageScaled(TAsphyreImage* image, float x, float y, float scale, int pattern,
                                     uint32_t fx) {
  DrawImageScaledAlpha(image, x, y, scale, pattern, 255, fx);
}

void TAsphyreCanvas::DrawImageScaledAlpha(TAsphyreImage* image, float x, float y, float scale, int pattern,
                                          int alpha, uint32_t fx) {
  DrawImageEx(image, x, y, scale, scale, false, pattern, Color4(WithAlpha(alpha)), false, false, fx);
}

void TAsphyreCanvas::DrawImageEx(TAsphyreImage* image, float x, float y, float scaleX, float scaleY,
                                 bool fromCenter, int pattern, const TColor4& colors, bool mirror, bool flip,
                                 uint32_t fx) {
  if (!image) return;
  const float w0 = static_cast<float>(image->VisibleWidth), h0 = static_cast<float>(image->VisibleHeight);
  // The scaled size is rounded to whole pixels.
  const float w = static_cast<float>(RoundHalfEven(w0 * scaleX));
  const float h = static_cast<float>(RoundHalfEven(h0 * scaleY));
  float left = x, top = y;
  if (fromCenter) {
    // Shifts by half the change in size: a width of 100 at scale 0.5 starts 25 further right, at
    // scale 2 it starts 50 further left. Using the rounded w keeps the centre in place for the
    // size really drawn.
    left = x + (w0 - w) / 2.0f;
    top = y + (h0 - h) / 2.0f;
  }
  TexMap(image, pattern, BoxCorners(left, top, w, h), colors, fx, mirror, flip);
}

void TAsphyreCanvas::DrawImageRotated(TAsphyreImage* image, float cx, float cy, float angle, float scaleX,
                                      float scaleY, int pattern, const TColor4& colors, bool mirror, bool flip,
                                      uint32_t fx) {
  if (!image) return;
  // Half extents around the origin, so the turn below is about the centre. Unlike in DrawImageEx
  // the size is not rounded, and a negative scale swaps the sides.
  const double hw = image->VisibleWidth * static_cast<double>(scaleX) / 2.0;
  const double hh = image->VisibleHeight * static_cast<double>(scaleY) / 2.0;
  const double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
  const double px[4] = {-hw, hw, hw, -hw}, py[4] = {-hh, -hh, hh, hh};
  TPoint4 q;
  for (int i = 0; i < 4; ++i) {
    // With y pointing down, a quarter turn (c = 0, s = 1) takes the top-left corner (-hw, -hh) to
    // (hh, -hw), the upper right.
    q[i].x = static_cast<float>(cx + px[i] * c - py[i] * s);
    q[i].y = static_cast<float>(cy + py[i] * c + px[i] * s);
  }
  TexMap(image, pattern, q, colors, fx, mirror, flip);
}

void TAsphyreCanvas::DrawImageQuad(TAsphyreImage* image, const TPoint4& corners, int pattern,
                                   const TColor4& colors, bool mirror, bool flip, uint32_t fx) {
  if (!image) return;
  TexMap(image, pattern, corners, colors, fx, mirror, flip);
}

void TAsphyreCanvas::DrawImagePart(TAsphyreImage* image, float x, float y, const TRect& part, float scaleX,
                                   float scaleY, int pattern, TColor32 color, uint32_t fx) {
  if (!image) return;
  // The box is sized from the part, not from the image's visible size, and the last argument
  // limits the source to that part.
  TexMap(image, pattern, BoxCorners(x, y, part.Width() * scaleX, part.Height() * scaleY), Color4(color), fx,
         false, false, &part);
}

void TAsphyreCanvas::FillRect(float x, float y, float w, float h, const TColor4& colors, uint32_t fx) {
  FillQuad(BoxCorners(x, y, w, h), colors, fx);
}

void TAsphyreCanvas::FrameQuad(const TPoint4& q, const TColor4& c, uint32_t fx) {
  for (int i = 0; i < 4; ++i) {
    // Wraps from 3 back to 0, so the fourth line closes the outline.
    const int j = (i + 1) % 4;
    Line(q[i].x, q[i].y, q[j].x, q[j].y, c[i], c[j], fx);
  }
}

void TAsphyreCanvas::FrameRect(float x, float y, float w, float h, const TColor4& colors, uint32_t fx) {
  FrameQuad(BoxCorners(x, y, w, h), colors, fx);
}

void TAsphyreCanvas::Circle(float x, float y, float radius, TColor32 color, uint32_t fx) {
  // A radius of 3 gives 6, raised to 12 steps; 100 gives 200; from 2048 upwards it stays at 4096.
  const int steps = CircleSteps(radius);
  for (int i = 0; i < steps; ++i) {
    // The end of one segment uses the same formula as the start of the next, so neighbours meet
    // without a gap.
    const double a0 = 2 * M_PI * i / steps, a1 = 2 * M_PI * (i + 1) / steps;
    Line(static_cast<float>(x + radius * std::cos(a0)), static_cast<float>(y + radius * std::sin(a0)),
         static_cast<float>(x + radius * std::cos(a1)), static_cast<float>(y + radius * std::sin(a1)), color,
         color, fx);
  }
}

void TAsphyreCanvas::FillCircle(float x, float y, float radius, TColor32 inner, TColor32 outer, uint32_t fx) {
  const int steps = CircleSteps(radius);
  for (int i = 0; i < steps; ++i) {
    const double a0 = 2 * M_PI * i / steps, a1 = 2 * M_PI * (i + 1) / steps;
    // Every wedge has the inner colour at the centre and the outer one at both rim points, so the
    // shade changes only with the distance from the centre.
    FillTriangle(TPoint2{x, y},
                 TPoint2{static_cast<float>(x + radius * std::cos(a0)), static_cast<float>(y + radius * std::sin(a0))},
                 TPoint2{static_cast<float>(x + radius * std::cos(a1)), static_cast<float>(y + radius * std::sin(a1))},
                 inner, outer, outer, fx);
  }
}

void TAsphyreCanvas::FillCircleCorners(float x, float y, float radius, const TColor4& corners, uint32_t fx) {
  const int steps = CircleSteps(radius);
  // Gives a rim point and its colour together. Cosine and sine run from -1 to 1 and are moved to 0
  // to 1 as the place in the bounding square: angle 0 gives (1, 0.5), halfway between the two
  // right-hand corners.
  auto at = [&](double a) {
    const double c = std::cos(a), s = std::sin(a);
    return std::pair{TPoint2{static_cast<float>(x + radius * c), static_cast<float>(y + radius * s)},
                     Bilinear(corners, (c + 1) / 2, (s + 1) / 2)};
  };
  // An even mix of all four corners, the same for every wedge and so worked out once. The pure
  // corner colours lie outside the disc and do not appear: at 45 degrees u and v reach only about
  // 0.85.
  const TColor32 centre = Bilinear(corners, 0.5, 0.5);
  for (int i = 0; i < steps; ++i) {
    const auto [p0, c0] = at(2 * M_PI * i / steps);
    const auto [p1, c1] = at(2 * M_PI * (i + 1) / steps);
    FillTriangle(TPoint2{x, y}, p0, p1, centre, c0, c1, fx);
  }
}
