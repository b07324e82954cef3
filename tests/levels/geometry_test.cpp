// Angles and the angle-sum contact tests.
#include "levels/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The angle runs from the first point to the second, in radians, with positive y giving positive
// angles. The cases cover the axes and the quadrants beside them; (3, 4) to (13, 14) has the
// difference (10, 10) and so gives pi / 4, which shows that the start point is subtracted.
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
    // VectorAngle takes the difference itself, so both functions must agree on every row.
    EXPECT_NEAR(VectorAngle(c.x2 - c.x1, c.y2 - c.y1), c.want, 1e-12);
  }
  EXPECT_EQ(AngleBetween(0, 0, -10, 0), -M_PI);  // straight left is -pi, never +pi
  // Two equal points have no direction. NaN compares unequal to itself, so isnan is needed instead
  // of EXPECT_EQ.
  EXPECT_TRUE(std::isnan(AngleBetween(5, 5, 5, 5)));
  EXPECT_TRUE(std::isnan(VectorAngle(0, 0)));
}

// The test adds up the angles under which the four edges are seen from the point. From the centre
// that is 4 x 90 = 360 degrees; from (150, 50) the near edge spans 90 and the other three together
// span the same 90, giving 180. The accepted sum starts somewhere between 350.8 and 355.4, so a
// point slightly outside still counts as inside. A corner is refused, as the direction from a
// point to itself has no value.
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
    // The eight-number form takes the corners as x, y pairs in order round the quad, since each
    // neighbouring pair makes an edge.
    EXPECT_EQ(PointInQuad(c.x, c.y, 0, 0, 100, 0, 100, 100, 0, 100), c.inside);
  }
  // A turned convex quad (a diamond) works the same.
  EXPECT_TRUE(PointInQuad(50, 50, 50, 0, 100, 50, 50, 100, 0, 50));
  // (5, 5) lies within the diamond's bounding box but beyond its edge from (0, 50) to (50, 0), so
  // a plain box check would fail here.
  EXPECT_FALSE(PointInQuad(5, 5, 50, 0, 100, 50, 50, 100, 0, 50));
}

