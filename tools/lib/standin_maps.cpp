// Placeholder until the maps stand-in data lands.
#include "tools/lib/standin.h"

void AddStandinMaps(TStandinData&) {}
