#pragma once
// Keys of the sdl backend (private to the platform layer).
#include "platform/keys.h"

// SDL scancode (layout-independent position) to virtual-key code; 0 when the key has none.
int ScancodeToVk(int sdlScancode);
