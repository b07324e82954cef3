#pragma once
// The game classes other object families share: the hero and the terrain he walks on.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/particle_system.h"
#include "engine/quad.h"
#include "levels/map_loader.h"
#include "objects/actor.h"
#include "objects/decoration.h"
#include "platform/handle.h"
#include "platform/types.h"

// True when the sprite's X lies strictly between -350 and 1150 and its Y strictly between
// -300 and 900 (a NaN is outside).
bool SpriteInActiveArea(const TSprite& sprite);

// One piece of the level's scenery made from one map object: terrain with its collision quads,
// jump pads, and decorations with eyes, lids, glows, machine parts, sparkles and fountains.
class TTile : public TSprite {
 public:
  // index reads the map object's waypoints; mapIndex is its created flag (the level passes the
  // same value). z is rounded half to even.
  TTile(TSpriteEngine* engine, const std::string& imageName, int32_t kind, int32_t index,
        double screenX, double screenY, double z, int32_t mapIndex, int32_t gridX, int32_t gridY,
        double worldX, double worldY);

  int32_t MapIndex = 0;
  int32_t Kind = 0;  // tileset * 1000 + shape; 30, 1030, 2030 jump pads; 25, 401-499 decoration
  TQuad MainQuad{};    // screen coordinates, rebuilt every frame
  TQuad SecondQuad{};
  int32_t GridX = 0, GridY = 0;  // 75-pixel cells
  double WorldX = 0, WorldY = 0;
  std::array<TRef<TEye>, 2> Eyes;
  TRef<TVeki> Lid;
  bool HasEyes = false;
  int32_t EyeCount = 0;
  bool HasLid = false;
  int32_t LightCount = 0;
  std::array<TPoint2, 2> LightOffsets{};  // glow centres from the top-left corner
  std::array<TRef<TLight>, 2> Lights;
  double ShineTimer = 0;  // ticks until a new sparkle may start
  bool ShineActive = false;
  TRef<TXParticleSystem> ShineSystem;
  TRef<TXParticleSystem> FountainSystem;
  std::array<TRef<TMehanizmPart>, 4> Parts;
  std::array<TPoint2, 4> PartOffsets{};
  int32_t PartCount = 0;
  double AnimTimer = 0;
  int32_t PadDirection = 0;  // 1 forward; anything else runs back
  bool PadAnimating = false;  // the hero's landing sets it with PadDirection 1
  double PadHeight = 0;       // pads: height above the first waypoint, -1 without one
  double AnimValue = 0;       // 423, 424: animation speed factor; 425: ticks to the other one
  bool SpiderActive = false;  // 425: the "_other" animation plays

  void Kill() override;
  void DoMove(float dt) override;
  void DoDraw() override;
  // The quads of the kind at the current position and pattern size.
  void UpdateCollisionQuads();
  // One step of the jump pad's animation.
  void AnimateFrames();

 private:
  void StartShine();
  void Place();
  void AnimateDecoration(float dt);
  bool ShineHeld = false;  // ShineSystem was started (a failed start leaves it false)
};

// A ladder segment (objects/stairs.cpp). The hero climbs while he stands at one.
class TStairs : public TSprite {
 public:
  // x, y world; z rounded half to even.
  TStairs(TSpriteEngine* engine, int32_t kind, const std::string& imageName, double x, double y, double z);
  void DoMove(float dt) override;
  void DoDraw() override;
  void UpdateQuad();
  int32_t Kind = 0;  // 333 middle, 334 lowest, 335 highest segment
  double WorldX = 0, WorldY = 0;
  TQuad Quad{};
  bool BottomEnd = false;
  bool TopEnd = false;
};

// A platform moving between waypoints (objects/platforms.cpp); it carries the hero.
class TMovingPanel : public TAnimatedSprite {
 public:
  // sx, sy screen, x, y world; index is the map object of the current level.
  TMovingPanel(TSpriteEngine* engine, int32_t kind, int32_t index, double sx, double sy, double z, double x,
               double y);
  void Kill() override;
  void DoDraw() override;
  void DoMove(float dt) override;
  void UpdateQuad();
  int32_t Kind = 0;
  TQuad Quad{};
  double WorldX = 0, WorldY = 0;
  int32_t Direction = 0;
  std::vector<TCheckPoint> Points;
  int32_t Current = 0;
  double ReachRadius = 0;
  double HSpeed = 0, VSpeed = 0;
  uint8_t HMove = 0;  // 0 left, 1 right, 2 none
  uint8_t VMove = 0;  // 0 down, 1 up, 2 none
  bool Waiting = false;
  double WaitTime = 0;
  std::array<TPoint2, 2> SmokePoints{};
  double SmokeTimer = 0;
  double SmokePeriod = 0;
  int32_t SmokeSide = 0;
  bool SmokeEnabled = false;
  int32_t StepDirX = 0, StepDirY = 0;
};

// A platform that fades out and in (objects/platforms.cpp); solid while its alpha is above 100.
class TDisapearPanel : public TSprite {
 public:
  // x, y world; a and b are unused.
  TDisapearPanel(TSpriteEngine* engine, int32_t kind, int32_t index, double x, double y, double z, double a,
                 double b);
  void Kill() override;
  void DoMove(float dt) override;
  void UpdateQuad();
  int32_t Kind = 0;
  TQuad Quad{};
  double WorldX = 0, WorldY = 0;
  int32_t OnTicks = 0, OffTicks = 0;
  double WaitTimer = 0;
  double FrameTimer = 0;
  double FadeAlpha = 0;
  bool Fading = false;
  bool Shown = false;
  TRef<TSprite> Face;
  TPoint2 FaceOffset{};
  bool HasFace = false;
  bool HeroOn = false;  // written by the hero's collision pass
  std::array<TRef<TEye>, 2> Eyes;
  bool HasEyes = false;
};
