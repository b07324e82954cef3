// The game program. Until the game's start-up exists it shows the platform's test scene.
#include <cstdio>

#include "platform/form.h"
#include "platform/test_scene.h"
#include "platform/thread.h"

namespace {
// What the program runs. When the game's start-up exists, these two become
// GameStartup() and GameShutdown() from menus/program_entry.h.
bool StartProgram() { return StartTestScene(); }
void StopProgram() { StopTestScene(); }
}  // namespace

int main() {
  if (!StartProgram()) {
    std::fprintf(stderr, "the program did not start\n");
    return 1;
  }
  Application.Run();
  StopProgram();
  JoinAllThreads();
  return 0;
}
