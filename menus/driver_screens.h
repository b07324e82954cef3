#pragma once
// The headless driver's values and commands of the game screens (docs/platform.md).
void RegisterScreenDriverValues();
void UnregisterScreenDriverValues();
