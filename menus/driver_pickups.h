#pragma once
// The pickups' values for the headless driver (docs/platform.md lists them).
void RegisterPickupDriverValues();
void UnregisterPickupDriverValues();
