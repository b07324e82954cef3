#pragma once
// Hostile files for the readers' tests: a pipe with no writer in a reader's way, and a file
// made larger than a cap without taking its size on disk.
#include <cstdint>
#include <functional>
#include <string>

// Makes a pipe (FIFO) at path, replacing any file there; false when it cannot be made.
bool MakePipe(const std::string& path);
// Runs `read` on a thread of its own while nothing writes to the pipe at pipePath. Answers true
// when it returned by itself within 10 s. Otherwise the pipe's write end is opened and closed,
// which releases a reader blocked in open or read, and the answer is false.
bool ReturnsWithoutWaiting(const std::string& pipePath, const std::function<void()>& read);
// Writes bytes to path and then extends the file with a hole to size bytes in all (no disk
// space is taken for the hole; it reads as zero bytes).
void WriteSparse(const std::string& path, const std::string& bytes, uint64_t size);
