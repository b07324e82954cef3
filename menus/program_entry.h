#pragma once
// The program's start and end. ProgramEntry runs the whole program; the headless driver calls
// GameStartup, drives the loop itself and then calls GameShutdown.

// Creates Form1, wires its events, the device and the timers to the form's handlers, registers
// the driver's values and runs FormCreate. False when start-up ended the program (a device that
// would not start).
bool GameStartup();
// FormDestroy, the loader threads joined, and the freeing of the form and what it owns.
void GameShutdown();
// Start-up, the message loop, shutdown; answers the process exit code.
int ProgramEntry();
