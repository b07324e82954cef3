/*
 * Makes a uniquely named folder in the constructor and removes it with its contents in the
 * destructor. The working-folder variant also switches the process into it and back, so two of
 * them must end in reverse order of creation.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

TTempFolder::TTempFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "_XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
  // holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
  Dir = pattern;
}

TTempFolder::~TTempFolder() {
  std::error_code ignored;  // a test that left a read-only file behind still ends cleanly
  fs::remove_all(Dir, ignored);
}

std::string TTempFolder::File(const std::string& name) const { return (Dir / name).string(); }

std::string TTempFolder::Write(const std::string& name, const std::string& bytes) const {
  const fs::path path = Dir / name;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // Flushing here brings a failed write to light; the stream's destructor would swallow it.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
  return path.string();
}

std::string TTempFolder::Read(const std::string& name) const {
  std::ifstream in(Dir / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The base makes the folder first, and Previous is read before the switch below.
TWorkingFolder::TWorkingFolder(const std::string& prefix) : TTempFolder(prefix), Previous(fs::current_path()) {
  fs::current_path(Path());
}

TWorkingFolder::~TWorkingFolder() {
  std::error_code ignored;
  // Runs before the base destructor, so the process has left the folder by the time it is removed.
  fs::current_path(Previous, ignored);
}
