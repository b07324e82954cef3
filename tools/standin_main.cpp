// standin: writes the stand-in data (pictures, fonts, particle definitions, sounds, maps and the
// menu layout) into a game folder, so the program starts and runs without the real data.
// Usage: standin GAME_FOLDER [--force]
// Files are rewritten only when their content changed, so a second run leaves them alone.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/lib/standin.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: standin GAME_FOLDER [--force]\n");
    return 2;
  }
  const bool force = argc > 2 && std::string(argv[2]) == "--force";
  try {
    const int written = WriteStandinData(argv[1], force);
    if (written) std::printf("standin: wrote %d file(s) into %s\n", written, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "standin: %s\n", e.what());
    return 1;
  }
  return 0;
}
