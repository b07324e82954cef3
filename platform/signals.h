#pragma once
// SIGTERM and SIGINT end the program through its normal shutdown; a process forked for a
// dialog ends with the program.

// Catches SIGTERM and SIGINT (SDL is told to leave them alone) and makes every child forked
// from now on die with the thread that forked it. Call before SDL starts; idempotent.
void InstallTerminationSignals();
// The signal that asked the program to end, or 0.
int TerminationSignal();
void ClearTerminationSignal();  // tests
// While a modal dialog runs the loop cannot answer: a signal then ends the process at once.
void SetInModalDialog(bool on);
