#pragma once
// Where the camera goes for the hero at a world point, and the hero's scroll states there:
// held at screen x 370 in the middle of the map, free at either end.
#include <cstdint>

struct TCameraPlacement {
  double CameraX = 0, CameraY = 0;
  int32_t RightScroll = 0, LeftScroll = 0;
};

TCameraPlacement PlaceCamera(double x, double y, int32_t mapWidth, int32_t mapHeight);
