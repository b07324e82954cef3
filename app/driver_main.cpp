// The headless driver: runs the program's main loop on the headless backend from a script
// (a file named on the command line, or standard input). See platform/driver_script.h.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "driver/install.h"
#include "platform/backend.h"
#include "platform/driver_script.h"
#include "platform/thread.h"
#include "menus/program_entry.h"

namespace {
// What the driver runs: the game's own start-up and shutdown, with the driver's values and
// commands put in by the start-up hook.
bool StartProgram() {
  UseGameDriver();
  return GameStartup();
}
void StopProgram() { GameShutdown(); }
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SetBackend(TBackendKind::Headless);
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [SCRIPT]\n", argv[0]);
    return 2;
  }
  std::ifstream file;
  if (argc == 2) {
    file.open(argv[1]);
    if (!file) {
      std::fprintf(stderr, "cannot read script %s\n", argv[1]);
      return 2;
    }
  }
  if (!StartProgram()) {
    std::fprintf(stderr, "the program did not start\n");
    return 1;
  }
  const int rc = RunDriverScript(argc == 2 ? static_cast<std::istream&>(file) : std::cin, std::cout, std::cerr);
  StopProgram();
  JoinAllThreads();
  return rc;
}
