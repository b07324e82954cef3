#pragma once
// Whole-file reading and writing for the data tools; errors name the file.
#include <string>

std::string ReadWholeFile(const std::string& path);  // raises std::runtime_error
// Atomic (temporary file, flush, rename); raises std::runtime_error.
void WriteWholeFile(const std::string& path, const std::string& bytes);
