// Angles and the angle-sum contact tests.
#include "levels/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GeometryTest, AngleBetween) {
  const double pi = M_PI;
  struct Case {
    double x1, y1, x2, y2, want;
  } cases[] = {
      {0, 0, 10, 0, 0},          {0, 0, 0, 10, pi / 2},          {0, 0, 0, -10, -pi / 2},
      {0, 0, -10, 0, -pi},       {0, 0, -10, 10, 3 * pi / 4},    {0, 0, -10, -10, -3 * pi / 4},
      {3, 4, 13, 14, pi / 4},    {1, 1, 1 + std::sqrt(3.0), 2, pi / 6},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AngleBetween(c.x1, c.y1, c.x2, c.y2), c.want, 1e-12) << c.x2 << "," << c.y2;
    EXPECT_NEAR(VectorAngle(c.x2 - c.x1, c.y2 - c.y1), c.want, 1e-12);
  }
  EXPECT_EQ(AngleBetween(0, 0, -10, 0), -M_PI);  // straight left is -pi, never +pi
  EXPECT_TRUE(std::isnan(AngleBetween(5, 5, 5, 5)));
  EXPECT_TRUE(std::isnan(VectorAngle(0, 0)));
}

TEST(GeometryTest, PointInQuadBox) {
  const TQuad box = QuadBox(0, 0, 100, 100);
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {
      {50, 50, true},    // inside
      {50, 100, true},   // on an edge
      {0, 0, false},     // on a corner
      {150, 50, false},  // well outside
      {50, 101, true},   // just outside, within the tolerance (sum about 355.4)
      {50, 102, false},  // sum about 350.8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointInQuad(c.x, c.y, box), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(PointInQuad(c.x, c.y, 0, 0, 100, 0, 100, 100, 0, 100), c.inside);
  }
  // A turned convex quad (a diamond) works the same.
  EXPECT_TRUE(PointInQuad(50, 50, 50, 0, 100, 50, 50, 100, 0, 50));
  EXPECT_FALSE(PointInQuad(5, 5, 50, 0, 100, 50, 50, 100, 0, 50));
}

TEST(GeometryTest, QuadsOverlapByCorners) {
  struct Case {
    const char* what;
    TQuad a, b;
    bool overlap;
  } cases[] = {
      {"identical boxes: every corner on a corner", QuadBox(0, 0, 100, 100), QuadBox(0, 0, 100, 100), false},
      {"offset boxes", QuadBox(0, 0, 100, 100), QuadBox(50, 50, 100, 100), true},
      {"small inside large", QuadBox(10, 10, 5, 5), QuadBox(0, 0, 100, 100), true},
      {"large around small", QuadBox(0, 0, 100, 100), QuadBox(10, 10, 5, 5), true},
      {"plus sign: crossing bars, no corner inside", QuadBox(0, 40, 100, 20), QuadBox(40, 0, 20, 100), false},
      {"apart", QuadBox(0, 0, 10, 10), QuadBox(50, 50, 10, 10), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuadsOverlap(c.a, c.b), c.overlap) << c.what;
    const TQuad& a = c.a;
    const TQuad& b = c.b;
    EXPECT_EQ(QuadsOverlap(a.X1, a.Y1, a.X2, a.Y2, a.X3, a.Y3, a.X4, a.Y4, b.X1, b.Y1, b.X2, b.Y2, b.X3, b.Y3,
                           b.X4, b.Y4),
              c.overlap)
        << c.what;
  }
}

}  // namespace
