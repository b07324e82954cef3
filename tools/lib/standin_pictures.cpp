// Placeholder until the pictures stand-in data lands.
#include "tools/lib/standin.h"

void AddStandinPictures(TStandinData&) {}
