#pragma once
// The pickups' values for the headless driver (docs/driver.md lists them).
void RegisterPickupDriverValues();
void UnregisterPickupDriverValues();
