/*
 * Draws textured patterns, filled shapes, lines and points through an SDL renderer that the canvas
 * uses but does not own. TexMap locates a pattern in its sheet, gets the sheet's texture from
 * SheetTexture and hands SDL two triangles. Textures are made at first use and kept in the image's
 * Backend. A generation number ties them to the canvas that made them, because destroying a
 * renderer frees its textures and leaves the stored pointers stale.
 */
#include "platform/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

#include "platform/numbers.h"

namespace {
// Every renderer gets a generation; textures of a renderer that is gone were freed with it.
unsigned NextGeneration = 1;
// The generation of the newest canvas, or 0 once that canvas is gone. Numbering starts at 1, so 0
// matches no canvas.
unsigned LiveGeneration = 0;

struct SdlImageData : TAsphyreImage::BackendData {
  unsigned Generation = 0;
  std::vector<SDL_Texture*> Textures;
  std::vector<std::pair<int, int>> Sizes;
  bool Linear = false;
  ~SdlImageData() override {
    // Textures of another generation may already be freed with their renderer, so destroying them
    // here could free them twice.
    if (Generation != LiveGeneration) return;
    for (SDL_Texture* t : Textures)
      if (t) SDL_DestroyTexture(t);
  }
};

SDL_Color ToSdl(TColor32 c) { return SDL_Color{ColorR(c), ColorG(c), ColorB(c), ColorA(c)}; }

SDL_Vertex Vertex(const TPoint2& p, TColor32 c, float u = 0, float v = 0) {
  SDL_Vertex out;
  out.position = SDL_FPoint{p.x, p.y};
  out.color = ToSdl(c);
  out.tex_coord = SDL_FPoint{u, v};
  return out;
}

// Two triangles that share the diagonal from corner 0 to corner 2; the corners must therefore run
// around the quad.
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
}  // namespace

SDL_BlendMode BlendModeOf(uint32_t fx) {
  switch (fx) {
    case 0x504:
      return SDL_BLENDMODE_BLEND;
    case 1:
      return SDL_BLENDMODE_NONE;
    case 0x202:  // one, one
    case 0x205:  // source alpha, one
    case 0x502:
      return SDL_BLENDMODE_ADD;
    default: {
      static std::mutex lock;
      static std::set<uint32_t> reported;
      std::lock_guard<std::mutex> g(lock);
      // The insert succeeds only the first time a code is seen, so a code used in every frame is
      // reported once.
      if (reported.insert(fx).second) std::fprintf(stderr, "unknown blend code 0x%X drawn as alpha blending\n", fx);
      return SDL_BLENDMODE_BLEND;
    }
  }
}

TSdlCanvas::TSdlCanvas(SDL_Renderer* renderer) : R(renderer), Generation(NextGeneration++) {
  LiveGeneration = Generation;
  ResetClip();
}

TSdlCanvas::~TSdlCanvas() {
  // The renderer goes after the canvas; its textures go with it.
  if (LiveGeneration == Generation) LiveGeneration = 0;
}

void TSdlCanvas::ResetClip() { SetClipRect(TRect{0, 0, 800, 600}); }

void TSdlCanvas::SetClipRect(const TRect& r) {
  // Clip keeps the rectangle as given, even an inverted one. Left 10 and Right 4 give SDL a width
  // of 0, which leads to the clip-everything case below.
  Clip = r;
  SDL_Rect sr{r.Left, r.Top, std::max(0, r.Right - r.Left), std::max(0, r.Bottom - r.Top)};
  if (sr.w == 0 || sr.h == 0) {
    // SDL reads an empty rectangle as "no clipping"; a one-pixel rectangle far outside
    // clips everything away.
    sr = SDL_Rect{-10, -10, 1, 1};
  }
  SDL_RenderSetClipRect(R, &sr);
}

