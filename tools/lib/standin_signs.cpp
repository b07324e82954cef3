// Stand-in checkpoint signs, teleporters, hint signs, the boss and the heads-up pictures: their pictures and their places in the levels.
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

void AddStandinSignPictures(TStandinData&) {}

void AddStandinSignObjects(TStandinLevel&) {}
