#pragma once
// Real-to-integer conversions with defined results.
// A plain cast of NaN or of an out-of-range real is undefined behaviour in C++;
// these give 0 for NaN and saturate at the integer limits otherwise.
#include <cstdint>

// Round to nearest, halves to the even neighbour (2.5 -> 2, -1.5 -> -2).
int32_t RoundHalfEven(double v);
int64_t RoundHalfEven64(double v);
// The same rounding of an extended intermediate, kept as a real (NaN and infinities pass through).
long double RoundHalfEvenReal(long double v);
// Toward zero (10.7 -> 10, -0.7 -> 0).
int32_t Trunc(double v);
int64_t Trunc64(double v);
