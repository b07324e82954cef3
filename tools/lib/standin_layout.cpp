// Placeholder until the layout stand-in data lands.
#include "tools/lib/standin.h"

void AddStandinLayout(TStandinData&) {}
