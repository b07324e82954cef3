#pragma once
// A small level of a test's own over the stand-in data: a flat floor of ground cells on row
// 10 and the start at x 150, with the test's objects. Written with the tools' map writer: the
// objects carry parameters that no stand-in level has.
#include <string>
#include <vector>

#include "levels/map_loader.h"
#include "tools/lib/standin_level.h"

constexpr double kFloorTop = 796;  // the surface of a ground tile on row 10

// The map file's bytes.
std::string FlatLevelMap(std::vector<TObjectInfo> objects);
