#pragma once
// The program's start and end. ProgramEntry runs the whole program; the headless driver calls
// GameStartup, drives the loop itself and then calls GameShutdown.

// Creates Form1, wires its events, the device and the timers to the form's handlers and runs
// FormCreate.
void GameStartup();
// FormDestroy and the freeing of the form and what it owns.
void GameShutdown();
// Start-up, the message loop, shutdown; answers the process exit code.
int ProgramEntry();
