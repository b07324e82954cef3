/*
 * Builds each line in full, then writes it to standard error under one lock so that lines from
 * different threads do not mix.
 */
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

void LogLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(LogMutex());
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void LogFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The measuring pass uses up the list it is given, so it gets a copy and the writing pass the
  // original.
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  // A formatting error (negative n) still logs an empty line.
  if (n > 0) {
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    line.assign(buf.data(), static_cast<size_t>(n));
  }
  va_end(args);
  LogLine(line);
}

std::string LogQuote(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return "'" + text + "'";
  return "'" + text.substr(0, maxBytes) + "...' (" + std::to_string(text.size()) + " bytes)";
}
