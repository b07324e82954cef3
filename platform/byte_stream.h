#pragma once
// Bounded little-endian reading and writing of the game's binary files. Every read checks what
// is left, so damaged data ends in an error naming the file, the byte offset and what was wanted.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Damaged outside data: which file, where in it, and what is wrong ("file: what at byte N").
// The base of every format's own error; the loaders catch this one.
class EDataError : public std::runtime_error {
 public:
  // Offset for a fault of the whole file rather than of one place in it.
  static constexpr size_t NoOffset = SIZE_MAX;
  // Without a file name the message is what alone (a value checked before it is known where
  // it came from).
  EDataError(const std::string& fileName, size_t offset, const std::string& what);
  std::string FileName;
  size_t Offset;
  std::string What;  // what is wrong, without the file and the offset
};

class TByteReader {
 public:
  // Raises a format's own error for Fail; when there is none (or it returns), EDataError.
  using TFailHook = std::function<void(const std::string& fileName, size_t offset, const std::string& what)>;

  TByteReader(std::string_view data, std::string fileName, TFailHook fail = nullptr)
      : FData(data), FFileName(std::move(fileName)), FFail(std::move(fail)) {}

  uint8_t ReadUInt8(const char* what = "a byte field");
  uint16_t ReadUInt16(const char* what = "a 16-bit field");
  uint32_t ReadUInt32(const char* what = "a 32-bit field");
  int32_t ReadInt32(const char* what = "a 32-bit field") { return static_cast<int32_t>(ReadUInt32(what)); }
  uint64_t ReadUInt64(const char* what = "a 64-bit field");
  float ReadF32(const char* what = "a single field");
  double ReadF64(const char* what = "a real field");
  // n bytes as they are (a view into the data).
  std::string_view ReadBytes(size_t n, const char* what);
  // A list count: not negative, and no more entries than the rest of the data could hold at
  // minEntryBytes each.
  int32_t ReadCount(const char* what, size_t minEntryBytes);

  // Fails unless n more bytes are there.
  void Need(size_t n, const char* what) const;
  size_t Offset() const { return FPos; }
  size_t Size() const { return FData.size(); }
  size_t Remaining() const { return FData.size() - FPos; }
  void Seek(size_t offset);  // fails past the end
  // Everything from here to the end; the reader is left at the end.
  std::string_view ReadRest();
  const std::string& FileName() const { return FFileName; }
  [[noreturn]] void Fail(size_t offset, const std::string& what) const;
  [[noreturn]] void Fail(const std::string& what) const { Fail(FPos, what); }

 private:
  std::string_view FData;
  std::string FFileName;
  TFailHook FFail;
  size_t FPos = 0;
};

// Little-endian writing of the same fields, into Out.
class TByteWriter {
 public:
  std::string Out;
  void UInt8(uint8_t v) { Out.push_back(static_cast<char>(v)); }
  void UInt16(uint16_t v);
  void UInt32(uint32_t v);
  void Int32(int32_t v) { UInt32(static_cast<uint32_t>(v)); }
  void UInt64(uint64_t v);
  void F32(float v);
  void F64(double v);
  void Bytes(std::string_view b) { Out.append(b.data(), b.size()); }
  // An int32 length, then the bytes.
  void Str(std::string_view text);
  // Overwrites four bytes written before (a field known only later, such as an offset).
  void PatchInt32(size_t at, int32_t v);
  size_t Size() const { return Out.size(); }
};
