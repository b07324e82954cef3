#pragma once
// The game's one report channel: a line on standard error per call, whole even when a loader
// thread and the main thread report at once. Texts are UTF-8 (convert game text first).
#include <cstddef>
#include <string>

void LogLine(const std::string& line);
// printf-style; the line ends are added.
void LogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A piece of outside text quoted for a log line: at most its first maxBytes bytes, and when
// it was cut, how long it was. A damaged file's line never floods the log.
constexpr size_t kLogQuoteBytes = 200;
std::string LogQuote(const std::string& text, size_t maxBytes = kLogQuoteBytes);
