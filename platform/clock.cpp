/*
 * Passes clock reads and waits on to the current platform backend.
 */
#include "platform/clock.h"

#include "platform/backend.h"

uint32_t GetTickCount() { return CurrentBackend().Now(); }

void SleepMs(int ms) { CurrentBackend().Sleep(ms); }
