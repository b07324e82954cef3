/*
 * Keeps sprites ordered by depth, runs the move, draw and collision passes over that order, and
 * deletes the ones marked dead. A sprite registers itself on construction; Kill only queues it,
 * and FreeDead later deletes it, its destructor taking it out of both lists. Depth and insertion
 * number together are the key by which a sprite is found again, so the two may change only while
 * it is out of the list. Passes go by index through a cursor that is reset on every insertion or
 * removal, which lets handlers add or re-depth sprites in the middle of a pass.
 */
#include "engine/sprite_engine.h"

#include <algorithm>
#include <iterator>

#include "platform/numbers.h"

// ---------------------------------------------------------------------------------------------
// TSpriteEngine

TSpriteEngine::~TSpriteEngine() {
  // Each sprite's destructor takes itself out of both lists.
  while (FCount > 0) delete SpriteAt(FCount - 1);
  FDeadList.clear();
}

// The null check covers a list that became shorter during the pass, since n still holds the
// starting count.
void TSpriteEngine::Move(float dt) {
  const int n = Count();
  for (int i = 0; i < n; ++i)
    if (TSprite* s = SpriteAt(i)) s->DoMove(dt);
}

// Ascending depth means a larger Z is drawn later. Among equal depths the newest sprite is drawn
// first and the oldest last.
void TSpriteEngine::Draw() {
  const int n = Count();
  for (int i = 0; i < n; ++i)
    if (TSprite* s = SpriteAt(i)) s->DoDraw();
}

void TSpriteEngine::Collision() {
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    // Count() is read afresh here, and both sprites are fetched again for each pair, because a
    // collision handler may have changed the list since the previous one.
    for (int j = i + 1; j < Count(); ++j) {
      TSprite* a = SpriteAt(i);
      TSprite* b = SpriteAt(j);
      if (a && b && a->CanCollide && b->CanCollide) a->Collide(b);
    }
  }
}

// The loop ends only because the destructor removes the sprite from FDeadList; nothing is popped
// here.
void TSpriteEngine::FreeDead() {
  // A destructor may kill further sprites; they are freed in the same call.
  while (!FDeadList.empty()) delete FDeadList.back();
}

// Must follow every change to FLayers: a cursor left from before could name a layer that is gone
// or start at the wrong index. Layer 0 starting at index 0 is right for any list.
void TSpriteEngine::Changed() {
  FCursorLayer = 0;
  FCursorStart = 0;
  FFlatValid = false;
}

void TSpriteEngine::AddSorted(TSprite* sprite) {
  const int32_t z = sprite->Z();
  auto layer = std::lower_bound(FLayers.begin(), FLayers.end(), z,
                                [](const TLayer& l, int32_t v) { return l.Z < v; });
  if (layer == FLayers.end() || layer->Z != z) layer = FLayers.insert(layer, TLayer{z, {}});
  // A fresh number on every insertion keeps the layer sorted by Seq, which the binary search in
  // Remove needs. If A and then B join depth 5, the layer holds A, B and the list reads B, A.
  sprite->FSeq = FNextSeq++;
  layer->Sprites.push_back(TEntry{sprite->FSeq, sprite});
  ++FCount;
  Changed();
}

void TSpriteEngine::Remove(TSprite* sprite) {
  auto erase = [this](std::vector<TLayer>::iterator layer, std::deque<TEntry>::iterator at) {
    layer->Sprites.erase(at);
    // An emptied layer goes at once, so FLayers holds only depths in use.
    if (layer->Sprites.empty()) FLayers.erase(layer);
    --FCount;
    Changed();
  };
  // The sprite must still carry the depth and FSeq it was inserted with; they lead first to the
  // layer, then to the entry.
  const int32_t z = sprite->Z();
  auto layer = std::lower_bound(FLayers.begin(), FLayers.end(), z,
                                [](const TLayer& l, int32_t v) { return l.Z < v; });
  if (layer != FLayers.end() && layer->Z == z) {
    auto& list = layer->Sprites;
    auto at = std::lower_bound(list.begin(), list.end(), sprite->FSeq,
                               [](const TEntry& e, uint64_t seq) { return e.Seq < seq; });
    if (at != list.end() && at->Sprite == sprite) return erase(layer, at);
  }
  // Not where its depth says: should never happen, but a full scan keeps the list sound.
  for (auto l = FLayers.begin(); l != FLayers.end(); ++l)
    for (auto e = l->Sprites.begin(); e != l->Sprites.end(); ++e)
      if (e->Sprite == sprite) return erase(l, e);
}

