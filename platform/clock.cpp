#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/backend.h"

namespace {
std::atomic<uint32_t> FakeNow{0};

uint32_t RealNow() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  const auto ms = duration_cast<milliseconds>(steady_clock::now() - start).count();
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));  // wraps like the system counter
}
}  // namespace

uint32_t GetTickCount() {
  if (Backend() == TBackendKind::Headless) return FakeNow.load();
  return RealNow();
}

void SleepMs(int ms) {
  if (ms <= 0) return;
  if (Backend() == TBackendKind::Headless) {
    FakeNow.fetch_add(static_cast<uint32_t>(ms));
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void HeadlessAdvanceClock(uint32_t ms) { FakeNow.fetch_add(ms); }
void HeadlessSetClock(uint32_t ms) { FakeNow.store(ms); }
