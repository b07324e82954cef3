/*
 * Checks that DepthAbove adds an offset to a depth and holds the sum within int32_t: kMax - 1 plus
 * 2 gives kMax, while kMax plus kMin fits and stays -1.
 */
#include "engine/depth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Depth, APartAboveAnObjectStaysWithinThe32BitRange) {
  struct Case {
    int32_t Z, K, Want;
  } cases[] = {
      {4, 1, 5},           {-4, 2, -2},         {kMax - 2, 2, kMax}, {kMax - 1, 2, kMax},
      {kMax, 1, kMax},     {kMax, kMax, kMax},  {kMin, -1, kMin},    {kMin + 1, -2, kMin},
      {kMin, 3, kMin + 3}, {kMax, kMin, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(DepthAbove(c.Z, c.K), c.Want) << c.Z << " + " << c.K;
}

}  // namespace
