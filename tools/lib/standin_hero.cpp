// Stand-in pictures of the hero.
#include "tools/lib/standin.h"

void AddStandinHeroPictures(TStandinData&) {}
