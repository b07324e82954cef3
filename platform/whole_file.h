#pragma once
// The one door for reading outside data: a file is opened without waiting and read only when it
// is a regular file, so a pipe, a device or a folder in its place never blocks the reader.
// The whole-file read on top of it is bounded: a file past the cap is refused before it fills
// memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/byte_stream.h"

// A regular file open for reading; closed with the object.
class TRegularFile {
 public:
  TRegularFile() = default;
  TRegularFile(TRegularFile&& other) noexcept : Fd(other.Fd), Size(other.Size) { other.Fd = -1; }
  TRegularFile& operator=(TRegularFile&& other) noexcept;
  TRegularFile(const TRegularFile&) = delete;
  TRegularFile& operator=(const TRegularFile&) = delete;
  ~TRegularFile();

  // Opens the file at path (a real path). One that cannot be opened, or that is no regular
  // file, raises EInOutError "path: cannot open (why)".
  static TRegularFile Open(const std::string& path);

  int Fd = -1;
  int64_t Size = 0;  // when it was opened
};

// The bytes of the file at path (a real path). A file that cannot be opened or read, or that is
// no regular file, raises EInOutError naming it; one larger than maxBytes raises the format's
// error through fail (EDataError when there is none).
std::string ReadWholeFile(const std::string& path, size_t maxBytes, TByteReader::TFailHook fail = nullptr);
