#pragma once
// Line-based text files as the game uses them. Failures raise EInOutError.
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole-file cap of the text files the game reads: far above any real settings file.
constexpr size_t kMaxTextFileBytes = size_t{1} << 20;

class TTextFile {
 public:
  ~TTextFile();
  // Writing goes to a temporary file in the same folder that Close renames over the target,
  // so a crash or a full disk never leaves a half-written file.
  void Rewrite(const std::string& gameName);
  // Opens for reading: the whole file is read at once, through ReadWholeFile (a pipe or a
  // folder is refused without waiting), and one larger than maxBytes raises its EDataError.
  void Reset(const std::string& gameName, size_t maxBytes = kMaxTextFileBytes);
  bool Eof();
  std::string ReadLine();  // without the line end (CR LF, LF or a lone CR)
  // The same, keeping at most maxLength bytes of the line; tooLong tells that more were skipped.
  std::string ReadLine(size_t maxLength, bool& tooLong);
  // The bytes Reset read.
  const std::string& Contents() const { return Data; }
  void WriteLine(const std::string& line);  // appends CR LF
  void Close();
  // Runs after the new contents are flushed to disk and before they replace the target
  // (tests use it to stop the process at that point).
  std::function<void()> BeforeReplace;

 private:
  std::FILE* F = nullptr;  // writing
  bool Writing = false;
  bool Reading = false;
  std::string Data;  // reading: the whole file
  size_t Pos = 0;
  std::string Target, Temp;
};

// Writes bytes to a file atomically (temporary file, flush, rename). Raises EInOutError.
void WriteFileAtomic(const std::string& path, const std::string& bytes);
// The same for a file that must not exist yet: false, with nothing written, when path exists
// (an existing file is never replaced). Raises EInOutError.
bool WriteNewFileAtomic(const std::string& path, const std::string& bytes);
