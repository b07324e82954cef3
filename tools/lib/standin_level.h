#pragma once
// One stand-in level while it is being written: each topic adds its map objects to it.
#include <vector>

#include "levels/map_loader.h"

struct TStandinLevel {
  int Level = 1;                  // 1 to 30
  int Columns = 0;                // width in 75 px cells
  TMapInfo& Info;
  std::vector<TObjectInfo>& Objects;
};

TObjectInfo StandinObject(int32_t kind, double x, double y, double z, const std::string& image);

// Map objects by topic, in this order, after the start point and the floor.
void AddStandinTerrainObjects(TStandinLevel& level);   // standin_terrain.cpp: tiles, decoration, ladders, tubes, platforms
void AddStandinPickupObjects(TStandinLevel& level);    // standin_pickups.cpp: fruit, crystals, bonuses, exit, hazards
void AddStandinEnemyObjects(TStandinLevel& level);     // standin_enemies.cpp
void AddStandinTurretObjects(TStandinLevel& level);    // standin_turrets.cpp
void AddStandinSignObjects(TStandinLevel& level);      // standin_signs.cpp: checkpoints, teleporters, hint signs, boss
void AddStandinCampaignObjects(TStandinLevel& level);  // standin_campaign.cpp: what levels 2-29 show
