#pragma once
// Level decoration: eye pupils and eyelids that tiles and platforms carry, machine parts,
// pulsing glows, smoke puffs, the cloud layer and the two background layers. None of them
// takes part in a contact test; owners create, place and kill them.
#include <cstdint>
#include <string>

#include "engine/animated_sprite.h"

class TEye : public TSprite {
 public:
  // Kind 0 to 9 chooses the picture; any other kind has none.
  TEye(TSpriteEngine* engine, int32_t kind, double x, double y, double z);
  int32_t Kind = 0;
  double RestX = 0, RestY = 0;    // rest point relative to the owner
  double RangeX = 0, RangeY = 0;  // largest displacement toward the hero
};

// Points an eye of an owner at (ownerX, ownerY) toward the hero's centre; leaves it where it is
// while the hero is not alive, and at its rest point when the hero's centre is exactly there.
void AimEyeAtHero(TEye& eye, float ownerX, float ownerY);

class TVeki : public TSprite {
 public:
  // Starts hidden (eye open) for openTicks.
  TVeki(TSpriteEngine* engine, int32_t kind, double x, double y, double z, int32_t openTicks,
        int32_t closedTicks);
  int32_t Kind = 0;
  double Timer = 0;
  int32_t OpenTicks = 0;
  int32_t ClosedTicks = 0;
  float OffsetX = 0, OffsetY = 0;  // relative to the owner
  void DoMove(float dt) override;
};

class TMehanizmPart : public TAnimatedSprite {
 public:
  TMehanizmPart(TSpriteEngine* engine, int32_t kind, double x, double y, double z);
  int32_t Mode = 0;  // 0 animate, 1 rotate, 2 still, -1 idle
  int32_t Kind = 0;
  float RotSpeed = 0;  // radians per tick in mode 1
  // The rate lives in AnimSpeed: frames per second in mode 0, degrees per tick in mode 1.
  void SetMode(int32_t mode);
  void DoMove(float dt) override;
};

class TLight : public TSprite {
 public:
  // Centred on (cx, cy).
  TLight(TSpriteEngine* engine, const std::string& imageName, double cx, double cy, double z);
  double Phase = 60;  // -60 to 60; alpha = 120 + phase
  int32_t PhaseDir = 1;
  void DoMove(float dt) override;
};

class TSmoke : public TSprite {
 public:
  TSmoke(TSpriteEngine* engine, int32_t kind, double x, double y, double z, double angle,
         bool mirror);
  int32_t Kind = 0;
  double Timer = 0;  // ticks since the last frame change
  float WorldX = 0, WorldY = 0;
  int32_t FrameTicks = 0;
  int32_t FrameCount = 0;
  double VelX = 0, VelY = 0;  // world pixels per frame
  void DoMove(float dt) override;
};

class TClouds : public TSprite {
 public:
  TClouds(TSpriteEngine* engine, const std::string& imageName, double x, double y, double z);
  double PulseTimer = 60;
  double Drift = -0.3;
  double ScaleStep = 0.001;
  void DoMove(float dt) override;
};

class TBack : public TSprite {
 public:
  // Kind 0 the static layer, 1 the parallax layer.
  TBack(TSpriteEngine* engine, const std::string& imageName, int32_t kind, int32_t z);
  int32_t Kind = 0;
  double FactorX = 0, FactorY = 0;
  void DoMove(float dt) override;
  void DoDraw() override;
};
