#include "platform/backends/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <vector>

#include "platform/log.h"
#include "platform/numbers.h"

namespace {
// Every renderer gets a generation; textures of a renderer that is gone were freed with it.
unsigned NextGeneration = 1;
unsigned LiveGeneration = 0;

// A part of a sheet scaled to a size, as SDL's software renderer scales it.
struct TScaledPart {
  SDL_Texture* Sheet;
  SDL_Rect Src;
  int W, H;
  SDL_ScaleMode Mode;
  SDL_Texture* Tex;
};

struct SdlImageData : TAsphyreImage::BackendData {
  unsigned Generation = 0;
  std::vector<SDL_Texture*> Textures;
  std::vector<std::pair<int, int>> Sizes;
  std::vector<TScaledPart> Scaled;  // the newest last
  bool Linear = false;
  void DropScaled(SDL_Texture* sheet) {
    for (auto it = Scaled.begin(); it != Scaled.end();) {
      if (it->Sheet != sheet) {
        ++it;
        continue;
      }
      if (Generation == LiveGeneration) SDL_DestroyTexture(it->Tex);
      it = Scaled.erase(it);
    }
  }
  ~SdlImageData() override {
    if (Generation != LiveGeneration) return;
    for (const TScaledPart& s : Scaled) SDL_DestroyTexture(s.Tex);
    for (SDL_Texture* t : Textures)
      if (t) SDL_DestroyTexture(t);
  }
};

constexpr size_t kScaledPartsKept = 4;  // per image

SDL_Color ToSdl(TColor32 c) { return SDL_Color{ColorR(c), ColorG(c), ColorB(c), ColorA(c)}; }

SDL_Vertex Vertex(const TPoint2& p, TColor32 c, float u = 0, float v = 0) {
  SDL_Vertex out;
  out.position = SDL_FPoint{p.x, p.y};
  out.color = ToSdl(c);
  out.tex_coord = SDL_FPoint{u, v};
  return out;
}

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
      if (reported.insert(fx).second) LogFormat("unknown blend code 0x%X drawn as alpha blending", fx);
      return SDL_BLENDMODE_BLEND;
    }
  }
}

