#pragma once
// Bounded little-endian reading of a level map file. Every read checks what is left, so a
// damaged file ends in an EMapError naming the file, the byte offset and what was wanted.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class EMapError : public std::runtime_error {
 public:
  EMapError(const std::string& fileName, size_t offset, const std::string& what);
  std::string FileName;
  size_t Offset;
};

// A text item as it is in the file: its length field and the bytes that follow it.
struct TRawStr {
  int32_t Length = 0;
  std::string Bytes;  // Length bytes when Length >= 1, else none
  // The text the game sees: up to the first zero byte.
  std::string Text() const;
};

inline constexpr int32_t MaxMapStrLength = 255;

class TMapStream {
 public:
  TMapStream(std::string_view data, std::string fileName)
      : FData(data), FFileName(std::move(fileName)) {}

  int32_t ReadInt32(const char* what);
  double ReadF64(const char* what);
  // A double that must be finite (positions).
  double ReadFiniteF64(const char* what);
  TRawStr ReadStr(const char* what);
  // A list count: not negative, and no more entries than the rest of the file could hold at
  // minEntryBytes each.
  int32_t ReadCount(const char* what, size_t minEntryBytes);

  size_t Offset() const { return FPos; }
  size_t Remaining() const { return FData.size() - FPos; }
  const std::string& FileName() const { return FFileName; }
  [[noreturn]] void Fail(size_t offset, const std::string& what) const;

 private:
  void Need(size_t n, const char* what) const;
  std::string_view FData;
  std::string FFileName;
  size_t FPos = 0;
};

// Smallest encodings, for the count checks.
inline constexpr size_t MinStrBytes = 4;
inline constexpr size_t MinStrParamBytes = 8;
inline constexpr size_t MinIntParamBytes = 8;
inline constexpr size_t MinRealParamBytes = 12;
inline constexpr size_t MinRealBytes = 8;
inline constexpr size_t MinCheckPointBytes = 20;
// X Y Z, kind, image name, four list counts, waypoint count.
inline constexpr size_t MinObjectBytes = 24 + 4 + 4 + 4 * 4 + 4;

// Little-endian writing of the same items (tools and test fixtures).
void PutInt32(std::string& out, int32_t v);
void PutF64(std::string& out, double v);
// Length field then the bytes (none when length < 1).
void PutRawStr(std::string& out, const TRawStr& s);
void PutStr(std::string& out, std::string_view text);
