#!/usr/bin/env python3
"""Prints the slanted-edge cases of geometry_test.cpp, worked out apart from the C++ code.

The angle-sum test runs on the x87 extended type: every operation rounds to a 64-bit
mantissa, the unit-vector components and each angle in degrees are rounded to double. mpmath
at 64 bits does the same operations with the same rounding. Points on a slanted edge are where
the extended result differs from plain double: a dot product just beyond -1 gives NaN.
Run: python3 tests/levels/point_in_quad_cases.py (needs python3-mpmath).
"""
import math

import mpmath
from mpmath import mp, mpf

mp.prec = 64
DEGREES = mpf('57.295779513082320877')


def to_double(x):
    mp.prec = 53
    r = +x
    mp.prec = 64
    return r


def extended_sum(px, py, quad):
    ux, uy = [], []
    for cx, cy in quad:
        vx, vy = mpf(cx) - mpf(px), mpf(cy) - mpf(py)
        length = mpmath.sqrt(vx * vx + vy * vy)
        if length == 0:
            return None  # 0/0: NaN
        ux.append(to_double(vx / length))
        uy.append(to_double(vy / length))
    total = mpf(0)
    for a, b in ((0, 1), (1, 2), (2, 3), (0, 3)):
        x = ux[a] * ux[b] + uy[a] * uy[b]
        s = (1 + x) * (1 - x)
        if s < 0:
            return None  # sqrt of a negative: NaN
        total += to_double(mpmath.atan2(mpmath.sqrt(s), x) * DEGREES)
    return total


def double_sum(px, py, quad):
    ux, uy = [], []
    for cx, cy in quad:
        vx, vy = cx - px, cy - py
        length = math.sqrt(vx * vx + vy * vy)
        if length == 0:
            return None
        ux.append(vx / length)
        uy.append(vy / length)
    total = 0.0
    for a, b in ((0, 1), (1, 2), (2, 3), (0, 3)):
        x = ux[a] * ux[b] + uy[a] * uy[b]
        s = (1 + x) * (1 - x)
        if s < 0:
            return None
        total += math.atan2(math.sqrt(s), x) * 57.295779513082320877
    return total


def inside(s):
    return s is not None and s >= 355


QUADS = [
    ((0, 50), (75, 0), (75, 75), (0, 75)),
    ((0, 0), (75, 25), (75, 75), (0, 75)),
    ((0, 25), (75, 50), (75, 75), (0, 75)),
    ((0, 0), (150, 75), (150, 150), (0, 150)),
    ((0, 37.5), (75, 0), (75, 75), (0, 75)),
]


def main():
    rows = []
    for quad in QUADS:
        (x1, y1), (x2, y2) = quad[0], quad[1]
        differ = {True: [], False: []}
        for i in range(1, 300):
            t = i / 300
            px, py = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
            e = extended_sum(px, py, quad)
            if inside(e) != inside(double_sum(px, py, quad)):
                differ[inside(e)].append((px, py))
        # A few of each outcome where double precision answers the other way.
        for outcome in (False, True):
            picks = differ[outcome]
            for k in range(min(2, len(picks))):
                rows.append((quad, picks[k * len(picks) // 2], outcome))
        # Just off the edge's middle, inward and outward: the tolerance.
        mx, my = (x1 + x2) / 2, (y1 + y2) / 2
        nx, ny = (y2 - y1), -(x2 - x1)  # the outward normal of these quads' first edge
        n = math.hypot(nx, ny)
        for d in (-1.0, 0.5, 1.5, 3.0, 6.0):
            p = (mx + nx / n * d, my + ny / n * d)
            rows.append((quad, p, inside(extended_sum(p[0], p[1], quad))))
    rows.append((QUADS[0], (30, 30), inside(extended_sum(30, 30, QUADS[0]))))
    for quad, (px, py), want in rows:
        corners = ", ".join(f"{x!r}, {y!r}" for x, y in quad)
        print(f"      {{{px!r}, {py!r}, {{{corners}}}, {'true' if want else 'false'}}},")


if __name__ == "__main__":
    main()
