#pragma once
// The headless driver's console values: ConsoleLines, LevelOverride, MapOverride, ConsoleAction
// and Flying; registered at start-up, removed at shutdown.
void RegisterConsoleDriverValues();
void UnregisterConsoleDriverValues();
