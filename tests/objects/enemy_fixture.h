#pragma once
// What the enemy tests build on: every family's pictures and an enemy's map object.
#include <string>
#include <utility>
#include <vector>

#include "objects/enemy.h"
#include "tests/support/object_world.h"

inline constexpr int kEnemyW = 140, kEnemyH = 110;

// The walk, attack, stand and confusion pictures, of 6, 10, 4 and 5 frames.
inline void AddEnemyPictures(TObjectWorld& world) {
  for (int code = 601; code <= 626; ++code) {
    const std::string f = TEnemy::Family(code);
    if (f.empty()) continue;
    world.AddImage(f + "_go", kEnemyW, kEnemyH, 6);
    world.AddImage(f + "_at", kEnemyW, kEnemyH, 10);
    world.AddImage(f + "_stand", kEnemyW, kEnemyH, 4);
    world.AddImage(f + "_konf", kEnemyW, kEnemyH, 5);
  }
}

// A map object of the enemy code at z 4, walking at the speed through the waypoints.
inline TObjectInfo EnemyObject(int32_t code, double x, double y, int32_t direction, double speed,
                               std::vector<TCheckPoint> waypoints) {
  TObjectInfo o;
  o.Kind = code;
  o.X = x;
  o.Y = y;
  o.Z = 4;
  o.IntParams = {{"Direction", direction}};
  o.RealParams = {{"Speed", speed}};
  o.CheckPoints = std::move(waypoints);
  return o;
}
