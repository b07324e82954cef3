#include "platform/text1251.h"

#include <gtest/gtest.h>

TEST(Text1251, EveryByteSurvivesTheRoundTripThroughUtf8) {
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    if (b == 0x98) {
      // The one unassigned byte reads as the replacement character and cannot come back.
      EXPECT_EQ(Cp1251ToUtf8(one), "\xEF\xBF\xBD");
      continue;
    }
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << "byte " << b;
  }
}

TEST(Text1251, LiteralsAndUnmappableCharacters) {
  EXPECT_EQ(W1251("Квилло"), "\xCA\xE2\xE8\xEB\xEB\xEE");
  EXPECT_EQ(W1251("Ёё№"), "\xA8\xB8\xB9");
  EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD" "b"), "a?b");  // a CJK character has no byte
}
