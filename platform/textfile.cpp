/*
 * Reads text files from one copy in memory, and writes files through a temporary one that takes
 * the target's name only once its bytes are flushed. A TTextFile is in one mode at a time: Reset
 * loads Data and ReadLine moves Pos through it, while Rewrite opens F and WriteLine appends to it.
 * Written lines reach the target only through Close; destroying the object first discards them.
 * The two free functions share the temporary-file step but use the path as given, without
 * ResolvePath.
 */
#include "platform/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/system.h"
#include "platform/whole_file.h"

namespace {
// Reads errno, so a caller that cleans up first must save errno and put it back.
[[noreturn]] void Fail(const std::string& what, const std::string& file) {
  throw EInOutError(what + " '" + file + "': " + std::strerror(errno));
}

// Staying in the target's folder keeps rename and link within one file system; the process id
// keeps two processes' files apart.
std::string TempNameFor(const std::string& target) { return target + ".tmp" + std::to_string(getpid()); }

void FlushAndClose(std::FILE* f, const std::string& name) {
  // fflush hands the buffer to the system, then fsync forces it to disk. fclose runs even after a
  // failure, so the handle is released.
  const bool ok = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) Fail("cannot write", name);
}
}  // namespace

TTextFile::~TTextFile() {
  if (!F) return;
  // Never rename a half-written file over the target from a destructor.
  std::fclose(F);
  F = nullptr;
  if (Writing) std::remove(Temp.c_str());
}

void TTextFile::Rewrite(const std::string& gameName) {
  // Reusing the object first commits a file still being written.
  if (F || Reading) Close();
  Target = ResolvePath(gameName);
  Temp = TempNameFor(Target);
  F = std::fopen(Temp.c_str(), "wb");
  if (!F) Fail("cannot create", Target);
  Writing = true;
}

void TTextFile::Reset(const std::string& gameName, size_t maxBytes) {
  if (F || Reading) Close();
  Target = ResolvePath(gameName);
  Data = ReadWholeFile(Target, maxBytes);
  Pos = 0;
  Reading = true;
}

bool TTextFile::Eof() {
  if (!Reading) throw EInOutError("file not open for reading");
  return Pos >= Data.size();
}

std::string TTextFile::ReadLine() {
  bool tooLong = false;
  return ReadLine(std::string::npos, tooLong);
}

std::string TTextFile::ReadLine(size_t maxLength, bool& tooLong) {
  if (!Reading) throw EInOutError("file not open for reading");
  // With no line end left, npos is cut to the data's size, so the last line needs none.
  const size_t end = std::min(Data.find_first_of("\r\n", Pos), Data.size());
  tooLong = end - Pos > maxLength;
  std::string line = Data.substr(Pos, std::min(end - Pos, maxLength));
  Pos = end;
  // For "a\r\nb", Pos goes from 1 past CR to 2, then past LF to 3; "\n\n" still gives an empty
  // line.
  if (Pos < Data.size() && Data[Pos++] == '\r' && Pos < Data.size() && Data[Pos] == '\n') ++Pos;
  return line;
}

void TTextFile::WriteLine(const std::string& line) {
  if (!F || !Writing) throw EInOutError("file not open for writing");
  // Output is buffered, so a full disk may show only in Close.
  if (std::fwrite(line.data(), 1, line.size(), F) != line.size() || std::fwrite("\r\n", 1, 2, F) != 2)
    Fail("cannot write", Target);
}

void TTextFile::Close() {
  if (Reading) {
    Reading = false;
    Data.clear();
    Data.shrink_to_fit();
    Pos = 0;
  }
  if (!F) return;
  std::FILE* f = F;
  // Cleared before anything can throw, so the destructor cannot close the handle twice.
  F = nullptr;
  if (!Writing) {
    std::fclose(f);
    return;
  }
  Writing = false;
  try {
    FlushAndClose(f, Target);
  } catch (...) {
    std::remove(Temp.c_str());
    throw;
  }
  if (BeforeReplace) BeforeReplace();
  if (std::rename(Temp.c_str(), Target.c_str()) != 0) {
    const int e = errno;
    std::remove(Temp.c_str());
    errno = e;
    Fail("cannot replace", Target);
  }
}

namespace {
// The bytes in a flushed temporary file beside path; answers its name.
std::string WriteTemp(const std::string& path, const std::string& bytes) {
  const std::string temp = TempNameFor(path);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) Fail("cannot create", path);
  if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    const int e = errno;
    std::fclose(f);
    std::remove(temp.c_str());
    errno = e;
    Fail("cannot write", path);
  }
  try {
    FlushAndClose(f, path);
  } catch (...) {
    std::remove(temp.c_str());
    throw;
  }
  return temp;
}
}  // namespace

void WriteFileAtomic(const std::string& path, const std::string& bytes) {
  const std::string temp = WriteTemp(path, bytes);
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    std::remove(temp.c_str());
    errno = e;
    Fail("cannot replace", path);
  }
}

bool WriteNewFileAtomic(const std::string& path, const std::string& bytes) {
  const std::string temp = WriteTemp(path, bytes);
  // A hard link appears whole or not at all, and never over an existing name.
  const int rc = ::link(temp.c_str(), path.c_str());
  // Saved because remove may change errno. After a successful link the bytes live on under path.
  const int e = errno;
  std::remove(temp.c_str());
  if (rc == 0) return true;
  if (e == EEXIST) return false;
  errno = e;
  Fail("cannot create", path);
}
