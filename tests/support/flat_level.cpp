/*
 * Builds the map text for a one-screen-high test level by wrapping the caller's objects between a
 * start object and a row of ground.
 */
#include "tests/support/flat_level.h"

#include "tools/lib/map_json.h"

std::string FlatLevelMap(std::vector<TObjectInfo> objects) {
  TMapInfo info;
  info.Name = "pickups";
  info.Width = 28 * 75;
  info.Height = 900;
  info.Params = {{"back", "levelback"}, {"parallax", "parallax"}, {"shine", "false"}, {"clouds", "clouds"}};
  objects.insert(objects.begin(), StandinObject(999, 150, 560, 10, ""));
  // Cells start at x 0, 75 and so on to 2025, filling the width of 2100.
  for (int c = 0; c < 28; ++c) objects.push_back(StandinObject(1, c * 75, 750, 0, "ground"));
  return WriteMap(info, objects);
}
