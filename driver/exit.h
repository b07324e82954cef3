#pragma once
// The headless driver's values of the exit screen and the shell (docs/driver.md).
void RegisterExitDriverValues();
void UnregisterExitDriverValues();
