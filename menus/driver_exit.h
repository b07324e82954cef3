#pragma once
// The headless driver's values of the exit screen and the shell (docs/platform.md).
void RegisterExitDriverValues();
void UnregisterExitDriverValues();
