/*
 * Extends the shared byte reader with the map's own items, finite doubles and length-prefixed
 * strings, and turns a failed read into an EMapError through the hook given to its constructor.
 */
#include "levels/map_stream.h"

#include <cmath>

void ThrowMapError(const std::string& fileName, size_t offset, const std::string& what) {
  throw EMapError(fileName, offset, what);
}

std::string TRawStr::Text() const {
  const size_t end = Bytes.find('\0');
  return end == std::string::npos ? Bytes : Bytes.substr(0, end);
}

TMapStream::TMapStream(std::string_view data, std::string fileName)
    : TByteReader(data, std::move(fileName), ThrowMapError) {}

double TMapStream::ReadFiniteF64(const char* what) {
  const size_t at = Offset();
  const double v = ReadF64(what);
  if (!std::isfinite(v)) Fail(at, std::string("non-finite ") + what);
  return v;
}

TRawStr TMapStream::ReadStr(const char* what) {
  const size_t at = Offset();
  TRawStr s;
  s.Length = ReadInt32(what);
  if (s.Length > MaxMapStrLength)
    Fail(at, std::string(what) + " is " + std::to_string(s.Length) + " bytes long (at most " +
                 std::to_string(MaxMapStrLength) + ")");
  // A length of 0 or below has no bytes but is kept as read, so PutRawStr writes a -1 back as -1.
  if (s.Length >= 1) s.Bytes = std::string(ReadBytes(size_t(s.Length), what));
  return s;
}

void PutRawStr(TByteWriter& out, const TRawStr& s) {
  out.Int32(s.Length);
  if (s.Length >= 1) out.Bytes(s.Bytes);
}
