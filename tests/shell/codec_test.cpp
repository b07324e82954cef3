/*
 * Tests a text codec that turns each 5 bytes into 8 characters of a 32-character alphabet, padding
 * with '%' before encoding and dropping trailing '%' after decoding. The conversions between
 * bytes, digit strings and symbols are tried alone, then the round trip, then TForm1's score and
 * lives, which are held as encoded text. The alphabet is shared by the whole process, so the test
 * that swaps it puts the original back, and the environment variable is tried in child processes.
 */
#include "shell/codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "platform/strconv.h"
#include "shell/form1.h"

namespace {

TEST(Codec, RoundTripsTextsOfEveryLengthAndEveryByte) {
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  allBytes += 'x';  // a text ending in "%" (byte 37 is inside) would lose it
  std::vector<std::string> texts = {"", allBytes};
  for (size_t n = 1; n <= 11; ++n) {
    std::string t;
    // The values run from 240 down to 70 in steps of 17 and miss 37, so no text ends in a '%' that
    // decoding would drop.
    for (size_t i = 0; i < n; ++i) t += static_cast<char>(0xF0 - 17 * i);  // high bytes included
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    SCOPED_TRACE(t.size());
    const std::string code = EncodeText(t);
    // The division rounds up to whole groups: 11 bytes give 15 / 5 * 8 = 24 characters, and an
    // empty text gives 0.
    EXPECT_EQ(code.size(), (t.size() + 4) / 5 * 8);  // every 5 bytes give 8 characters
    for (unsigned char c : code) EXPECT_NE(CodecAlphabet().find(static_cast<char>(c)), std::string::npos);
    EXPECT_EQ(DecodeText(code), t);
  }
}

TEST(Codec, DigitGroupsMapToAlphabetPlacesMostSignificantFirst) {
  const std::string& a = CodecAlphabet();
  EXPECT_EQ(BitStringToByte("10000001"), 0x81);
  // This index counts from 1, so 31 becomes 32 and 1 becomes 2, while the alphabet string itself
  // is indexed from 0.
  EXPECT_EQ(BitStringToSymbolIndex("11111"), 32);
  EXPECT_EQ(BitStringToSymbolIndex("1"), 2);
  // 0000111111 splits into 00001 and 11111, which are places 1 and 31.
  EXPECT_EQ(BitStringToSymbols("111111"), std::string() + a[1] + a[31]);  // left-padded to 10
  EXPECT_EQ(BitStringToBytes("1"), std::string("\x01"));
  EXPECT_EQ(SymbolsToBitString(std::string() + a[5] + a[0]), "0010100000");
  EXPECT_EQ(InitByteBitStrings()[0xA5], "10100101");
  EXPECT_EQ(InitSymbolBitStrings()[static_cast<unsigned char>(a[31])], "11111");
  EXPECT_EQ(InitSymbolBitStrings()['%'], "");
  // "A" padded to "A%%%%": 01000001 00100101 00100101 ... read five digits at a time.
  const std::string code = EncodeText("A");
  ASSERT_EQ(code.size(), 8u);
  // The digits split into 01000, 00100 and 10010; the second group joins the last three bits of
  // 'A' to the first two of '%'.
  EXPECT_EQ(code[0], a[0b01000]);
  EXPECT_EQ(code[1], a[0b00100]);
  EXPECT_EQ(code[2], a[0b10010]);
}

TEST(Codec, TrailingPercentIsLostAndStrangeCharactersAreSkipped) {
  // Trailing '%' cannot be told from padding: "ab%%" and "ab" both become "ab%%%" before encoding.
  EXPECT_EQ(DecodeText(EncodeText("ab%%")), "ab");
  EXPECT_EQ(DecodeText(EncodeText("a%b")), "a%b");
  EXPECT_EQ(EncodeText(""), "");
  EXPECT_EQ(DecodeText(""), "");

  const std::string code = EncodeText("hello world");
  std::string noisy;
  for (size_t i = 0; i < code.size(); ++i) {
    noisy += code[i];
    if (i % 3 == 0) noisy += "%\x01 \xFF";  // none of these is in the alphabet
  }
  EXPECT_EQ(DecodeText(noisy), "hello world");
}

TEST(Codec, AlphabetMustHave32DistinctCharactersWithoutPercent) {
  const std::string original = CodecAlphabet();
  std::string reversed(original.rbegin(), original.rend());
  // These have 31 characters, 33 characters, a '%' and a repeated first character. A refusal must
  // leave the current alphabet in force.
  for (const std::string& bad : {original.substr(1), original + "!", "%" + original.substr(1),
                                 original.substr(0, 31) + original[0]}) {
    EXPECT_FALSE(SetCodecAlphabet(bad)) << bad;
    EXPECT_EQ(CodecAlphabet(), original);
  }
  const std::string before = EncodeText("score");
  ASSERT_TRUE(SetCodecAlphabet(reversed));
  EXPECT_NE(EncodeText("score"), before);
  EXPECT_EQ(DecodeText(EncodeText("score")), "score");
  // Later tests share this alphabet, and the code made before the swap can be read again only with
  // the original.
  ASSERT_TRUE(SetCodecAlphabet(original));
  EXPECT_EQ(DecodeText(before), "score");
}

TEST(CodecDeathTest, EnvironmentChoosesTheAlphabetAtStartUp) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the alphabet is read once
  const std::string mine = "abcdefghijklmnopqrstuvwxyz!#$&*+";
  EXPECT_EXIT(
      {
        setenv(kCodecAlphabetVariable, mine.c_str(), 1);
        std::exit(CodecAlphabet() == mine ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  // A refused value falls back to the default alphabet, and the last argument requires the
  // variable's name on the child's stderr.
  EXPECT_EXIT(
      {
        setenv(kCodecAlphabetVariable, "too short", 1);
        std::exit(CodecAlphabet() == kDefaultCodecAlphabet ? 0 : 1);
      },
      testing::ExitedWithCode(0), "VORPEL_CODEC_ALPHABET");
}

TEST(EncodedValues, ScoreAndLivesRoundTripThroughTheirCodes) {
  TForm1 form;
  form.SetScore(0);
  // Padding makes even a single digit fill two groups of five, hence 2 * 8 = 16 code characters.
  EXPECT_EQ(form.ScoreText, EncodeText("0%%%%%%%%%"));
  EXPECT_EQ(form.ScoreText.size(), 16u);
  EXPECT_EQ(form.GetScore(), 0);
  for (int32_t n : {1, 1234, -1, -1234, 999999999, INT32_MAX, INT32_MIN}) {
    form.SetScore(n);
    form.SetLives(n);
    EXPECT_EQ(form.GetScore(), n);
    EXPECT_EQ(form.GetLives(), n);
    EXPECT_EQ(form.ScoreText, form.LivesText);
  }
  form.SetLives(-2147483647 - 1);  // 11 characters: padded to 20, so 32 code characters
  EXPECT_EQ(form.LivesText.size(), 32u);
}

TEST(EncodedValues, TextThatIsNotANumberRaisesTheConversionError) {
  TForm1 form;
  // The number must be the entire text: "12x" may not pass as 12, and 99999999999 does not fit in
  // 32 bits.
  for (const char* text : {"", "abc", "12x", "99999999999", "- 1"}) {
    form.LivesText = EncodeText(text);
    EXPECT_THROW(form.GetLives(), EConvertError) << text;
  }
}

}  // namespace
