#include "shell/fatal.h"

#include "platform/form.h"
#include "platform/system.h"
#include "shell/globals.h"

std::function<void()> ZeroExitCountdown;

void FatalExit(const std::string& message) {
  GameState = gsExitScreen;
  if (ZeroExitCountdown) ZeroExitCountdown();
  ShowMessageDlg(message, TMsgIcon::Error);
  Application.Terminate();
}

void FatalExitFromWorker(const std::string& message) {
  Application.PostToMain([message] { FatalExit(message); });
}

void FatalExitAndClose(const std::string& message) {
  FatalExit(message);
  Application.RequestClose();
}
