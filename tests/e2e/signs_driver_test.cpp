// The built headless driver plays small levels of its own over the stand-in data: a teleporter
// pair with a checkpoint beyond, and the boss throwing its fan at a hero in front of it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver_run.h"
#include "tests/support/flat_level.h"

namespace {

class SignsDriver : public TDriverRun {};

TEST_F(SignsDriver, HeroJumpsOntoATeleporterArrivesAtItsPairAndWalksPastACheckpoint) {
  // The start stands on 201, whose top middle meets the hero's; 210 waits further right.
  TObjectInfo hint = StandinObject(800, 1300, kFloorTop - 90, 2, "");
  hint.IntParams = {{"Q_number", 1}};
  WriteFile("data/level1.map", FlatLevelMap({StandinObject(201, 145, kFloorTop - 60, 3, "teleport"),
                                             StandinObject(210, 900, kFloorTop - 60, 3, "teleport"),
                                             StandinObject(300, 1100, kFloorTop - 120, 2, ""), hint}));
  const int rc = Run(
      "play 1 1\n"
      "until HeroInput 1 400 13\n"
      "expect CameraX 0\n"
      "expect RespawnX 150\n"
      "key down Space\n"
      "tick 3 13\n"
      "key up Space\n"
      // Arrival at (900 - 20, 736 - 170): the camera puts him at screen x 370.
      "until CameraX -510 200 13\n"
      "until HeroInput 1 200 13\n"
      "expect HeroX 370\n"
      "key down Right\n"
      "until RespawnX 1100 200 13\n"
      "expect RespawnY 576\n");
  EXPECT_EQ(rc, 0) << Err << Out;
}

TEST_F(SignsDriver, BossThrowsItsFanAtAHeroInFrontOfIt) {
  // Facing left with no waypoints, its centre 255 px right of the hero's.
  TObjectInfo boss = StandinObject(627, 250, kFloorTop - 280, 8, "shaman_go");
  boss.IntParams = {{"Direction", 0}};
  boss.RealParams = {{"Speed", 0.5}, {"ShootPeriod", 30}, {"AimPeriod", 10}};
  WriteFile("data/level30.map", FlatLevelMap({boss}));
  const int rc = Run(
      "play 30 1\n"
      "expect BossPresent 1\n"
      "expect BossHitPoints 100\n"
      "expect RadarAngle none\n"
      "until BossState 5 300 13\n"
      "expect BossFireballs 0\n"
      "until BossFireballs 5 300 13\n"
      "until BossState 9 300 13\n");
  EXPECT_EQ(rc, 0) << Err << Out;
}

}  // namespace
