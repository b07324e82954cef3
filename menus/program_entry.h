#pragma once
// The program's start and end. ProgramEntry runs the whole program; the headless driver calls
// GameStartup, drives the loop itself and then calls GameShutdown.

// What the headless driver adds to the game (driver/install.h) goes in through this hook; the
// game program sets none. Install runs once the form is wired and before FormCreate (so that a
// value can watch the form's timers from the first state on), Remove in GameShutdown once the
// form is destroyed and the loaders are joined, before the form is freed.
struct TStartupHook {
  void (*Install)() = nullptr;
  void (*Remove)() = nullptr;
};
void SetStartupHook(TStartupHook hook);

// Creates Form1, wires its events, the device and the timers to the form's handlers, runs the
// start-up hook and FormCreate. False when start-up ended the program (a device that would not
// start).
bool GameStartup();
// FormDestroy, the loader threads joined, the start-up hook's Remove, and the freeing of the
// form and what it owns.
void GameShutdown();
// Start-up, the message loop, shutdown; answers the process exit code.
int ProgramEntry();
