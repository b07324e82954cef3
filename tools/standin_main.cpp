// standin: writes the stand-in data (pictures, fonts, particle definitions, sounds, maps and the
// menu layout) into a game folder, so the program starts and runs without the real data.
// Usage: standin GAME_FOLDER [--force]
// Files are rewritten only when their content changed, so a second run leaves them alone.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/lib/standin.h"

namespace {
int Usage(FILE* to, int status) {
  std::fprintf(to,
               "usage: standin GAME_FOLDER [--force]\n"
               "  writes the stand-in data into GAME_FOLDER (created when missing); --force rewrites\n"
               "  every file, otherwise only files whose content changed\n");
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  bool force = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") return Usage(stdout, 0);
    if (a == "--force") {
      force = true;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "standin: unknown option %s\n", a.c_str());
      return Usage(stderr, 2);
    } else if (folder.empty() && !a.empty()) {
      folder = a;
    } else {
      std::fprintf(stderr, "standin: one game folder only\n");
      return Usage(stderr, 2);
    }
  }
  if (folder.empty()) return Usage(stderr, 2);
  try {
    const int written = WriteStandinData(folder, force);
    if (written) std::printf("standin: wrote %d file(s) into %s\n", written, folder.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "standin: %s\n", e.what());
    return 1;
  }
  return 0;
}