// Moves the cursor from its last place instead of starting over, so neighbouring indexes cost a
// step at most. With layers of 2 and 3 sprites, index 3 passes the first layer, the start becomes
// 2, and the offset 1 reads list[3 - 1 - 1], the middle entry, as layers are stored oldest first.
// The range check on top guarantees that both loops stop inside FLayers.
TSprite* TSpriteEngine::SpriteAt(int index) const {
  if (index < 0 || index >= FCount) return nullptr;
  if (FCursorLayer >= FLayers.size()) {
    FCursorLayer = 0;
    FCursorStart = 0;
  }
  while (index < FCursorStart) {
    --FCursorLayer;
    FCursorStart -= static_cast<int>(FLayers[FCursorLayer].Sprites.size());
  }
  while (index - FCursorStart >= static_cast<int>(FLayers[FCursorLayer].Sprites.size())) {
    FCursorStart += static_cast<int>(FLayers[FCursorLayer].Sprites.size());
    ++FCursorLayer;
  }
  const auto& list = FLayers[FCursorLayer].Sprites;
  return list[list.size() - 1 - static_cast<size_t>(index - FCursorStart)].Sprite;
}

// The reference is to the cached vector itself: after a change it still shows the old pointers
// until the next call refills it.
const std::vector<TSprite*>& TSpriteEngine::Sprites() const {
  if (!FFlatValid) {
    FFlat.clear();
    FFlat.reserve(static_cast<size_t>(FCount));
    for (const TLayer& l : FLayers)
      for (auto e = l.Sprites.rbegin(); e != l.Sprites.rend(); ++e) FFlat.push_back(e->Sprite);
    FFlatValid = true;
  }
  return FFlat;
}

// ---------------------------------------------------------------------------------------------
// TSprite

TSprite::TSprite(TSpriteEngine* engine) : FEngine(engine) {
  // Thrown before joining, so a failed construction leaves no entry behind.
  if (!engine) throw std::invalid_argument("TSprite needs an engine");
  // FZ is already 0 here, so a new sprite always enters at depth 0 and moves when SetZ is called.
  engine->AddSorted(this);
}

TSprite::~TSprite() {
  FEngine->Remove(this);
  if (!FDead) return;
  // FreeDead frees from the back, so look there first.
  auto& dead = FEngine->FDeadList;
  auto it = std::find(dead.rbegin(), dead.rend(), this);
  // The base of a reverse iterator lies one past its element, hence the extra step: with A, B, C
  // and it at C, it.base() is the end and next(it).base() is C.
  if (it != dead.rend()) dead.erase(std::next(it).base());
}

// Only the low eight bits of each channel count: 256 gives 0 and -1 gives 255.
TColor32 TSprite::TintColor() const {
  return MakeColor(static_cast<uint8_t>(Red & 0xFF), static_cast<uint8_t>(Green & 0xFF),
                   static_cast<uint8_t>(Blue & 0xFF), static_cast<uint8_t>(Alpha & 0xFF));
}

void TSprite::SetName(const std::string& name) { Name = name; }
void TSprite::SetRed(int32_t v) { Red = v; }
void TSprite::SetGreen(int32_t v) { Green = v; }
void TSprite::SetBlue(int32_t v) { Blue = v; }
void TSprite::SetAlpha(int32_t v) { Alpha = v; }

void TSprite::SetImageName(const std::string& name) {
  FImageName = name;
  LookUp(name);
}

void TSprite::SetPatternIndex(int32_t v) { PatternIndex = v; }

// Negative values are kept, and DoDraw draws nothing for them.
void TSprite::SetDrawMode(int32_t mode) { DrawMode = mode > 5 ? 0 : mode; }

void TSprite::SetX(float v) { X = v; }
void TSprite::SetY(float v) { Y = v; }

// Re-insertion gives a new FSeq, so the sprite becomes the first among those already at the new
// depth.
void TSprite::SetZ(int32_t z) {
  if (z == FZ) return;
  FEngine->Remove(this);  // found by its old depth
  FZ = z;
  FEngine->AddSorted(this);
}

void TSprite::SetVisible(uint8_t v) { Visible = v; }

