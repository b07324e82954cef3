/*
 * Computes the offset that turns world into screen positions, keeping the view within the map's
 * ends.
 */
#include "levels/camera_placement.h"

TCameraPlacement PlaceCamera(double x, double y, int32_t mapWidth, int32_t mapHeight) {
  TCameraPlacement c;
  const double width = mapWidth, height = mapHeight;
  // With height 1000, y 500 gives -250 (hero at screen 250); y 900 gives -400.
  c.CameraY = height - y >= 350 ? 250 - y : 600 - height;
  if (x >= 370 && width - x >= 370) {
    c.CameraX = 370 - x;
    c.RightScroll = 1;
    c.LeftScroll = 1;
  } else if (x < 370) {
    c.CameraX = 0;
    c.RightScroll = 0;
    c.LeftScroll = 2;
  } else {
    c.CameraX = 800 - width;
    c.RightScroll = 2;
    c.LeftScroll = 0;
  }
  return c;
}
