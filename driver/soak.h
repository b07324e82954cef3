#pragma once
// The random-input soak for the driver and the names the game looked up and did not find.
void RegisterSoakDriver();
void UnregisterSoakDriver();
