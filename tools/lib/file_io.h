#pragma once
// Whole-file reading and writing for the data tools; errors name the file.
#include <cstddef>
#include <string>

#include "platform/whole_file.h"

// The most a tool reads of one input file that has no cap of its own in the game.
inline constexpr size_t kMaxToolInputBytes = size_t{1} << 30;

// Atomic (temporary file, flush, rename); raises std::runtime_error.
void WriteWholeFile(const std::string& path, const std::string& bytes);
