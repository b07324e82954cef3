/*
 * Checks the byte-wise text helpers and the MD5 wrapper against fixed values, including that the
 * one-shot digest and the digest fed in pieces agree.
 */
#include "platform/ascii.h"

#include <gtest/gtest.h>

#include "platform/md5.h"

namespace {

TEST(Ascii, CaseFoldsOnlyLatinLetters) {
  // "\xC0" is Cyrillic A in Windows-1251: it keeps its case.
  EXPECT_EQ(LowerAscii("Data\\GFX.xqa \xC0\xE0 Z@["), "data\\gfx.xqa \xC0\xE0 z@[");
  EXPECT_TRUE(SameTextAscii("ReSuMe.PSS", "resume.pss"));
  EXPECT_FALSE(SameTextAscii("\xC0", "\xE0"));
  EXPECT_FALSE(SameTextAscii("ab", "abc"));
}

TEST(Ascii, HexRoundTripsAndRefusesWhatIsNoHex) {
  const std::string bytes("\x00\x7f\x80\xff", 4);
  EXPECT_EQ(HexBytes(bytes), "007f80ff");
  std::string back = "kept";
  ASSERT_TRUE(UnhexBytes("007F80fF", back));
  EXPECT_EQ(back, bytes);
  // An odd length, a wrong second digit, and the sign and prefix that number parsers such as
  // strtol accept must all be refused, with the output string left as it was.
  for (const char* bad : {"0", "0g", "+1", "0x"}) {
    std::string out = "kept";
    EXPECT_FALSE(UnhexBytes(bad, out)) << bad;
    EXPECT_EQ(out, "kept") << bad;
  }
}

TEST(Md5, KnownDigest) {
  EXPECT_EQ(HexBytes(Md5Digest("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(HexBytes(Md5Digest("hello")), "5d41402abc4b2a76b9719d911017c592");
  TMd5 md;
  uint8_t d[16];
  ASSERT_TRUE(md.Update("hel", 3) && md.Update("lo", 2) && md.Final(d));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(d), 16), Md5Digest("hello"));
}

}  // namespace
