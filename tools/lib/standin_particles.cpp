// Placeholder until the particles stand-in data lands.
#include "tools/lib/standin.h"

void AddStandinParticles(TStandinData&) {}
