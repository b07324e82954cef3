// Stand-in turrets and projectiles: their pictures and their places in the levels.
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

void AddStandinTurretPictures(TStandinData&) {}

void AddStandinTurretObjects(TStandinLevel&) {}
