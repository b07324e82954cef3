#pragma once
// Things that carry the hero vertically: ladder segments (TStairs, objects/game_classes.h) and
// air tubes that blow him up a column of air.
#include <cstdint>
#include <vector>

#include "engine/particle_system.h"
#include "engine/quad.h"
#include "levels/map_loader.h"
#include "objects/game_classes.h"
#include "platform/handle.h"

class TAirTube : public TSprite {
 public:
  // index is the map object of the current level; x, y world; z rounded half to even.
  TAirTube(TSpriteEngine* engine, int32_t kind, int32_t index, double x, double y, double z);

  int32_t Kind = 0;
  double WorldX = 0, WorldY = 0;
  std::vector<TCheckPoint> Points;  // the first is the column's top-left corner (world)
  TQuad Quad{};                     // the air column, screen; all zero without a waypoint
  double AnimTimer = 0;
  TRef<TXParticleSystem> Emitter;  // the plume; none when it could not start
  double PrevX = 0, PrevY = 0;

  void Kill() override;
  void DoMove(float dt) override;
  void UpdateQuad();
  void PushActor();
};
