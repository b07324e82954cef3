#pragma once
// Fixed level objects that react when the hero reaches them: checkpoint signs keep the point a
// lost life resumes from, teleporters send a hero who drops onto them to their pair, and hint
// signs open the hint panel while he stands at them.
#include <cstdint>
#include <string>

#include "engine/particle_system.h"
#include "engine/quad.h"
#include "engine/sprite_engine.h"
#include "platform/handle.h"

class TSaveTable : public TSprite {
 public:
  // (x, y) is the world position, z the depth (rounded half to even). Kinds 306-330 have no
  // picture and do nothing.
  TSaveTable(TSpriteEngine* engine, int32_t kind, double x, double y, double z);
  int32_t Kind = 0;
  uint8_t Activated = 0;
  TQuad Quad{};
  double WorldX = 0, WorldY = 0;
  TRef<TXParticleSystem> Torch;

  void Kill() override;
  void DoMove(float dt) override;
  void DoDraw() override;
};

class TPortal : public TSprite {
 public:
  // Kind 2TS: T the slot of the teleporter it sends to, S its own slot in Form1->Portals.
  TPortal(TSpriteEngine* engine, int32_t kind, const std::string& imageName, double x, double y,
          double z);
  int32_t Kind = 0;
  int32_t OwnSlot = 0, TargetSlot = 0;
  double WorldX = 0, WorldY = 0;
  uint8_t Armed = 1;
  TQuad Quad{};
  double StepTimer = 1;  // ticks since the last opening or closing step
  double BusyTimer = 0;  // ticks the arrival keeps it open
  uint8_t Busy = 0;

  void DoMove(float dt) override;
  void DoDraw() override;
  // Sends a hero who drops onto it to its pair.
  void CheckTeleport();
};

class TQuestionTable : public TSprite {
 public:
  // mapIndex gives the hint number ("Q_number"). Kinds 803-830 have no picture and do nothing.
  TQuestionTable(TSpriteEngine* engine, int32_t kind, int32_t mapIndex, double x, double y,
                 double z);
  int32_t Kind = 0;
  TQuad Quad{};
  double WorldX = 0, WorldY = 0;
  int32_t QNumber = 0;

  void DoMove(float dt) override;
};
