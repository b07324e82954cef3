#pragma once
// The headless driver's values and commands of the game screens (docs/driver.md).
void RegisterScreenDriverValues();
void UnregisterScreenDriverValues();
