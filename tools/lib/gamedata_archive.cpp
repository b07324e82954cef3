// Placeholder until the archive commands land.
#include <cstdio>

#include "tools/lib/commands.h"

int CmdArchive(const TArgs&) {
  std::fprintf(stderr, "gamedata: not available yet\n");
  return 1;
}
int CmdImage(const TArgs&) {
  std::fprintf(stderr, "gamedata: not available yet\n");
  return 1;
}
int CmdFont(const TArgs&) {
  std::fprintf(stderr, "gamedata: not available yet\n");
  return 1;
}
