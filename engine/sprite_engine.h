#pragma once
// The sprite engine and the base of every object the game draws.
//
// The engine owns every sprite in one list kept in ascending depth (among equal depths the
// newest first). A sprite joins the list in its constructor and leaves it in its destructor;
// it is destroyed only by TSpriteEngine::FreeDead after TSprite::Kill (or with the engine).
// Anything that keeps a sprite across frames holds a TRef<TSprite> (platform/handle.h), which
// reads as none once the sprite is freed.
#include <array>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/quad.h"
#include "platform/canvas.h"
#include "platform/handle.h"
#include "platform/images.h"
#include "platform/types.h"

// A failed internal assertion; Unit names the module that raised it.
class EAssertionFailed : public std::runtime_error {
 public:
  EAssertionFailed(const std::string& message, std::string unit)
      : std::runtime_error(message), Unit(std::move(unit)) {}
  std::string Unit;
};

class TSprite;

class TSpriteEngine : public TRefTarget {
 public:
  TSpriteEngine() = default;
  TSpriteEngine(const TSpriteEngine&) = delete;
  TSpriteEngine& operator=(const TSpriteEngine&) = delete;
  // Frees every sprite, the last in the list first.
  ~TSpriteEngine() override;

  // Subtracted from every draw position, added to every cull rectangle.
  float WorldX = 0, WorldY = 0;
  // Zoom of draw mode 5.
  float ZoomX = 1.0f, ZoomY = 1.0f;
  TAsphyreCanvas* Canvas = nullptr;
  TAsphyreImages* Images = nullptr;

  void SetCanvas(TAsphyreCanvas* canvas) { Canvas = canvas; }

  // Passes take the count once at the start and visit positions by index: a sprite created or
  // re-depthed during a pass may be visited twice or not at all.
  void Move(float dt);
  void Draw();
  // Pairwise TSprite::Collide of every two sprites that can collide (i before j in the list).
  void Collision();
  // Frees the sprites on the dead list, the last added first, until it is empty.
  void FreeDead();

  // Inserts before the first sprite whose depth is not smaller.
  void AddSorted(TSprite* sprite);
  // Takes the sprite out of the sprite list (the sprite's destructor does this).
  void Remove(TSprite* sprite);

  int Count() const { return FCount; }
  // None when the index is outside 0..Count()-1. Walking the indexes in order is cheap.
  TSprite* SpriteAt(int index) const;

  // The whole list in order (rebuilt after a change, on the next call).
  const std::vector<TSprite*>& Sprites() const;
  // Killed since the last FreeDead; still in Sprites().
  const std::vector<TSprite*>& DeadList() const { return FDeadList; }

 private:
  friend class TSprite;
  // One layer per depth in use, ascending. A layer holds its sprites oldest first, so a new
  // sprite (first among its equals in the list) is appended, and the list order within a
  // layer is the layer read backwards. Insertion numbers rise, so a sprite is found in its
  // layer by binary search.
  struct TEntry {
    uint64_t Seq;
    TSprite* Sprite;
  };
  struct TLayer {
    int32_t Z;
    std::deque<TEntry> Sprites;
  };
  void Changed();
  std::vector<TLayer> FLayers;  // none empty
  int FCount = 0;
  uint64_t FNextSeq = 0;
  mutable size_t FCursorLayer = 0;  // SpriteAt's place: a layer and the index of its first sprite
  mutable int FCursorStart = 0;
  mutable std::vector<TSprite*> FFlat;
  mutable bool FFlatValid = true;
  std::vector<TSprite*> FDeadList;
};

class TSprite : public TRefTarget {
 public:
  // Sets the defaults and joins the engine's list (engine must not be null).
  explicit TSprite(TSpriteEngine* engine);
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;
  // Leaves both lists of the engine. Only the engine destroys sprites.
  ~TSprite() override;

  TSpriteEngine* Engine() const { return FEngine; }