// Returns the sheet's texture, making or remaking it when needed, or null when it cannot be made.
// The cache is rebuilt when the image has none, when it belongs to another canvas or when the
// number of sheets has changed. The caller must pass a valid sheet index.
SDL_Texture* TSdlCanvas::SheetTexture(TAsphyreImage* image, int sheet) {
  auto* data = dynamic_cast<SdlImageData*>(image->Backend.get());
  if (!data || data->Generation != Generation || data->Textures.size() != image->Sheets.size()) {
    auto fresh = std::make_unique<SdlImageData>();
    if (data && data->Generation != Generation) data->Textures.clear();  // freed with the old renderer
    fresh->Generation = Generation;
    fresh->Textures.assign(image->Sheets.size(), nullptr);
    fresh->Sizes.assign(image->Sheets.size(), {0, 0});
    // Replacing Backend destroys the old cache. If it is of the live generation, its destructor
    // also destroys its textures.
    image->Backend = std::move(fresh);
    data = static_cast<SdlImageData*>(image->Backend.get());
  }
  const TImageSheet& s = image->Sheets[sheet];
  // A reference into the cache, so assigning tex below also updates the stored pointer.
  SDL_Texture*& tex = data->Textures[sheet];
  // Only a change of size is noticed: new pixels in a sheet of the same size do not cause another
  // upload.
  if (tex && data->Sizes[sheet] != std::make_pair(s.Width, s.Height)) {
    SDL_DestroyTexture(tex);
    tex = nullptr;
  }
  if (!tex) {
    // The conversion below reads Width * Height * 4 bytes, so a shorter buffer must stop here.
    if (s.Width <= 0 || s.Height <= 0 || s.Rgba.size() < static_cast<size_t>(s.Width) * s.Height * 4) return nullptr;
    // ARGB8888, the format of the logical target: SDL's software blitters have their fast
    // paths for it. The sheet's RGBA bytes are reordered once, here.
    tex = SDL_CreateTexture(R, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.Width, s.Height);
    if (!tex) return nullptr;
    std::vector<uint8_t> argb(static_cast<size_t>(s.Width) * s.Height * 4);
    SDL_ConvertPixels(s.Width, s.Height, SDL_PIXELFORMAT_RGBA32, s.Rgba.data(), s.Width * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), s.Width * 4);
    SDL_UpdateTexture(tex, nullptr, argb.data(), s.Width * 4);
    data->Sizes[sheet] = {s.Width, s.Height};
  }
  // Set on every call, so a change of Antialias also reaches textures made earlier.
  SDL_SetTextureScaleMode(tex, Antialias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return tex;
}

// Maps a pattern, or the part of it given by src, onto four corners. By their texture coordinates
// the corners run top-left, top-right, bottom-right, bottom-left. A missing image, pattern or
// texture draws nothing.
void TSdlCanvas::TexMap(TAsphyreImage* image, int pattern, const TPoint4& corners, const TColor4& colors,
                        uint32_t fx, bool mirror, bool flip, const TRect* src) {
  if (!image) return;
  int sheet = 0, cx = 0, cy = 0;
  if (!image->PatternSource(pattern, sheet, cx, cy)) return;
  SDL_Texture* tex = SheetTexture(image, sheet);
  if (!tex) return;
  const TImageSheet& s = image->Sheets[sheet];
  float x0 = static_cast<float>(cx), y0 = static_cast<float>(cy);
  float x1 = x0 + image->PatternWidth, y1 = y0 + image->PatternHeight;
  // src is relative to the pattern's cell, not to the sheet, and is not clamped to the cell.
  if (src) {
    x0 = static_cast<float>(cx + src->Left);
    y0 = static_cast<float>(cy + src->Top);
    x1 = static_cast<float>(cx + src->Right);
    y1 = static_cast<float>(cy + src->Bottom);
  }
  // SDL wants fractions of the texture: a 32-wide pattern at cx = 64 in a 256-wide sheet gives u0
  // = 0.25 and u1 = 0.375.
  float u0 = x0 / s.Width, u1 = x1 / s.Width, v0 = y0 / s.Height, v1 = y1 / s.Height;
  // Swapping the coordinates turns the picture around while the corners stay where they are.
  if (mirror) std::swap(u0, u1);
  if (flip) std::swap(v0, v1);
  const SDL_Vertex v[4] = {Vertex(corners[0], colors[0], u0, v0), Vertex(corners[1], colors[1], u1, v0),
                           Vertex(corners[2], colors[2], u1, v1), Vertex(corners[3], colors[3], u0, v1)};
  // For textured geometry SDL takes the blend mode from the texture; the untextured shapes below
  // set the renderer's draw mode instead.
  SDL_SetTextureBlendMode(tex, BlendModeOf(fx));
  SDL_RenderGeometry(R, tex, v, 4, kQuadIndices, 6);
}

