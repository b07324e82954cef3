#pragma once
// Walking a map object's waypoints, the same for the creatures and the moving platforms.
#include <cstddef>
#include <cstdint>

#include "levels/map_loader.h"
#include "platform/numbers.h"

// The waypoint after current, forward for a direction above 0 and back otherwise, wrapping at
// both ends of count waypoints.
inline int32_t NextWaypointIndex(int32_t current, int32_t direction, size_t count) {
  const int32_t last = static_cast<int32_t>(count) - 1;
  if (direction > 0) return current >= last ? 0 : current + 1;
  return current <= 0 ? last : current - 1;
}

// The ticks (1/75 s) to wait at a waypoint: its first value, none without one.
inline int32_t WaypointWait(const TCheckPoint& p) { return p.Values.empty() ? 0 : RoundHalfEven(p.Values[0]); }

// Counts a wait down by the frame's ticks; it ends on the frame after it ran out.
template <class TFlag>
void CountDownWaypointWait(double& timer, TFlag& waiting, double frameTime) {
  if (timer > 0)
    timer -= frameTime * 75;
  else
    waiting = false;
}
