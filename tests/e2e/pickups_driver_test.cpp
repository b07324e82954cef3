// The built headless driver plays a small level 1 of its own over the stand-in data: the hero
// smashes the crystal he starts above, which opens the portal, walks right through a fruit
// into the portal and the level ends. A second level puts him onto spikes.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver_run.h"
#include "tests/support/flat_level.h"

namespace {

class PickupsDriver : public TDriverRun {};

TEST_F(PickupsDriver, CrystalOpensThePortalAndTheHeroWalksThroughAFruitIntoIt) {
  // The hero's contact box spans x 177..213; the crystal's middle 190..250.
  WriteFile("data/level1.map", FlatLevelMap({StandinObject(510, 90, kFloorTop - 120, 5, "table1"),
                                             StandinObject(500, 420, kFloorTop - 50, 5, "fruit_apple"),
                                             StandinObject(550, 700, kFloorTop - 200, 4, "exit")}));
  const int rc = Run(
      "play 1 1\n"
      "expect CrystalsLeft 1\n"
      "expect ExitPortalOpen 0\n"
      "until CrystalsLeft 0 200 13\n"
      "expect ExitPortalOpen 1\n"
      "tick 60 13\n"
      "key down Right\n"
      "until Score 25 300 13\n"
      "expect FruitsLeft 0\n"
      "until LevelComplete 1 600 13\n"
      "key up Right\n"
      "expect ExitPortalOpen 0\n"
      "until GameState gsStageComplete 200 13\n");
  EXPECT_EQ(rc, 0) << Err << Out;
}

TEST_F(PickupsDriver, SpikesUnderTheStartHurtOnceInTheHurtAndBlinkTime) {
  WriteFile("data/level1.map", FlatLevelMap({StandinObject(706, 140, kFloorTop - 57, 6, "")}));
  // 370 ticks of 1/75 s are 4.93 s: 380 frames of 13 ms.
  const int rc = Run(
      "play 1 1\n"
      "until Health 80 200 13\n"
      "tick 360 13\n"
      "expect Health 80\n"
      "until Health 60 100 13\n");
  EXPECT_EQ(rc, 0) << Err << Out;
}

}  // namespace
