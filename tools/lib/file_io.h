#pragma once
// Whole-file reading and writing for the data tools; errors name the file.
#include <cstddef>
#include <cstdint>
#include <string>

// Raises std::runtime_error, also for a file larger than maxBytes.
std::string ReadWholeFile(const std::string& path, size_t maxBytes = SIZE_MAX);
// Atomic (temporary file, flush, rename); raises std::runtime_error.
void WriteWholeFile(const std::string& path, const std::string& bytes);
