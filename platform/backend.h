#pragma once
// Which backend runs: "sdl" (a real window) or "headless" (software rendering into an
// 800 x 600 surface, a clock the caller advances, input from a script, dialogs captured).
// Read once from the environment variable VORPEL_BACKEND (default "sdl").
#include <string>

enum class TBackendKind { Sdl, Headless };

TBackendKind Backend();
void SetBackend(TBackendKind kind);  // before anything starts (the driver and tests)
