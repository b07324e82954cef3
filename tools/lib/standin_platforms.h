#pragma once
// Stand-in ladders, air tubes and platforms; called from the terrain's hooks.
#include "tools/lib/standin.h"
#include "tools/lib/standin_level.h"

void AddStandinPlatformPictures(TStandinData& data);
void AddStandinPlatformObjects(TStandinLevel& level);
