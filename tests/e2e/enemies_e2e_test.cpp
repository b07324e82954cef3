// The driver plays stand-in levels with enemies and turrets: the hero falling onto an enemy
// stomps it, walking into one is hurt, a wall gun's shot hurts him once, and his red shot
// knocks an enemy out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/map_loader.h"
#include "tests/support/driver_run.h"
#include "tools/lib/map_json.h"

namespace {

using EnemiesE2E = TDriverRun;

// Level 2 has an enemy under the start to land on.
TEST_F(EnemiesE2E, FallingHeroStompsTheEnemyUnderTheStart) {
  const int rc = Run(
      "play 2\n"
      "until EnemyStates 4,3 300 13\n"
      "expect HeroVY -1333.3333333333333\n"
      "expect Health 100\n"
      // The knocked-out enemy fades for about 1.2 s, then leaves.
      "tick 85 13\n"
      "expect EnemyCount 2\n"
      "until EnemyCount 1 15 13\n"
      "expect Health 100\n");
  EXPECT_EQ(rc, 0) << Out << Err;
}

TEST_F(EnemiesE2E, WalkingIntoThePatrollerHurts) {
  const int rc = Run(
      "play 1 1\n"
      "until HeroInput 1 1000 13\n"
      "expect Health 100\n"
      "key down Right\n"
      "until Health 65 1000 13\n"
      "expect EnemyCount 2\n");
  EXPECT_EQ(rc, 0) << Out << Err;
}

// Level 1 without its own enemies and turrets, with a wall gun whose shot crosses the start
// point, a red fire bonus where the hero lands and a standing enemy ahead of him.
TEST_F(EnemiesE2E, WallGunHitsOnceAndARedShotKnocksAnEnemyOut) {
  TMapLoader map;
  ASSERT_TRUE(map.LoadFromFile(Dir + "/data/level1.map"));
  std::vector<TObjectInfo> objects;
  for (const TObjectInfo& o : map.Objects)
    if (o.Kind < 601 || o.Kind > 660) objects.push_back(o);
  auto add = [&](int32_t kind, double x, double y) -> TObjectInfo& {
    TObjectInfo o;
    o.Kind = kind;
    o.X = x;
    o.Y = y;
    o.Z = 6;
    objects.push_back(o);
    return objects.back();
  };
  // The hero stands at x 177..213, y 656..796 of the world; the shot leaves the muzzle at
  // (299, 780) heading up and left and meets him about 17 ticks later.
  TObjectInfo& gun = add(650, 253, 774);
  gun.RealParams = {{"ShootPeriod", 100}};
  add(530, 170, 710);
  TObjectInfo& enemy = add(601, 450, 694);
  enemy.CheckPoints = {{450, 694, {0}}};
  WriteFile("data/level1.map", WriteMap(map.Info, objects));

  const int rc = Run(
      "play 1 1\n"
      "expect EnemyBulletCount 0\n"
      // The first cycle starts 2.5 s after the level's build, while the hero is still arriving.
      "until EnemyBulletCount 1 400 13\n"
      "expect Health 100\n"
      "until Health 80 60 13\n"
      // The next shot, 2.5 s later, passes through him while he is hurt or blinking.
      "tick 270 13\n"
      "expect Health 80\n"
      "expect BulletCount 0\n"
      "key down 17\n"
      "tick 1 13\n"
      "key up 17\n"
      "expect BulletCount 1\n"
      "until EnemyStates 4 60 13\n"
      "expect BulletCount 0\n");
  EXPECT_EQ(rc, 0) << Out << Err;
}

}  // namespace