void TSprite::Assign(const TSprite& s) {
  if (&s == this) return;
  Name = s.Name;
  X = s.X;
  Y = s.Y;
  DrawQuad = s.DrawQuad;
  OffsetX = s.OffsetX;
  OffsetY = s.OffsetY;
  Visible = s.Visible;
  DrawFx = s.DrawFx;
  MirrorX = s.MirrorX;
  FlipY = s.FlipY;
  ScaleFromCenter = s.ScaleFromCenter;
  VertexColors = s.VertexColors;
  Red = s.Red;
  Green = s.Green;
  Blue = s.Blue;
  Alpha = s.Alpha;
  CanCollide = s.CanCollide;
  Collided = s.Collided;
  Angle = s.Angle;
  FImageName = s.FImageName;
  // The image belongs to the source's list; another engine's list is searched again.
  if (s.FEngine->Images == FEngine->Images) {
    // Pointer and index go together, since Image() accepts the pointer only if the list holds it
    // at that index.
    FImage = s.FImage;
    FImageIndex = s.FImageIndex;
  } else {
    LookUp(FImageName);
  }
  PatternIndex = s.PatternIndex;
  FrameNumber = s.FrameNumber;
  ScaleX = s.ScaleX;
  ScaleY = s.ScaleY;
  ShiftX = s.ShiftX;
  ShiftY = s.ShiftY;
  Moving = s.Moving;
  DrawMode = s.DrawMode;
  CullRect = s.CullRect;
  CollideCenterX = s.CollideCenterX;
  CollideCenterY = s.CollideCenterY;
  CollideRadius = s.CollideRadius;
  CollideRect = s.CollideRect;
  CollideQuad = s.CollideQuad;
  CollideMode = s.CollideMode;
  ImageMode = s.ImageMode;
  SetZ(s.FZ);
  if (s.FDead) Kill();
}

// Own CollideMode picks the shape, and the matching fields of the other sprite are read whatever
// its own mode is. An unknown mode never hits.
bool TSprite::HitTest(const TSprite* o) const {
  switch (CollideMode) {
    case 0: {
      // Touching circles do not hit.
      const double dx = static_cast<double>(CollideCenterX) - o->CollideCenterX;
      const double dy = static_cast<double>(CollideCenterY) - o->CollideCenterY;
      const double r = static_cast<double>(CollideRadius) + o->CollideRadius;
      // Comparing squares saves the root. Radii 3 and 2 with centres 5 apart give 25 > 25, no hit.
      return r * r > dx * dx + dy * dy;
    }
    case 1: {
      // Shared edges do not hit.
      const TRect& a = CollideRect;
      const TRect& b = o->CollideRect;
      return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    }
    case 2: {
      // A corner of the other quad inside own quad or on its edge.
      for (int c = 0; c < 4; ++c) {
        const TPoint2 p = o->CollideQuad.Corner(c);
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k) {
          // The edge after edge k serves as its inward direction, and a negative dot product puts
          // p outside. For a 10 x 10 box at (0, 0) and p = (4, 12), the top gives 120 and the
          // right side 60, but the bottom gives -20, so p is out. Corner wraps, so k + 2 may reach
          // 5.
          const TPoint2 a = CollideQuad.Corner(k), b = CollideQuad.Corner(k + 1), d = CollideQuad.Corner(k + 2);
          const float ex = d.x - b.x, ey = d.y - b.y;
          const float dot = ex * (p.x - a.x) + ey * (p.y - a.y);
          inside = dot >= 0.0f;
        }
        if (inside) return true;
      }
      return false;
    }
    default:
      return false;
  }
}

bool TSprite::TestCollision(TSprite* other) {
  // Cleared before the checks, so a refused test also reads as no hit. Dead sprites are refused
  // because they stay in the list until FreeDead.
  Collided = 0;
  if (!other || !CanCollide || !other->CanCollide || FDead || other->FDead) return false;
  Collided = HitTest(other) ? 1 : 0;
  return Collided != 0;
}

void TSprite::Collide(TSprite* other) {
  if (!TestCollision(other)) return;
  // Kill only queues, so the second call still has both sprites even when the first handler kills
  // one.
  OnCollision(other);
  other->OnCollision(this);
}

// Collided ends up holding the result of the last pair tested, not whether any pair hit. If a
// handler kills this sprite, TestCollision refuses the remaining pairs.
void TSprite::CollideAll() {
  for (int i = FEngine->Count() - 1; i >= 0; --i) {
    TSprite* s = FEngine->SpriteAt(i);
    if (s && s != this) Collide(s);
  }
}

void TSprite::Kill() {
  // A second entry would outlive the sprite, as the destructor erases just one, and FreeDead would
  // delete it twice.
  if (FDead) return;
  FDead = 1;
  FEngine->FDeadList.push_back(this);
}

void TSprite::OnCollision(TSprite*) {}
void TSprite::DoMove(float) {}

TAsphyreImage* TSprite::FindImage(const std::string& name, int& index) const {
  index = FEngine->Images ? FEngine->Images->IndexOf(name) : -1;
  return index < 0 ? nullptr : FEngine->Images->Item(index);
}

void TSprite::LookUp(const std::string& name) { FImage = FindImage(name, FImageIndex); }

TAsphyreImage* TSprite::Image() const {
  // Images added after start-up are removed when a level is cleared; a kept pointer to one
  // of them must not be used.
  if (!FImage || !FEngine->Images || FEngine->Images->Item(FImageIndex) != FImage) return nullptr;
  return FImage;
}

