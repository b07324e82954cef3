/*
 * Sets up a pipe or a file with a hole on disk and runs a reader against a time limit, with POSIX
 * calls for what the standard library lacks.
 */
#include "tests/support/hostile_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

bool MakePipe(const std::string& path) {
  std::error_code ec;
  // mkfifo refuses a path that exists; a failed removal shows up there.
  std::filesystem::remove(path, ec);
  return mkfifo(path.c_str(), 0600) == 0;
}

bool ReturnsWithoutWaiting(const std::string& pipePath, const std::function<void()>& read) {
  auto done = std::async(std::launch::async, read);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
    // get rethrows what read threw, so an exception reaches the test.
    done.get();
    return true;
  }
  // A writer coming and going gives the blocked reader its open and then an end of file.
  const int fd = open(pipePath.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) close(fd);
  done.wait();
  return false;
}

void WriteSparse(const std::string& path, const std::string& bytes, uint64_t size) {
  // The temporary stream closes at the semicolon, so the bytes are written before truncate sets
  // the size.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  if (truncate(path.c_str(), static_cast<off_t>(size)) != 0) ADD_FAILURE() << "cannot extend " << path;
}
