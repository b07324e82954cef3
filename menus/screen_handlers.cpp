// The per-state handler table of the state machine. Each screen's own code puts its enter,
// update and leave handlers here as it is built.
#include "menus/game_menu.h"

void TGameMenu::InstallHandlers() {
  for (int i = 0; i < kScreenStateCount; ++i) {
    Handlers[i] = {};
    const auto s = static_cast<TScreenState>(i);
    if (s == gsNone || s == gsReserved10 || s == gsReserved15 || s == gsResumeDelay) continue;
    // Minimal update for screens not built yet: show their scene and nothing more.
    Handlers[i].Update = [] { RenderAndPresent(); };
  }
  Handlers[gsLoading].Enter = [this] { EnterLoading(); };
  Handlers[gsLoading].Update = [this] { UpdateLoading(); };
}
