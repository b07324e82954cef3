#pragma once
// Bounded reading of a level map file: the map's own items over the one byte reader, so a
// damaged file ends in an EMapError naming the file, the byte offset and what was wanted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"

class EMapError : public EDataError {
 public:
  using EDataError::EDataError;
};
// The fail hook of the map's readers.
[[noreturn]] void ThrowMapError(const std::string& fileName, size_t offset, const std::string& what);

// A text item as it is in the file: its length field and the bytes that follow it.
struct TRawStr {
  int32_t Length = 0;
  std::string Bytes;  // Length bytes when Length >= 1, else none
  // The text the game sees: up to the first zero byte.
  std::string Text() const;
};

inline constexpr int32_t MaxMapStrLength = 255;

class TMapStream : public TByteReader {
 public:
  TMapStream(std::string_view data, std::string fileName);

  // A double that must be finite (positions).
  double ReadFiniteF64(const char* what);
  TRawStr ReadStr(const char* what);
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

// A text item: its length field, then the bytes (none when the length is below 1).
void PutRawStr(TByteWriter& out, const TRawStr& s);
