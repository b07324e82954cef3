#pragma once
// What the headless driver adds to the game: every value and command of this folder, put in
// and taken out through the start-up hook (menus/program_entry.h). Only the driver and the
// tests link it; the game program never does.

// Sets the start-up hook: every GameStartup from now on installs the driver, GameShutdown
// removes it.
void UseGameDriver();
// What the hook runs: registers every value and command and the screenshot, and removes them.
void InstallGameDriver();
void RemoveGameDriver();
