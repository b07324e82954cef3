#include "platform/pointer.h"

#include <SDL.h>

#include "platform/backend.h"

void ShowSystemPointer(bool show) {
  if (Backend() == TBackendKind::Headless) return;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}