TSdlCanvas::TSdlCanvas(SDL_Renderer* renderer) : R(renderer), Generation(NextGeneration++) {
  LiveGeneration = Generation;
  SDL_RendererInfo info;
  Software = SDL_GetRendererInfo(R, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  ResetClip();
}

TSdlCanvas::~TSdlCanvas() {
  // The renderer goes after the canvas; its textures go with it.
  if (LiveGeneration == Generation) LiveGeneration = 0;
}

void TSdlCanvas::ResetClip() { SetClipRect(TRect{0, 0, 800, 600}); }

void TSdlCanvas::SetClipRect(const TRect& r) {
  Clip = r;
  SDL_Rect sr{r.Left, r.Top, std::max(0, r.Right - r.Left), std::max(0, r.Bottom - r.Top)};
  if (sr.w == 0 || sr.h == 0) {
    // SDL reads an empty rectangle as "no clipping"; a one-pixel rectangle far outside
    // clips everything away.
    sr = SDL_Rect{-10, -10, 1, 1};
  }
  SDL_RenderSetClipRect(R, &sr);
}

SDL_Texture* TSdlCanvas::SheetTexture(TAsphyreImage* image, int sheet) {
  auto* data = dynamic_cast<SdlImageData*>(image->Backend.get());
  if (!data || data->Generation != Generation || data->Textures.size() != image->Sheets.size()) {
    auto fresh = std::make_unique<SdlImageData>();
    if (data && data->Generation != Generation) data->Textures.clear();  // freed with the old renderer
    fresh->Generation = Generation;
    fresh->Textures.assign(image->Sheets.size(), nullptr);
    fresh->Sizes.assign(image->Sheets.size(), {0, 0});
    image->Backend = std::move(fresh);
    data = static_cast<SdlImageData*>(image->Backend.get());
  }
  const TImageSheet& s = image->Sheets[sheet];
  SDL_Texture*& tex = data->Textures[sheet];
  if (tex && data->Sizes[sheet] != std::make_pair(s.Width, s.Height)) {
    data->DropScaled(tex);
    SDL_DestroyTexture(tex);
    tex = nullptr;
  }
  if (!tex) {
    if (s.Width <= 0 || s.Height <= 0 || s.Rgba.size() < static_cast<size_t>(s.Width) * s.Height * 4) return nullptr;
    // ARGB8888, the format of the logical target: SDL's software blitters have their fast
    // paths for it. Sheets from the archives are in that order already; others are reordered
    // once, here.
    tex = SDL_CreateTexture(R, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.Width, s.Height);
    if (!tex) return nullptr;
    if (s.Bgra) {
      SDL_UpdateTexture(tex, nullptr, s.Rgba.data(), s.Width * 4);
    } else {
      std::vector<uint8_t> argb(static_cast<size_t>(s.Width) * s.Height * 4);
      SDL_ConvertPixels(s.Width, s.Height, SDL_PIXELFORMAT_RGBA32, s.Rgba.data(), s.Width * 4,
                        SDL_PIXELFORMAT_ARGB8888, argb.data(), s.Width * 4);
      SDL_UpdateTexture(tex, nullptr, argb.data(), s.Width * 4);
    }
    data->Sizes[sheet] = {s.Width, s.Height};
  }
  SDL_SetTextureScaleMode(tex, Antialias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return tex;
}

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
  if (src) {
    x0 = static_cast<float>(cx + src->Left);
    y0 = static_cast<float>(cy + src->Top);
    x1 = static_cast<float>(cx + src->Right);
    y1 = static_cast<float>(cy + src->Bottom);
  }
  float u0 = x0 / s.Width, u1 = x1 / s.Width, v0 = y0 / s.Height, v1 = y1 / s.Height;
  if (mirror) std::swap(u0, u1);
  if (flip) std::swap(v0, v1);
  if (DrawScaledPart(image, tex, corners, colors, fx, u0, v0, u1, v1)) return;
  const SDL_Vertex v[4] = {Vertex(corners[0], colors[0], u0, v0), Vertex(corners[1], colors[1], u1, v0),
                           Vertex(corners[2], colors[2], u1, v1), Vertex(corners[3], colors[3], u0, v1)};
  SDL_SetTextureBlendMode(tex, BlendModeOf(fx));
  SDL_RenderGeometry(R, tex, v, 4, kQuadIndices, 6);
}

// SDL's software renderer draws a one-colour upright quad as a rectangle copy; when the copy
// is scaled and reaches past the target, it scales the part into a fresh surface of the
// quad's size and blits that, every time. The parallax layers do so on every frame. Here the
// scaled part is kept in a texture of that size and drawn unscaled at the same place: SDL
// then blits the same pixels the same way. Answers false where the quad is not such a case.
bool TSdlCanvas::DrawScaledPart(TAsphyreImage* image, SDL_Texture* tex, const TPoint4& c, const TColor4& colors,
                                uint32_t fx, float u0, float v0, float u1, float v1) {
  if (!Software) return false;
  if (colors[0] != colors[1] || colors[0] != colors[2] || colors[0] != colors[3]) return false;
  if (c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[3].x || c[1].x != c[2].x) return false;
  if (!(c[1].x > c[0].x && c[3].y > c[0].y) || !(u1 > u0 && v1 > v0)) return false;
  int texW = 0, texH = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) return false;
  // The rectangles as SDL works them out from the vertices.
  SDL_Rect src;
  src.x = static_cast<int>(u0 * static_cast<float>(texW));
  src.y = static_cast<int>(v0 * static_cast<float>(texH));
  src.w = static_cast<int>(u1 * static_cast<float>(texW) - static_cast<float>(src.x));
  src.h = static_cast<int>(v1 * static_cast<float>(texH) - static_cast<float>(src.y));
  const float fw = c[2].x - c[0].x, fh = c[2].y - c[0].y;
  if (!(fw < 65536.0f && fh < 65536.0f) || c[0].x <= -65536.0f || c[0].y <= -65536.0f || c[0].x >= 65536.0f ||
      c[0].y >= 65536.0f)
    return false;
  const int dx = static_cast<int>(c[0].x), dy = static_cast<int>(c[0].y);
  const int dw = static_cast<int>(fw), dh = static_cast<int>(fh);
  if (src.w <= 0 || src.h <= 0 || dw <= 0 || dh <= 0) return false;
  if (src.x < 0 || src.y < 0 || src.x + src.w > texW || src.y + src.h > texH) return false;
  if (src.w == dw && src.h == dh) return false;  // unscaled: blitted directly
  SDL_Texture* target = SDL_GetRenderTarget(R);
  int targetW = 0, targetH = 0;
  if (target ? SDL_QueryTexture(target, nullptr, nullptr, &targetW, &targetH) != 0
             : SDL_GetRendererOutputSize(R, &targetW, &targetH) != 0)
    return false;
  if (dx >= 0 && dy >= 0 && dx + dw <= targetW && dy + dh <= targetH) return false;  // scaled in place

  auto* data = static_cast<SdlImageData*>(image->Backend.get());
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(tex, &mode);
  TScaledPart* part = nullptr;
  for (TScaledPart& p : data->Scaled)
    if (p.Sheet == tex && p.Mode == mode && p.W == dw && p.H == dh && SDL_RectEquals(&p.Src, &src)) part = &p;
  if (!part) {
    // Scaled as SDL scales into its own surface (no blending, no tint), then kept in a static
    // texture like a sheet's.
    SDL_Texture* canvas = SDL_CreateTexture(R, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, dw, dh);
    SDL_Texture* scaled = SDL_CreateTexture(R, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, dw, dh);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const SDL_Rect whole{0, 0, dw, dh};
    std::vector<uint8_t> pixels(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4);
    const bool ok = canvas && scaled && SDL_SetRenderTarget(R, canvas) == 0 &&
                    SDL_RenderCopy(R, tex, &src, &whole) == 0 &&
                    SDL_RenderReadPixels(R, &whole, SDL_PIXELFORMAT_ARGB8888, pixels.data(), dw * 4) == 0 &&
                    SDL_UpdateTexture(scaled, nullptr, pixels.data(), dw * 4) == 0;
    SDL_SetRenderTarget(R, target);
    SetClipRect(Clip);
    if (canvas) SDL_DestroyTexture(canvas);
    if (!ok) {
      if (scaled) SDL_DestroyTexture(scaled);
      SDL_SetTextureBlendMode(tex, BlendModeOf(fx));
      return false;
    }
    if (data->Scaled.size() >= kScaledPartsKept) {
      SDL_DestroyTexture(data->Scaled.front().Tex);
      data->Scaled.erase(data->Scaled.begin());
    }
    data->Scaled.push_back(TScaledPart{tex, src, dw, dh, mode, scaled});
    part = &data->Scaled.back();
  }
  SDL_SetTextureBlendMode(part->Tex, BlendModeOf(fx));
  const SDL_Vertex v[4] = {Vertex(c[0], colors[0], 0, 0), Vertex(c[1], colors[1], 1, 0), Vertex(c[2], colors[2], 1, 1),
                           Vertex(c[3], colors[3], 0, 1)};
  SDL_RenderGeometry(R, part->Tex, v, 4, kQuadIndices, 6);
  // The sheet is left as SDL's own copy leaves it: tinted with the quad's colour.
  const SDL_Color tint = ToSdl(colors[0]);
  SDL_SetTextureBlendMode(tex, BlendModeOf(fx));
  SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex, tint.a);
  return true;
}

