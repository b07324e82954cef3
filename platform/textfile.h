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

class TTextFile {
 public:
  ~TTextFile();
  // Writing goes to a temporary file in the same folder that Close renames over the target,
  // so a crash or a full disk never leaves a half-written file.
  void Rewrite(const std::string& gameName);
  void Reset(const std::string& gameName);  // open for reading
  bool Eof();
  std::string ReadLine();  // without the line end (CR LF or LF)
  void WriteLine(const std::string& line);  // appends CR LF
  void Close();
  // Runs after the new contents are flushed to disk and before they replace the target
  // (tests use it to stop the process at that point).
  std::function<void()> BeforeReplace;

 private:
  std::FILE* F = nullptr;
  bool Writing = false;
  std::string Target, Temp;
};

// Writes bytes to a file atomically (temporary file, flush, rename). Raises EInOutError.
void WriteFileAtomic(const std::string& path, const std::string& bytes);
