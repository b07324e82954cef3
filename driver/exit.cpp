// Exit screen values: ExitCountdown (tenths still to wait), ExitActive, ExitButtonEnabled
// ("none" without an exit button) and ShellOpenCount (what the game asked the shell to open so
// far; the last one is the settings driver's LastShellOpen).
#include "driver/exit.h"

#include <string>

#include "menus/share_screen.h"
#include "platform/driver_values.h"
#include "platform/system.h"
#include "shell/globals.h"

namespace {
const char* const kNames[] = {"ExitCountdown", "ExitActive", "ExitButtonEnabled", "ShellOpenCount"};

std::string ExitButtonEnabled() {
  if (!ShareScreen) return "none";
  const TButton* exit = nullptr;
  for (const TButton* b = ShareScreen->Buttons.get(); b; b = b->Next.get())
    if (b->IsExit()) exit = b;
  return exit ? std::to_string(exit->Enabled) : "none";
}
}  // namespace

void RegisterExitDriverValues() {
  RegisterDriverValue("ExitCountdown", [] { return std::to_string(ShareScreen ? ShareScreen->Countdown : 0); });
  RegisterDriverValue("ExitActive", [] { return std::to_string(ShareScreen ? ShareScreen->Active : 0); });
  RegisterDriverValue("ExitButtonEnabled", ExitButtonEnabled);
  RegisterDriverValue("ShellOpenCount", [] { return std::to_string(CapturedShellOpens().size()); });
}

void UnregisterExitDriverValues() {
  for (const char* name : kNames) UnregisterDriverValue(name);
}
