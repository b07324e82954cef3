// Placeholder until the map commands land.
#include <cstdio>

#include "tools/lib/commands.h"

int CmdMap(const TArgs&) {
  std::fprintf(stderr, "gamedata: not available yet\n");
  return 1;
}
