// Placeholder until the pss commands land.
#include <cstdio>

#include "tools/lib/commands.h"

int CmdPss(const TArgs&) {
  std::fprintf(stderr, "gamedata: not available yet\n");
  return 1;
}