void TSdlCanvas::FillQuad(const TPoint4& corners, const TColor4& colors, uint32_t fx) {
  // SDL 2.26's software renderer turns a one-colour upright quad of RenderGeometry into a
  // rectangle fill with the previous draw's blend mode; fill such quads as rectangles here.
  const bool oneColour = colors[0] == colors[1] && colors[0] == colors[2] && colors[0] == colors[3];
  const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
                       corners[1].x == corners[2].x;
  if (oneColour && upright) {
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
  const int steps = std::min(4096, std::max(1, static_cast<int>(Trunc(std::ceil(len)))));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    auto mix = [t](uint8_t a, uint8_t b) {
      return static_cast<uint8_t>(RoundHalfEven(a + (static_cast<float>(b) - a) * t));
    };
    SDL_SetRenderDrawColor(R, mix(ColorR(c1), ColorR(c2)), mix(ColorG(c1), ColorG(c2)), mix(ColorB(c1), ColorB(c2)),
                           mix(ColorA(c1), ColorA(c2)));
    SDL_RenderDrawPointF(R, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  }
}

void TSdlCanvas::PutPixel(float x, float y, TColor32 color, uint32_t fx) {
  SDL_SetRenderDrawBlendMode(R, BlendModeOf(fx));
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(R, c.r, c.g, c.b, c.a);
  SDL_RenderDrawPointF(R, x, y);
}
