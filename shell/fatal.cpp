/*
 * Ends the program after a fatal error: the flag and exit state are set before the dialog appears,
 * and termination is requested after it.
 */
#include "shell/fatal.h"

#include <atomic>

#include "platform/form.h"
#include "platform/system.h"
#include "shell/globals.h"

std::function<void()> ZeroExitCountdown;

namespace {
std::atomic<bool> FatalError{false};
}  // namespace

bool FatalErrorHappened() { return FatalError; }
void MarkFatalError() { FatalError = true; }
void ClearFatalError() { FatalError = false; }

void FatalExit(const std::string& message) {
  MarkFatalError();
  GameState = gsExitScreen;
  // Calling an empty std::function would throw.
  if (ZeroExitCountdown) ZeroExitCountdown();
  ShowMessageDlg(message, TMsgIcon::Error);
  Application.Terminate();
}

void FatalExitFromWorker(const std::string& message) {
  // Captured by copy, since the caller's string may be gone when this runs.
  Application.PostToMain([message] { FatalExit(message); });
}

void FatalExitAndClose(const std::string& message) {
  FatalExit(message);
  Application.RequestClose();
}
