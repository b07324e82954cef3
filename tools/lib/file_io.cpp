#include "tools/lib/file_io.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/textfile.h"

std::string ReadWholeFile(const std::string& path, size_t maxBytes) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error(path + ": cannot open");
  f.seekg(0, std::ios::end);
  const std::streamoff size = f.tellg();
  if (size < 0) throw std::runtime_error(path + ": cannot read");
  if (static_cast<uint64_t>(size) > maxBytes)
    throw std::runtime_error(path + ": larger than " + std::to_string(maxBytes) + " bytes");
  f.seekg(0);
  std::string data(static_cast<size_t>(size), '\0');
  if (!f.read(data.data(), size)) throw std::runtime_error(path + ": cannot read");
  return data;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  try {
    WriteFileAtomic(path, bytes);
  } catch (const EInOutError& e) {
    throw std::runtime_error(path + ": cannot write (" + e.what() + ")");
  }
}
