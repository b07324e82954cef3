#pragma once
// Driver values of the program's core: what start-up loading left in the shared state.

void RegisterCoreDriverValues();
void UnregisterCoreDriverValues();