  std::string Name;           // kind tag ("actor", "enemy", "cursor"...); the engine ignores it
  float X = 200.0f, Y = 200.0f;  // top-left of the picture (mode 1: its centre)
  TQuad DrawQuad{0, 0, 10, 0, 10, 10, 0, 10};  // target corners of modes 3 and 4
  float OffsetX = 0, OffsetY = 0;
  uint8_t Visible = 1;
  int32_t DrawFx = static_cast<int32_t>(fxBlend);
  uint8_t MirrorX = 0;
  uint8_t FlipY = 0;
  uint8_t ScaleFromCenter = 1;  // modes 0 and 2
  std::array<TColor32, 4> VertexColors{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  int32_t Red = 255, Green = 255, Blue = 255, Alpha = 255;
  uint8_t CanCollide = 0;
  uint8_t Collided = 0;
  float Angle = 0;  // mode 1, radians, clockwise on screen
  int32_t PatternIndex = 0;
  int32_t FrameNumber = 0;  // appended to the image name when ImageMode is 0
  float ScaleX = 1.0f, ScaleY = 1.0f;
  float ShiftX = 0, ShiftY = 0;
  uint8_t Moving = 1;  // the animation advances only while set
  int32_t DrawMode = 0;
  TRect CullRect{-50, -50, 850, 650};
  float CollideCenterX = 0, CollideCenterY = 0;
  int32_t CollideRadius = 0;
  TRect CollideRect{0, 0, 0, 0};
  TQuad CollideQuad{};
  uint8_t CollideMode = 0;  // 0 circle, 1 rectangle, 2 quad
  uint8_t ImageMode = 1;    // 1: ImageName; 0: ImageName followed by FrameNumber

  // Kept in step with the engine's list and dead list: change them through SetZ, Kill and
  // SetImageName.
  int32_t Z() const { return FZ; }
  bool Dead() const { return FDead != 0; }
  const std::string& ImageName() const { return FImageName; }
  // The image found for the name, kept between frames; none while it is missing or once it
  // has left the image list.
  TAsphyreImage* Image() const;

  // The one tint colour (0xAABBGGRR) made from Red, Green, Blue and Alpha.
  TColor32 TintColor() const;

  virtual void SetName(const std::string& name);
  virtual void SetRed(int32_t v);
  virtual void SetGreen(int32_t v);
  virtual void SetBlue(int32_t v);
  virtual void SetAlpha(int32_t v);
  // Looks the image up at once; Image() is none when no image has that name yet.
  virtual void SetImageName(const std::string& name);
  virtual void SetPatternIndex(int32_t v);
  // A value above 5 becomes 0.
  virtual void SetDrawMode(int32_t mode);
  virtual void SetX(float v);
  virtual void SetY(float v);
  // Re-inserts by depth when the value changes; an equal value keeps the place.
  virtual void SetZ(int32_t z);
  virtual void SetVisible(uint8_t v);
  // Copies every field but the engine. The depth goes through SetZ; a dead source kills this
  // sprite (a live copy never leaves the dead list).
  virtual void Assign(const TSprite& source);
  // Resets Collided, tests by own CollideMode and, on a hit, sets Collided and calls both
  // OnCollision handlers (own first). The other's Collided is untouched.
  virtual void Collide(TSprite* other);
  // Collide against every other sprite of the engine, last list position first.
  virtual void CollideAll();
  // The test of Collide without the handlers; the result is also stored in Collided.
  virtual bool TestCollision(TSprite* other);
  // Marks the sprite dead and puts it on the dead list, once. It is still moved and drawn
  // until the next FreeDead.
  virtual void Kill();
  virtual void OnCollision(TSprite* other);
  virtual void DoMove(float dt);
  virtual void DoDraw();

  // Pattern size and count of the image named ImageName, looked up at every call. Raise
  // EAssertionFailed ("\"name\" not found") when no image has that name.
  int32_t PatternWidth() const;
  int32_t PatternHeight() const;
  int32_t PatternCount() const;

 private:
  friend class TSpriteEngine;
  TAsphyreImage* FindImage(const std::string& name, int& index) const;
  void LookUp(const std::string& name);
  TAsphyreImage* RequireImage() const;
  bool HitTest(const TSprite* other) const;

  TSpriteEngine* FEngine;
  int32_t FZ = 0;
  uint64_t FSeq = 0;  // the engine's insertion number, to find the sprite in its layer
  uint8_t FDead = 0;
  std::string FImageName;
  TAsphyreImage* FImage = nullptr;
  int FImageIndex = -1;  // where FImage was found, to notice that it has been removed
};
