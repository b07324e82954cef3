/*
 * Opens a path, checks on the open descriptor that it is a regular file, then reads it in pieces
 * of up to 65536 bytes. A TRegularFile owns the descriptor, so an error thrown after the open
 * still closes it. The cap is tested against the size at opening, then against the bytes that
 * arrive.
 */
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/textfile.h"

namespace {
[[noreturn]] void IoFail(const std::string& path, const std::string& what) {
  throw EInOutError(path + ": " + what);
}
}  // namespace

TRegularFile& TRegularFile::operator=(TRegularFile&& other) noexcept {
  if (this != &other) {
    if (Fd >= 0) ::close(Fd);
    Fd = other.Fd;
    Size = other.Size;
    // Otherwise both objects would close the same descriptor.
    other.Fd = -1;
  }
  return *this;
}

TRegularFile::~TRegularFile() {
  if (Fd >= 0) ::close(Fd);
}

TRegularFile TRegularFile::Open(const std::string& path) {
  TRegularFile f;
  // Without O_NONBLOCK opening a pipe waits for a writer; a regular file ignores the flag.
  f.Fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (f.Fd < 0) IoFail(path, std::string("cannot open (") + std::strerror(errno) + ")");
  struct stat st;
  if (::fstat(f.Fd, &st) != 0) IoFail(path, std::string("cannot read (") + std::strerror(errno) + ")");
  if (!S_ISREG(st.st_mode)) IoFail(path, "cannot open (not a regular file)");
  f.Size = st.st_size > 0 ? static_cast<int64_t>(st.st_size) : 0;
  return f;
}

std::string ReadWholeFile(const std::string& path, size_t maxBytes, TByteReader::TFailHook fail) {
  const TRegularFile f = TRegularFile::Open(path);
  const auto tooLarge = [&] {
    const std::string what = "file larger than " + std::to_string(maxBytes) + " bytes";
    // A hook that returns falls through to the throw, so reading never continues past the cap.
    if (fail) fail(path, EDataError::NoOffset, what);
    throw EDataError(path, EDataError::NoOffset, what);
  };
  if (static_cast<uint64_t>(f.Size) > maxBytes) tooLarge();
  // The size is only a hint: the file may grow or shrink while it is read.
  std::string data;
  data.reserve(std::min(static_cast<size_t>(f.Size), maxBytes));
  char buf[65536];
  for (;;) {
    const ssize_t got = ::read(f.Fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) IoFail(path, std::string("cannot read (") + std::strerror(errno) + ")");
    if (got == 0) break;
    // data never exceeds maxBytes, so the subtraction cannot wrap: with a cap of 100000 and 65536
    // bytes held, a piece over 34464 is refused before it is appended.
    if (static_cast<size_t>(got) > maxBytes - data.size()) tooLarge();
    data.append(buf, static_cast<size_t>(got));
  }
  return data;
}