void TSprite::DoDraw() {
  if (!Visible || FImageName.empty()) return;
  std::string name;
  // With mode 0, "walk" and frame 3 ask for "walk3". That differs from FImageName, so the lookup
  // runs on every draw and FImage then holds the frame's picture.
  if (ImageMode == 1)
    name = FImageName;
  else if (ImageMode == 0)
    name = FImageName + std::to_string(FrameNumber);
  // Looked up again while missing, so an image that arrives late is drawn on the next frame.
  if (name != FImageName || !Image()) LookUp(name);
  TAsphyreImage* img = FImage;
  TSpriteEngine* e = FEngine;
  if (!img || !e->Canvas) return;

  // Sums and products in double, unrounded, as they are only compared and truncated.
  const double w = img->PatternWidth, h = img->PatternHeight;
  const double zx = DrawMode == 5 ? e->ZoomX : 1.0, zy = DrawMode == 5 ? e->ZoomY : 1.0;
  const double x = X, y = Y, wx = e->WorldX, wy = e->WorldY;
  // The test uses X, Y and the unscaled pattern size; offsets, shifts and DrawQuad play no part.
  // With WorldX 100, the default cull rectangle and a width of 32, x must lie between 18 and 950,
  // both excluded.
  const bool shown = (x + w) * zx > wx + CullRect.Left && x * zx < wx + CullRect.Right &&
                     (y + h) * zy > wy + CullRect.Top && y * zy < wy + CullRect.Bottom;
  if (!shown) return;

  int px, py;
  if (DrawMode == 5) {
    // Zoom applies before the world position is subtracted: 100 at zoom 2 with WorldX 50 lands on
    // 150.
    px = Trunc((x + OffsetX + ShiftX) * e->ZoomX - wx);
    py = Trunc((y + OffsetY + ShiftY) * e->ZoomY - wy);
  } else {
    px = Trunc(x + OffsetX + ShiftX - wx);
    py = Trunc(y + OffsetY + ShiftY - wy);
  }
  const float fx = static_cast<float>(px), fy = static_cast<float>(py);
  const uint32_t fxCode = static_cast<uint32_t>(DrawFx);
  const TColor4 tint = Color4(TintColor());
  const TColor4 corners{VertexColors[0], VertexColors[1], VertexColors[2], VertexColors[3]};
  TAsphyreCanvas* c = e->Canvas;

  switch (DrawMode) {
    case 0:
      c->DrawImageEx(img, fx, fy, ScaleX, ScaleY, ScaleFromCenter != 0, PatternIndex, tint, MirrorX != 0,
                     FlipY != 0, fxCode);
      break;
    case 1:
      c->DrawImageRotated(img, fx, fy, Angle, ScaleX, ScaleY, PatternIndex, tint, MirrorX != 0, FlipY != 0,
                          fxCode);
      break;
    case 2:
      c->DrawImageEx(img, fx, fy, ScaleX, ScaleY, ScaleFromCenter != 0, PatternIndex, corners, MirrorX != 0,
                     FlipY != 0, fxCode);
      break;
    case 3:
    case 4: {
      // A copy, so DrawQuad keeps its world coordinates. X and Y do not move these corners.
      TPoint4 q = DrawQuad.Points();
      for (auto& p : q) {
        p.x = static_cast<float>(Trunc(double(p.x) + OffsetX + ShiftX - e->WorldX));
        p.y = static_cast<float>(Trunc(double(p.y) + OffsetY + ShiftY - e->WorldY));
      }
      c->DrawImageQuad(img, q, PatternIndex, DrawMode == 3 ? tint : corners, MirrorX != 0, FlipY != 0, fxCode);
      break;
    }
    case 5:
      c->DrawImageEx(img, fx, fy, ScaleX * e->ZoomX, ScaleY * e->ZoomY, false, PatternIndex, tint, MirrorX != 0,
                     FlipY != 0, fxCode);
      break;
    default:
      break;
  }
}

// Searches without touching the kept FImage, and by the plain name even when ImageMode is 0. It
// never returns null, so the callers below use the result directly.
TAsphyreImage* TSprite::RequireImage() const {
  int index;
  TAsphyreImage* img = FindImage(FImageName, index);
  if (!img) throw EAssertionFailed("\"" + FImageName + "\" not found", "AsphyreSprite");
  return img;
}

int32_t TSprite::PatternWidth() const { return RequireImage()->PatternWidth; }
int32_t TSprite::PatternHeight() const { return RequireImage()->PatternHeight; }
int32_t TSprite::PatternCount() const { return RequireImage()->PatternCount; }