void TSdlCanvas::FillQuad(const TPoint4& corners, const TColor4& colors, uint32_t fx) {
  // SDL 2.26's software renderer turns a one-colour upright quad of RenderGeometry into a
  // rectangle fill with the previous draw's blend mode; fill such quads as rectangles here.
  const bool oneColour = colors[0] == colors[1] && colors[0] == colors[2] && colors[0] == colors[3];
  // Exact comparison is enough: a quad that is even slightly tilted goes to the triangle path.
  const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
                       corners[1].x == corners[2].x;
  if (oneColour && upright) {
    // Corners may come in mirrored order, so the smaller and larger are sorted out; otherwise the
    // width or height could be negative and the fill skipped.
    const float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
    const float y0 = std::min(corners[0].y, corners[3].y), y1 = std::max(corners[0].y, corners[3].y);
    const SDL_Color c = ToSdl(colors[0]);
    SDL_SetRenderDrawBlendMode(R, BlendModeOf(fx));
    SDL_SetRenderDrawColor(R, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
    if (rect.w > 0 && rect.h > 0) SDL_RenderFillRectF(R, &rect);
    return;
  }
  const SDL_Vertex v[4] = {Vertex(corners[0], colors[0]), Vertex(corners[1], colors[1]),
                           Vertex(corners[2], colors[2]), Vertex(corners[3], colors[3])};
  SDL_SetRenderDrawBlendMode(R, BlendModeOf(fx));
  SDL_RenderGeometry(R, nullptr, v, 4, kQuadIndices, 6);
}

void TSdlCanvas::FillTriangle(const TPoint2& a, const TPoint2& b, const TPoint2& c, TColor32 ca, TColor32 cb,
                              TColor32 cc, uint32_t fx) {
  const SDL_Vertex v[3] = {Vertex(a, ca), Vertex(b, cb), Vertex(c, cc)};
  SDL_SetRenderDrawBlendMode(R, BlendModeOf(fx));
  // With no index list, SDL takes the three vertices in order as one triangle.
  SDL_RenderGeometry(R, nullptr, v, 3, nullptr, 0);
}

void TSdlCanvas::Line(float x1, float y1, float x2, float y2, TColor32 c1, TColor32 c2, uint32_t fx) {
  SDL_SetRenderDrawBlendMode(R, BlendModeOf(fx));
  if (c1 == c2) {
    const SDL_Color c = ToSdl(c1);
    SDL_SetRenderDrawColor(R, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(R, x1, y1, x2, y2);
    return;
  }
  // A colour gradient: one point per pixel step, each with its own colour.
  const float len = std::max(std::fabs(x2 - x1), std::fabs(y2 - y1));
  // The longer axis sets the count, so the points leave no gaps: (0,0) to (10,4) takes 10 steps
  // and 11 points, with y rising 0.4 each time. At least one step avoids dividing by zero, and the
  // cap of 4096 bounds the work for very long lines.
  const int steps = std::min(4096, std::max(1, static_cast<int>(Trunc(std::ceil(len)))));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    // Mixes in float, since b - a can be negative: from 200 to 100 at t = 0.25 gives 175.
    auto mix = [t](uint8_t a, uint8_t b) {
      return static_cast<uint8_t>(RoundHalfEven(a + (static_cast<float>(b) - a) * t));
    };
    SDL_SetRenderDrawColor(R, mix(ColorR(c1), ColorR(c2)), mix(ColorG(c1), ColorG(c2)), mix(ColorB(c1), ColorB(c2)),
                           mix(ColorA(c1), ColorA(c2)));
    SDL_RenderDrawPointF(R, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  }
}

void TSdlCanvas::PutPixel(float x, float y, TColor32 color, uint32_t fx) {
  // Blend mode and colour are renderer state left over from the previous draw, so both are set
  // again even for one point.
  SDL_SetRenderDrawBlendMode(R, BlendModeOf(fx));
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(R, c.r, c.g, c.b, c.a);
  SDL_RenderDrawPointF(R, x, y);
}
