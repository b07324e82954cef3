#pragma once
// The game's one report channel: a line on standard error per call, whole even when a loader
// thread and the main thread report at once. Texts are UTF-8 (convert game text first).
#include <string>

void LogLine(const std::string& line);
// printf-style; the line ends are added.
void LogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
