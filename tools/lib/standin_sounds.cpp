// Placeholder until the sounds stand-in data lands.
#include "tools/lib/standin.h"

void AddStandinSounds(TStandinData&) {}
