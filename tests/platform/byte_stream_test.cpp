/*
 * Writes fields with TByteWriter, reads them back with TByteReader in the same order, and asks the
 * reader for more than its data holds. The reader moves a position through the bytes, so each read
 * starts where the last one ended. On failure it reports the file name, the offset and the wanted
 * field, as EDataError unless the caller gave it an error function of its own.
 */
#include "platform/byte_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ByteStream, WrittenFieldsReadBackLittleEndian) {
  TByteWriter w;
  w.UInt8(0xAB);
  w.UInt16(0x1234);
  w.Int32(-2);
  w.UInt64(0x0102030405060708ull);
  w.F64(-0.0);
  w.F64(std::numeric_limits<double>::quiet_NaN());
  w.Str("abc");
  // One byte and then two bytes come before the Int32, so offset 3 is where -2 stands, and 7
  // replaces it.
  w.PatchInt32(3, 7);
  EXPECT_EQ(w.Out.substr(0, 7), std::string("\xAB\x34\x12\x07\x00\x00\x00", 7));

  TByteReader r(w.Out, "t.bin");
  EXPECT_EQ(r.ReadUInt8(), 0xAB);
  EXPECT_EQ(r.ReadUInt16(), 0x1234);
  EXPECT_EQ(r.ReadInt32(), 7);
  EXPECT_EQ(r.ReadUInt64(), 0x0102030405060708ull);
  const double z = r.ReadF64();
  // Minus zero equals zero, so only the sign bit shows that it survived.
  EXPECT_TRUE(z == 0 && std::signbit(z));
  EXPECT_TRUE(std::isnan(r.ReadF64()));
  // Str puts a 32-bit length before its bytes.
  EXPECT_EQ(r.ReadInt32(), 3);
  EXPECT_EQ(r.ReadBytes(3, "text"), "abc");
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(ByteStream, FailuresNameTheFileTheOffsetAndWhatWasWanted) {
  // The first field reads as 5 and leaves two bytes: too few for a second field, and too few for 5
  // items of one byte.
  const std::string data("\x05\x00\x00\x00\x01\x02", 6);
  struct Case {
    const char* what;
    void (*read)(TByteReader&);
    size_t offset;
    const char* message;
  } cases[] = {
      {"short field", [](TByteReader& r) { r.ReadInt32(); r.ReadInt32("width"); }, 4,
       "d.bin: file ends inside width (2 of 4 bytes left) at byte 4"},
      {"short bytes", [](TByteReader& r) { r.ReadBytes(7, "name"); }, 0, "file ends inside name"},
      {"count beyond the data", [](TByteReader& r) { r.ReadCount("item count", 1); }, 0,
       "item count 5 exceeds what the remaining 2 bytes can hold"},
      {"seek past the end", [](TByteReader& r) { r.Seek(7); }, 0, "past the end"},
  };
  for (const Case& c : cases) {
    TByteReader r(data, "d.bin");
    try {
      c.read(r);
      ADD_FAILURE() << c.what;
    } catch (const EDataError& e) {
      EXPECT_EQ(e.FileName, "d.bin") << c.what;
      EXPECT_EQ(e.Offset, c.offset) << c.what;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
  // A negative count fails at its field.
  const std::string minusOne(4, '\xFF');
  TByteReader neg(minusOne, "n.bin");
  EXPECT_THROW(neg.ReadCount("count", 4), EDataError);
}

struct EOwnError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

TEST(ByteStream, AFormatRaisesItsOwnError) {
  TByteReader r("", "f.bin", [](const std::string& file, size_t offset, const std::string& what) {
    throw EOwnError(file + "|" + std::to_string(offset) + "|" + what);
  });
  try {
    r.ReadUInt8("flag");
    ADD_FAILURE();
  } catch (const EOwnError& e) {
    EXPECT_STREQ(e.what(), "f.bin|0|file ends inside flag (0 of 1 bytes left)");
  }
}

}  // namespace
