// Stand-in tiles, decoration, ladders, air tubes and platforms: their pictures and their places in the levels.
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

void AddStandinTerrainPictures(TStandinData&) {}

void AddStandinTerrainObjects(TStandinLevel&) {}
