// gamedata: writer and reader of the game's data formats.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/lib/commands.h"

namespace {
// Errors print this to stderr by default; a request for help passes stdout, so its text can be
// piped.
void Usage(FILE* to = stderr) {
  std::fprintf(to,
               "usage: gamedata archive|image|font|pss|map|layout <subcommand> ...\n"
               "  archive list FILE | extract FILE KEY OUT | pack OUT [--type N KEY=FILE]...\n"
               "  image pack OUT.entry PNG --pattern W H [--format N] | image info FILE KEY\n"
               "  image export FILE KEY OUT.png   (every pattern as one PNG sheet)\n"
               "  font pack OUT.entry ...\n"
               "  pss dump FILE KEY | pss pack OUT.entry NAME=VALUE...\n"
               "  map dump FILE | map build JSON OUT\n"
               "  layout dump FILE | layout build JSON OUT\n");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage();
    return 2;
  }
  const std::string first = argv[1];
  if (first == "--help" || first == "-h" || first == "help") {
    Usage(stdout);
    return 0;
  }
  // Drops the program name and the command, so "map dump a.map" hands CmdMap {"dump", "a.map"}.
  // With a command alone the list is empty, and the command has to cope with that.
  TArgs args(argv + 2, argv + argc);
  const char* cmd = argv[1];
  // A command's own result becomes the exit code; an exception becomes a message and code 1.
  try {
    if (!std::strcmp(cmd, "archive")) return CmdArchive(args);
    if (!std::strcmp(cmd, "image")) return CmdImage(args);
    if (!std::strcmp(cmd, "font")) return CmdFont(args);
    if (!std::strcmp(cmd, "pss")) return CmdPss(args);
    if (!std::strcmp(cmd, "map")) return CmdMap(args);
    if (!std::strcmp(cmd, "layout")) return CmdLayout(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gamedata: %s\n", e.what());
    return 1;
  }
  // Each match above returns, so only an unknown command gets here; like a missing one, it ends
  // with 2.
  Usage();
  return 2;
}
