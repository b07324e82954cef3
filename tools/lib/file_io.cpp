#include "tools/lib/file_io.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/textfile.h"

std::string ReadWholeFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error(path + ": cannot open");
  std::ostringstream ss;
  ss << f.rdbuf();
  if (f.bad()) throw std::runtime_error(path + ": cannot read");
  return ss.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  try {
    WriteFileAtomic(path, bytes);
  } catch (const EInOutError& e) {
    throw std::runtime_error(path + ": cannot write (" + e.what() + ")");
  }
}
