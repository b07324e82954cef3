#include "levels/map_stream.h"

#include <cmath>
#include <cstring>

EMapError::EMapError(const std::string& fileName, size_t offset, const std::string& what)
    : std::runtime_error(fileName + ": " + what + " at byte " + std::to_string(offset)),
      FileName(fileName),
      Offset(offset) {}

std::string TRawStr::Text() const {
  const size_t end = Bytes.find('\0');
  return end == std::string::npos ? Bytes : Bytes.substr(0, end);
}

void TMapStream::Fail(size_t offset, const std::string& what) const {
  throw EMapError(FFileName, offset, what);
}

void TMapStream::Need(size_t n, const char* what) const {
  if (Remaining() < n) Fail(FPos, std::string("file ends inside ") + what);
}

int32_t TMapStream::ReadInt32(const char* what) {
  Need(4, what);
  const auto* p = reinterpret_cast<const unsigned char*>(FData.data() + FPos);
  const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                     uint32_t(p[3]) << 24;
  FPos += 4;
  return static_cast<int32_t>(u);
}

double TMapStream::ReadF64(const char* what) {
  Need(8, what);
  const auto* p = reinterpret_cast<const unsigned char*>(FData.data() + FPos);
  uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = u << 8 | p[i];
  FPos += 8;
  double v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

double TMapStream::ReadFiniteF64(const char* what) {
  const size_t at = FPos;
  const double v = ReadF64(what);
  if (!std::isfinite(v)) Fail(at, std::string("non-finite ") + what);
  return v;
}

TRawStr TMapStream::ReadStr(const char* what) {
  const size_t at = FPos;
  TRawStr s;
  s.Length = ReadInt32(what);
  if (s.Length > MaxMapStrLength)
    Fail(at, std::string(what) + " is " + std::to_string(s.Length) + " bytes long (at most " +
                 std::to_string(MaxMapStrLength) + ")");
  if (s.Length >= 1) {
    Need(size_t(s.Length), what);
    s.Bytes.assign(FData.data() + FPos, size_t(s.Length));
    FPos += size_t(s.Length);
  }
  return s;
}

int32_t TMapStream::ReadCount(const char* what, size_t minEntryBytes) {
  const size_t at = FPos;
  const int32_t n = ReadInt32(what);
  if (n < 0) Fail(at, std::string("negative ") + what + " " + std::to_string(n));
  if (size_t(n) > Remaining() / minEntryBytes)
    Fail(at, std::string(what) + " " + std::to_string(n) + " exceeds what the remaining " +
                 std::to_string(Remaining()) + " bytes can hold");
  return n;
}

void PutInt32(std::string& out, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(u >> (8 * i) & 0xFF));
}

void PutF64(std::string& out, double v) {
  uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(u >> (8 * i) & 0xFF));
}

void PutRawStr(std::string& out, const TRawStr& s) {
  PutInt32(out, s.Length);
  if (s.Length >= 1) out += s.Bytes;
}

void PutStr(std::string& out, std::string_view text) {
  PutInt32(out, static_cast<int32_t>(text.size()));
  out += text;
}
