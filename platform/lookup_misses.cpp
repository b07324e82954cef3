#include "platform/lookup_misses.h"

#include <mutex>
#include <set>

#include "platform/ascii.h"

namespace {
std::mutex Lock;
std::set<std::string>& Misses() {
  static std::set<std::string> misses;
  return misses;
}
}  // namespace

void NoteLookupMiss(const char* kind, std::string_view name) {
  std::string key = std::string(kind) + ":" + LowerAscii(name);
  // Frames look the same names up again and again; the set stays as small as the data's gaps.
  std::lock_guard<std::mutex> hold(Lock);
  Misses().insert(std::move(key));
}

std::vector<std::string> LookupMisses() {
  std::lock_guard<std::mutex> hold(Lock);
  return {Misses().begin(), Misses().end()};
}

void ClearLookupMisses() {
  std::lock_guard<std::mutex> hold(Lock);
  Misses().clear();
}
