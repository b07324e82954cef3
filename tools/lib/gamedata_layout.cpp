// Placeholder until the layout commands land.
#include <cstdio>

#include "tools/lib/commands.h"

int CmdLayout(const TArgs&) {
  std::fprintf(stderr, "gamedata: not available yet\n");
  return 1;
}
