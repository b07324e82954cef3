#include "platform/signals.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace {
volatile sig_atomic_t Pending = 0;
volatile sig_atomic_t InDialog = 0;
pid_t ProgramPid = 0;

void OnSignal(int sig) {
  Pending = sig;
  if (InDialog) _exit(128 + sig);  // the dialog's own process gets its death signal
}

// SDL shows its message box from a forked process; without this it would stay on screen
// when the game is killed.
void InForkedChild() {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != ProgramPid) _exit(1);  // the program ended before the signal was set
}
}  // namespace

void InstallTerminationSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ProgramPid = getpid();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  pthread_atfork(nullptr, nullptr, InForkedChild);
}

int TerminationSignal() { return Pending; }
void ClearTerminationSignal() { Pending = 0; }
void SetInModalDialog(bool on) { InDialog = on ? 1 : 0; }
