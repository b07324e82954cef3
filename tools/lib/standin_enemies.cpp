// Stand-in enemies: their pictures and their places in the levels.
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

void AddStandinEnemyPictures(TStandinData&) {}

void AddStandinEnemyObjects(TStandinLevel&) {}
