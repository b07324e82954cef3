#pragma once
// Milliseconds since start-up as a 32-bit counter that wraps, like the system tick count.
// On the headless backend the caller advances it.
#include <cstdint>

uint32_t GetTickCount();
void SleepMs(int ms);
// The headless backend's clock (SleepMs advances it too, without waiting).
void HeadlessAdvanceClock(uint32_t ms);
void HeadlessSetClock(uint32_t ms);
