/*
 * Writes a byte string to a file atomically, turning I/O failures into std::runtime_error prefixed
 * with the path.
 */
#include "tools/lib/file_io.h"

#include <stdexcept>

#include "platform/textfile.h"

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  try {
    WriteFileAtomic(path, bytes);
  } catch (const EInOutError& e) {
    throw std::runtime_error(path + ": cannot write (" + e.what() + ")");
  }
}
