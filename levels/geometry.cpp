#include "levels/geometry.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr long double kDegreesExt = 57.295779513082320877L;

double Direction(double dx, double dy) {
  const double len = std::sqrt(dx * dx + dy * dy);
  dx = dx / len;
  dy = dy / len;
  // Equal points: 0/0.
  if (std::isnan(dx) || std::isnan(dy)) return std::numeric_limits<double>::quiet_NaN();
  if (dx > 0) return std::atan(dy / dx);
  if (dx < 0) return dy > 0 ? std::atan(dy / dx) + kPi : std::atan(dy / dx) - kPi;
  return dy > 0 ? kPi / 2 : -kPi / 2;
}
}  // namespace

double AngleBetween(double X1, double Y1, double X2, double Y2) { return Direction(X2 - X1, Y2 - Y1); }

double VectorAngle(double X, double Y) { return Direction(X, Y); }

bool PointInQuad(double PX, double PY, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                 double X4, double Y4) {
  // Extended precision (the x87 type), rounded to double only for the unit-vector components
  // and each angle: on a slanted edge the extended dot product may fall just beyond -1, which
  // makes that angle NaN and the point outside.
  using Ext = long double;
  const double cx[4] = {X1, X2, X3, X4}, cy[4] = {Y1, Y2, Y3, Y4};
  double ux[4], uy[4];
  for (int k = 0; k < 4; ++k) {
    const Ext vx = Ext(cx[k]) - PX, vy = Ext(cy[k]) - PY;
    const Ext len = std::sqrt(vx * vx + vy * vy);
    ux[k] = static_cast<double>(vx / len);
    uy[k] = static_cast<double>(vy / len);
  }
  // Arc cosine through the arc tangent: a dot product beyond +-1 gives NaN.
  auto angle = [&](int a, int b) {
    const Ext x = Ext(ux[a]) * ux[b] + Ext(uy[a]) * uy[b];
    return static_cast<double>(std::atan2(std::sqrt((1 + x) * (1 - x)), x) * kDegreesExt);
  };
  const Ext sum = Ext(angle(0, 1)) + angle(1, 2) + angle(2, 3) + angle(0, 3);
  // NaN (a point on a corner) compares false: outside.
  return sum >= 355;
}

bool PointInQuad(double PX, double PY, const TQuad& q) {
  return PointInQuad(PX, PY, q.X1, q.Y1, q.X2, q.Y2, q.X3, q.Y3, q.X4, q.Y4);
}

bool QuadsOverlap(double AX1, double AY1, double AX2, double AY2, double AX3, double AY3, double AX4,
                  double AY4, double BX1, double BY1, double BX2, double BY2, double BX3, double BY3,
                  double BX4, double BY4) {
  const double ax[4] = {AX1, AX2, AX3, AX4}, ay[4] = {AY1, AY2, AY3, AY4};
  const double bx[4] = {BX1, BX2, BX3, BX4}, by[4] = {BY1, BY2, BY3, BY4};
  for (int k = 0; k < 4; ++k)
    if (PointInQuad(ax[k], ay[k], BX1, BY1, BX2, BY2, BX3, BY3, BX4, BY4)) return true;
  for (int k = 0; k < 4; ++k)
    if (PointInQuad(bx[k], by[k], AX1, AY1, AX2, AY2, AX3, AY3, AX4, AY4)) return true;
  return false;
}

bool QuadsOverlap(const TQuad& a, const TQuad& b) {
  return QuadsOverlap(a.X1, a.Y1, a.X2, a.Y2, a.X3, a.Y3, a.X4, a.Y4, b.X1, b.Y1, b.X2, b.Y2, b.X3, b.Y3, b.X4,
                      b.Y4);
}