TEST(GeometryTest, PointInQuadOnSlantedEdgesInExtendedPrecision) {
  // Worked out apart from this code by tests/levels/point_in_quad_cases.py (64-bit mantissa
  // arithmetic): points on a slanted first edge, where plain double gives the other answer,
  // and points just off the edge's middle.
  struct Case {
    double x, y;
    // Four corners as x, y pairs. In {0, 50, 75, 0, 75, 75, 0, 75} the first edge slants from (0,
    // 50) to (75, 0), and x = 30 gives y = 50 - 30 x 2 / 3 = 30, so the last row lies exactly on
    // it.
    double q[8];
    bool inside;
  } cases[] = {
      {0.25, 49.833333333333336, {0, 50, 75, 0, 75, 75, 0, 75}, false},
      {35.0, 26.666666666666668, {0, 50, 75, 0, 75, 75, 0, 75}, false},
      {20.0, 36.666666666666664, {0, 50, 75, 0, 75, 75, 0, 75}, true},
      {30.749999999999996, 29.5, {0, 50, 75, 0, 75, 75, 0, 75}, true},
      {38.05470019622523, 25.832050294337844, {0, 50, 75, 0, 75, 75, 0, 75}, true},
      {37.22264990188739, 24.583974852831076, {0, 50, 75, 0, 75, 75, 0, 75}, true},
      {36.66794970566215, 23.751924558493233, {0, 50, 75, 0, 75, 75, 0, 75}, false},
      {35.83589941132431, 22.50384911698647, {0, 50, 75, 0, 75, 75, 0, 75}, false},
      {34.171798822648626, 20.00769823397294, {0, 50, 75, 0, 75, 75, 0, 75}, false},
      {51.74999999999999, 17.25, {0, 0, 75, 25, 75, 75, 0, 75}, false},
      {63.5, 21.166666666666668, {0, 0, 75, 25, 75, 75, 0, 75}, false},
      {10.25, 3.4166666666666665, {0, 0, 75, 25, 75, 75, 0, 75}, true},
      {27.75, 9.25, {0, 0, 75, 25, 75, 75, 0, 75}, true},
      {37.18377223398316, 13.448683298050513, {0, 0, 75, 25, 75, 75, 0, 75}, true},
      {37.65811388300842, 12.025658350974743, {0, 0, 75, 25, 75, 75, 0, 75}, true},
      {37.974341649025256, 11.07697505292423, {0, 0, 75, 25, 75, 75, 0, 75}, false},
      {38.44868329805051, 9.653950105848459, {0, 0, 75, 25, 75, 75, 0, 75}, false},
      {39.39736659610103, 6.807900211696918, {0, 0, 75, 25, 75, 75, 0, 75}, false},
      {4.25, 26.416666666666668, {0, 25, 75, 50, 75, 75, 0, 75}, false},
      {44.75, 39.91666666666667, {0, 25, 75, 50, 75, 75, 0, 75}, false},
      {4.0, 26.333333333333332, {0, 25, 75, 50, 75, 75, 0, 75}, true},
      {29.75, 34.916666666666664, {0, 25, 75, 50, 75, 75, 0, 75}, true},
      {37.18377223398316, 38.44868329805051, {0, 25, 75, 50, 75, 75, 0, 75}, true},
      {37.65811388300842, 37.025658350974744, {0, 25, 75, 50, 75, 75, 0, 75}, true},
      {37.974341649025256, 36.076975052924226, {0, 25, 75, 50, 75, 75, 0, 75}, false},
      {38.44868329805051, 34.65395010584846, {0, 25, 75, 50, 75, 75, 0, 75}, false},
      {39.39736659610103, 31.807900211696918, {0, 25, 75, 50, 75, 75, 0, 75}, false},
      {8.5, 4.25, {0, 0, 150, 75, 150, 150, 0, 150}, true},
      {100.5, 50.25, {0, 0, 150, 75, 150, 150, 0, 150}, true},
      {74.55278640450004, 38.39442719099991, {0, 0, 150, 75, 150, 150, 0, 150}, true},
      {75.22360679774998, 37.05278640450004, {0, 0, 150, 75, 150, 150, 0, 150}, true},
      {75.67082039324994, 36.15835921350013, {0, 0, 150, 75, 150, 150, 0, 150}, true},
      {76.34164078649988, 34.816718427000254, {0, 0, 150, 75, 150, 150, 0, 150}, false},
      {77.68328157299975, 32.13343685400051, {0, 0, 150, 75, 150, 150, 0, 150}, false},
      {4.25, 35.375, {0, 37.5, 75, 0, 75, 75, 0, 75}, true},
      {50.25, 12.375, {0, 37.5, 75, 0, 75, 75, 0, 75}, true},
      {37.94721359549996, 19.644427190999917, {0, 37.5, 75, 0, 75, 75, 0, 75}, true},
      {37.27639320225002, 18.302786404500043, {0, 37.5, 75, 0, 75, 75, 0, 75}, true},
      {36.82917960675006, 17.408359213500127, {0, 37.5, 75, 0, 75, 75, 0, 75}, false},
      {36.15835921350013, 16.066718427000254, {0, 37.5, 75, 0, 75, 75, 0, 75}, false},
      {34.816718427000254, 13.383436854000504, {0, 37.5, 75, 0, 75, 75, 0, 75}, false},
      {30, 30, {0, 50, 75, 0, 75, 75, 0, 75}, false},
  };
  // Points on one edge get different answers because rounding decides them, so the arithmetic's
  // width is part of the result. The tolerance is an angle, not a distance: 1.5 units outside the
  // middle of an edge about 90 long is refused, while 1.5 outside one about 168 long is accepted.
  for (const Case& c : cases) {
    const double* q = c.q;
    EXPECT_EQ(PointInQuad(c.x, c.y, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]), c.inside)
        << c.x << "," << c.y << " in (" << q[0] << "," << q[1] << ") (" << q[2] << "," << q[3] << ")";
  }
}

// Two quads overlap when a corner of either lies inside the other by the PointInQuad rule. Both
// directions are needed: with a large box around a small one, just the small one's corners are
// inside. Crossing bars share an area but no corner, so they count as apart, and identical boxes
// fail because corners on corners are refused.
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
    // The sixteen-number form lists the corners of a, then those of b, and must give the same
    // answer as the TQuad form.
    EXPECT_EQ(QuadsOverlap(a.X1, a.Y1, a.X2, a.Y2, a.X3, a.Y3, a.X4, a.Y4, b.X1, b.Y1, b.X2, b.Y2, b.X3, b.Y3,
                           b.X4, b.Y4),
              c.overlap)
        << c.what;
  }
}

}  // namespace
