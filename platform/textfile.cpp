/*
 * Reads and writes text line by line and replaces files in one step. Written bytes go to a
 * temporary file beside the target, and the rename comes only after flush, fsync and close have
 * succeeded. Rewrite, WriteLine and Close therefore belong together in that order; Reset, Eof and
 * ReadLine are the reading path. F and Writing decide which calls are accepted.
 */
#include "platform/textfile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/system.h"

namespace {
[[noreturn]] void Fail(const std::string& what, const std::string& file) {
  throw EInOutError(what + " '" + file + "': " + std::strerror(errno));
}

// The process id keeps two running programs from writing to the same temporary file.
std::string TempNameFor(const std::string& target) { return target + ".tmp" + std::to_string(getpid()); }

void FlushAndClose(std::FILE* f, const std::string& name) {
  const bool ok = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  // Closes even when the flush failed, so the handle is released before Fail throws.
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
  if (F) Close();
  Target = ResolvePath(gameName);
  Temp = TempNameFor(Target);
  F = std::fopen(Temp.c_str(), "wb");
  if (!F) Fail("cannot create", Target);
  Writing = true;
}

void TTextFile::Reset(const std::string& gameName) {
  if (F) Close();
  Target = ResolvePath(gameName);
  F = std::fopen(Target.c_str(), "rb");
  if (!F) Fail("cannot open", Target);
  Writing = false;
}

bool TTextFile::Eof() {
  if (!F || Writing) throw EInOutError("file not open for reading");
  // Peeks one byte and pushes it back, so the next ReadLine still sees it.
  const int c = std::fgetc(F);
  if (c == EOF) return true;
  std::ungetc(c, F);
  return false;
}

std::string TTextFile::ReadLine() {
  if (!F || Writing) throw EInOutError("file not open for reading");
  std::string line;
  int c;
  while ((c = std::fgetc(F)) != EOF) {
    if (c == '\n') break;
    if (c == '\r') {
      const int d = std::fgetc(F);
      // A lone CR also ends a line: the byte after it is pushed back and starts the next one.
      if (d != '\n' && d != EOF) std::ungetc(d, F);
      break;
    }
    line += static_cast<char>(c);
  }
  if (std::ferror(F)) Fail("cannot read", Target);
  return line;
}

void TTextFile::WriteLine(const std::string& line) {
  if (!F || !Writing) throw EInOutError("file not open for writing");
  if (std::fwrite(line.data(), 1, line.size(), F) != line.size() || std::fwrite("\r\n", 1, 2, F) != 2)
    Fail("cannot write", Target);
}

void TTextFile::Close() {
  if (!F) return;
  std::FILE* f = F;
  // Cleared before anything can throw, so the destructor cannot close the same handle twice.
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
    // Removing the file may change errno, which Fail reads for its message.
    const int e = errno;
    std::remove(Temp.c_str());
    errno = e;
    Fail("cannot replace", Target);
  }
}

void WriteFileAtomic(const std::string& path, const std::string& bytes) {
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
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    std::remove(temp.c_str());
    errno = e;
    Fail("cannot replace", path);
  }
}
