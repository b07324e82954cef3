#pragma once
// Every enemy family's walk, attack, stand and confusion pictures, of 6, 10, 4 and 5 frames of
// kEnemyW x kEnemyH.
#include <string>

#include "objects/enemy.h"
#include "tests/support/object_world.h"

inline constexpr int kEnemyW = 140, kEnemyH = 110;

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
