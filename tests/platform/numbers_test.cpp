/*
 * Pins two conversions from double to integer and the first outputs of two random generators,
 * whose state is global and therefore reset before values are checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/numbers.h"
#include "platform/random.h"

TEST(Numbers, RoundHalfEvenAndTruncTable) {
  // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Values beyond
  // int32_t saturate, and NaN gives 0.
  struct Case {
    double v;
    int32_t round, trunc;
  } cases[] = {{0.5, 0, 0},   {1.5, 2, 1},   {2.5, 2, 2},         {-0.5, 0, 0},
               {-1.5, -2, -1}, {10.7, 11, 10}, {-0.7, -1, 0},       {1e20, INT32_MAX, INT32_MAX},
               {-1e20, INT32_MIN, INT32_MIN}, {std::nan(""), 0, 0},
               {std::numeric_limits<double>::infinity(), INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.v), c.round) << c.v;
    EXPECT_EQ(Trunc(c.v), c.trunc) << c.v;
  }
}

TEST(Random, FirstValuesFromZero) {
  ResetGameRandom();
  EXPECT_EQ(Random(1000), 0);  // state 1 -> 1*1000 >> 32
  EXPECT_EQ(RandSeed, 1u);
  Random(1000);
  EXPECT_EQ(RandSeed, 134775814u);
  ResetParticleRandom();
  EXPECT_EQ(ParticleRandNext(), 2531011u);
  // The unsigned product wraps modulo 2^32, as the state does.
  EXPECT_EQ(ParticleRandNext(), 2531011u * 214013u + 2531011u);
  ResetParticleRandom();
  // state 2531011 >> 16 = 38
  EXPECT_FLOAT_EQ(ParticleRandom(10, 0), static_cast<float>(38.0 * 10 / 65535));
}
