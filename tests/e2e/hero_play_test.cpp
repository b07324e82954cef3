// The built headless driver plays level 1 of the stand-in data: the hero falls from the start,
// walks right until the camera follows, and both walking keys walk him left; he lands and stays,
// jumps back to the same height and climbs the ladder left of the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/driver_run.h"

namespace {

class HeroPlay : public TDriverRun {};

TEST_F(HeroPlay, FallsFromTheStartWalksRightAndTheCameraFollows) {
  const int rc = Run(
      "play 1\n"
      "expect HeroX 150\n"
      "expect HeroY 300\n"
      "expect CameraY -300\n"
      "tick 1 20\n"
      "expect HeroY 309\n"
      "expect HeroVerticalState 2\n"
      "expect HeroImage actor_falldown\n"
      "until HeroInput 1 1000 20\n"
      "key down Right\n"
      "tick 60 20\n"
      "print HeroX CameraX HeroMoveCode\n"
      "key down Left\n"
      "tick 1 20\n"
      "expect HeroMoveCode 2\n");
  ASSERT_EQ(rc, 0) << Err;
  EXPECT_EQ(LastPrinted(Out, "HeroX"), "370");
  EXPECT_EQ(LastPrinted(Out, "HeroMoveCode"), "3");
  const std::vector<std::string> cameraX = AllPrinted(Out, "CameraX");
  ASSERT_EQ(cameraX.size(), 1u) << Out;
  ASSERT_FALSE(cameraX[0].empty());
  EXPECT_LT(std::stod(cameraX[0]), 0);
}

TEST_F(HeroPlay, LandsStaysJumpsBackToTheSameHeightAndClimbs) {
  const int rc = Run(
      "play 1\n"
      "tick 30 20\n"
      "expect HeroVerticalState 0\n"
      "expect HeroVY 200\n"
      "print HeroY CameraY\n"
      "tick 20 20\n"
      "print HeroY CameraY\n"
      "until HeroInput 1 1000 20\n"
      "key down Space\n"
      "tick 1 20\n"
      "key up Space\n"
      "expect HeroVerticalState 2\n"
      "tick 30 20\n"
      "until HeroVerticalState 0 200 20\n"
      "tick 20 20\n"
      "print HeroY CameraY\n"
      "key down Left\n"
      "tick 30 20\n"
      "key up Left\n"
      "expect HeroOnStairs 1\n"
      "print HeroY\n"
      "key down Up\n"
      "tick 10 20\n"
      "expect HeroClimbing 1\n"
      "expect HeroAnimState 3\n"
      "print HeroY\n");
  ASSERT_EQ(rc, 0) << Err;
  const std::vector<std::string> heroY = AllPrinted(Out, "HeroY"), cameraY = AllPrinted(Out, "CameraY");
  ASSERT_EQ(heroY.size(), 5u) << Out;
  ASSERT_EQ(cameraY.size(), 3u) << Out;
  EXPECT_EQ(heroY[0], heroY[1]);
  EXPECT_EQ(cameraY[0], cameraY[1]);
  // Back on the ground at the same world height: screen y minus the camera.
  const double before = std::stod(heroY[0]) - std::stod(cameraY[0]);
  const double after = std::stod(heroY[2]) - std::stod(cameraY[2]);
  EXPECT_NEAR(after, before, 0.01);
  EXPECT_LT(std::stod(heroY[4]), std::stod(heroY[3]));  // climbing up
}

}  // namespace
