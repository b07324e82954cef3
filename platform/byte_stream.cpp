/*
 * Reads and writes little-endian fields byte by byte, so neither the host's byte order nor the
 * alignment of the data matters. A field read passes Need before it touches the data and moves
 * FPos only after that, while bad input ends in Fail, which always throws. Floating-point fields
 * go through the integer calls of the same width. The writer appends to Out, except when it
 * patches bytes already there.
 */
#include "platform/byte_stream.h"

#include <cstring>

namespace {
std::string DataErrorText(const std::string& fileName, size_t offset, const std::string& what) {
  std::string text = fileName.empty() ? what : fileName + ": " + what;
  if (offset != EDataError::NoOffset) text += " at byte " + std::to_string(offset);
  return text;
}
}  // namespace

EDataError::EDataError(const std::string& fileName, size_t offset, const std::string& what)
    : std::runtime_error(DataErrorText(fileName, offset, what)), FileName(fileName), Offset(offset), What(what) {}

void TByteReader::Fail(size_t offset, const std::string& what) const {
  // Callers run no check after Fail, so the throw below must stay even when a hook is set.
  if (FFail) FFail(FFileName, offset, what);
  throw EDataError(FFileName, offset, what);
}

void TByteReader::Need(size_t n, const char* what) const {
  // Comparing with Remaining avoids FPos + n, which could wrap round for a huge n.
  if (Remaining() < n)
    Fail(FPos, std::string("file ends inside ") + what + " (" + std::to_string(Remaining()) + " of " +
                   std::to_string(n) + " bytes left)");
}

uint8_t TByteReader::ReadUInt8(const char* what) {
  Need(1, what);
  return static_cast<uint8_t>(FData[FPos++]);
}

uint16_t TByteReader::ReadUInt16(const char* what) {
  Need(2, what);
  const auto* p = reinterpret_cast<const uint8_t*>(FData.data() + FPos);
  FPos += 2;
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t TByteReader::ReadUInt32(const char* what) {
  Need(4, what);
  const auto* p = reinterpret_cast<const uint8_t*>(FData.data() + FPos);
  FPos += 4;
  // Each byte is widened first: as a plain int, a top byte of 0x80 or more would be shifted into
  // the sign bit.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t TByteReader::ReadUInt64(const char* what) {
  Need(8, what);
  const auto* p = reinterpret_cast<const uint8_t*>(FData.data() + FPos);
  uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = u << 8 | p[i];
  FPos += 8;
  return u;
}

float TByteReader::ReadF32(const char* what) {
  const uint32_t u = ReadUInt32(what);
  float v;
  // Copies the bit pattern; a cast would convert the number instead.
  std::memcpy(&v, &u, sizeof v);
  return v;
}

double TByteReader::ReadF64(const char* what) {
  const uint64_t u = ReadUInt64(what);
  double v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

std::string_view TByteReader::ReadBytes(size_t n, const char* what) {
  Need(n, what);
  const std::string_view b = FData.substr(FPos, n);
  FPos += n;
  return b;
}

int32_t TByteReader::ReadCount(const char* what, size_t minEntryBytes) {
  // Kept so that an error points at the count itself, not at the byte after it.
  const size_t at = FPos;
  const int32_t n = ReadInt32(what);
  if (n < 0) Fail(at, std::string("negative ") + what + " " + std::to_string(n));
  // Dividing cannot overflow as n * minEntryBytes could, but minEntryBytes must not be 0. With 10
  // bytes left and 4-byte entries, 2 passes and 3 fails.
  if (size_t(n) > Remaining() / minEntryBytes)
    Fail(at, std::string(what) + " " + std::to_string(n) + " exceeds what the remaining " +
                 std::to_string(Remaining()) + " bytes can hold");
  return n;
}

void TByteReader::Seek(size_t offset) {
  // An offset equal to the size is allowed and leaves nothing to read.
  if (offset > FData.size())
    Fail(FPos, "offset " + std::to_string(offset) + " lies past the end (" + std::to_string(FData.size()) +
                   " bytes)");
  FPos = offset;
}

std::string_view TByteReader::ReadRest() {
  const std::string_view r = FData.substr(FPos);
  FPos = FData.size();
  return r;
}

void TByteWriter::UInt16(uint16_t v) {
  Out.push_back(static_cast<char>(v & 0xFF));
  Out.push_back(static_cast<char>(v >> 8));
}

void TByteWriter::UInt32(uint32_t v) {
  for (int i = 0; i < 4; ++i) Out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

void TByteWriter::UInt64(uint64_t v) {
  for (int i = 0; i < 8; ++i) Out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

void TByteWriter::F32(float v) {
  uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  UInt32(u);
}

void TByteWriter::F64(double v) {
  uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  UInt64(u);
}

void TByteWriter::Str(std::string_view text) {
  Int32(static_cast<int32_t>(text.size()));
  Bytes(text);
}

void TByteWriter::PatchInt32(size_t at, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  // at() throws std::out_of_range past the end, so a patch never lengthens Out.
  for (int i = 0; i < 4; ++i) Out.at(at + i) = static_cast<char>(u >> (8 * i) & 0xFF);
}
