#pragma once
// Contact tests and angles on plain double coordinates (the angle sum runs in extended precision). Every object's contact
// test goes through PointInQuad and QuadsOverlap.
#include "engine/quad.h"

// Direction in radians of the vector from point 1 to point 2, in [-pi, pi); clockwise on the
// screen (y grows downward). Straight left gives -pi; equal points give NaN.
double AngleBetween(double X1, double Y1, double X2, double Y2);
// The same for the vector (X, Y).
double VectorAngle(double X, double Y);

// Angle-sum test: the point is inside when the angles it sees between neighbouring corners add
// up to at least 355 degrees. A point on a corner is outside; one just beyond an edge may be
// inside (the test is tolerant).
bool PointInQuad(double PX, double PY, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                 double X4, double Y4);
bool PointInQuad(double PX, double PY, const TQuad& q);

// True when a corner of A lies inside B (corners 1 to 4), else when a corner of B lies inside A.
// Quads that cross with no corner inside the other do not overlap.
bool QuadsOverlap(double AX1, double AY1, double AX2, double AY2, double AX3, double AY3, double AX4,
                  double AY4, double BX1, double BY1, double BX2, double BY2, double BX3, double BY3,
                  double BX4, double BY4);
bool QuadsOverlap(const TQuad& a, const TQuad& b);
