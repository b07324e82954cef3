#pragma once
// Depths of sprites placed in front of another. A map object's depth is the map's real rounded
// into 32 bits, so it may sit at the top of the range; a part drawn above it stays at the top
// rather than wrapping round to the back.
#include <algorithm>
#include <cstdint>
#include <limits>

// z + k, held within the 32-bit range.
constexpr int32_t DepthAbove(int32_t z, int32_t k) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{z} + k, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
