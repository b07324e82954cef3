#include "platform/backend.h"

#include <cstdlib>
#include <cstring>

#include "platform/backends/backends.h"

namespace {
TBackend* Chosen = nullptr;
}  // namespace

void SetBackend(TBackendKind kind) {
  if (kind == TBackendKind::Headless) {
    // Headless runs make no sound of their own; a driver named by the caller still wins.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Chosen = &HeadlessBackend();
  } else {
    Chosen = &SdlBackend();
  }
}

TBackend& CurrentBackend() {
  if (!Chosen) {
    const char* env = std::getenv("VORPEL_BACKEND");
    SetBackend(env && std::strcmp(env, "headless") == 0 ? TBackendKind::Headless : TBackendKind::Sdl);
  }
  return *Chosen;
}
