/*
 * Rounds or truncates the real first, then passes it to one template that clamps it, so the final
 * cast sees only values the integer can hold.
 */
#include "platform/numbers.h"

#include <cmath>
#include <limits>

namespace {
template <typename I>
I Saturate(double v) {
  if (std::isnan(v)) return 0;
  // Compare against the limits as doubles: the upper one is exact for 2^31 and 2^63.
  const double hi = std::ldexp(1.0, std::numeric_limits<I>::digits);
  // For int32_t hi is 2147483648.0, so 3e9 gives 2147483647, while exactly -2147483648.0 passes
  // both tests and is cast.
  if (v >= hi) return std::numeric_limits<I>::max();
  if (v < -hi) return std::numeric_limits<I>::min();
  return static_cast<I>(v);
}
}  // namespace

// std::nearbyint follows the current rounding mode; halves go to even in the default one.
int32_t RoundHalfEven(double v) { return Saturate<int32_t>(std::nearbyint(v)); }
int64_t RoundHalfEven64(double v) { return Saturate<int64_t>(std::nearbyint(v)); }
long double RoundHalfEvenReal(long double v) { return std::nearbyint(v); }
int32_t Trunc(double v) { return Saturate<int32_t>(std::trunc(v)); }
int64_t Trunc64(double v) { return Saturate<int64_t>(std::trunc(v)); }
