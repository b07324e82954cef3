// Stand-in fruit, crystals, bonuses, the exit portal and hazards: their pictures and their places in the levels.
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

void AddStandinPickupPictures(TStandinData&) {}

void AddStandinPickupObjects(TStandinLevel&) {}
