#pragma once
// The one fatal path: the error dialog, the exit-screen state with no countdown, and the end
// of the program. Safe before the exit screen exists, and from worker threads (the work is
// then carried out on the main thread).
#include <functional>
#include <string>

// Message is Windows-1251.
void FatalExit(const std::string& message);
// The same, from a loader thread: queued for the main thread.
void FatalExitFromWorker(const std::string& message);
// Set by the exit screen once it exists: its countdown becomes 0.
extern std::function<void()> ZeroExitCountdown;
// Also asks the main form to close (the failure report of the loaders does).
void FatalExitAndClose(const std::string& message);
// Whether a fatal error ended (or is ending) the program: its exit status is then not 0.
bool FatalErrorHappened();
void MarkFatalError();
void ClearFatalError();  // a fresh start
