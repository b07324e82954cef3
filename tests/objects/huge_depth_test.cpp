// Map objects at the far end of the depth range: the map's real is held at the 32-bit bound,
// and the parts, shots and faces placed above the object stay there instead of wrapping round
// behind everything.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "objects/bullets.h"
#include "objects/game_classes.h"
#include "objects/turret.h"
#include "shell/form1.h"
#include "tests/support/object_world.h"

namespace {

constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
// The depth of the map object that found the overflow.
constexpr double kHugeZ = 5.36e154;

class HugeDepth : public ::testing::Test {
 protected:
  void ExpectAllAtTheTop(const char* what) {
    for (TSprite* s : W.Engine->Sprites()) EXPECT_EQ(s->Z(), kTop) << what << ": " << s->ImageName();
  }
  TObjectWorld W;
};

TEST_F(HugeDepth, ATurretItsPartsAndItsShotsStayAtTheTop) {
  W.AddImage("stationargun_1", 120, 90, 6);
  for (const char* n : {"stationargun1_part1", "stationargun1_part2", "stationargun1_part3", "stationargun1_part4",
                        "stationargun1_dulo"})
    W.AddImage(n, 16, 40, 4);
  W.AddImage(TBullet::KindImage(2), 12, 12);
  TObjectInfo o;
  o.Kind = 651;
  o.X = 350, o.Y = 300, o.Z = kHugeZ;
  auto* turret = new TShooterEnemy(W.Engine, 1, W.AddObject(o), 350, 300, kHugeZ);
  ASSERT_EQ(turret->PartCount, 5);
  turret->Fire();
  ASSERT_EQ(W.Engine->Sprites().size(), 7u) << "the turret, five parts and a shot";
  ExpectAllAtTheTop("a barrel gun");
}

TEST_F(HugeDepth, AVanishingPlatformsFaceAndEyesStayAtTheTop) {
  W.AddImage("dis_platform1", 180, 60, 6);
  W.AddImage("dis_platform1_part1", 60, 30);
  W.AddImage("dis_platform1_eye", 6, 6);
  TObjectInfo o;
  o.Kind = 580;
  new TDisapearPanel(W.Engine, 580, W.AddObject(o), 100, 300, kHugeZ, 400, 10);
  ASSERT_EQ(W.Engine->Sprites().size(), 4u) << "the platform, its face and two eyes";
  ExpectAllAtTheTop("a vanishing platform");
}

}  // namespace
