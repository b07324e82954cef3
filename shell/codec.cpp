/*
 * Turns text into alphabet characters and back through strings of '0' and '1' digits. Encoding
 * pads the text, looks up eight digits per byte and cuts the result into groups of five; decoding
 * runs the same steps backwards. Both directions share one set of tables, built on first use and
 * rebuilt by SetCodecAlphabet. The form's score and lives are held only as such codes.
 */
#include "shell/codec.h"

#include <cstdlib>

#include "platform/log.h"
#include "platform/strconv.h"
#include "shell/form1.h"

namespace {

bool ValidAlphabet(const std::string& a) {
  if (a.size() != 32) return false;
  std::array<bool, 256> seen{};
  // Unsigned, because a plain char above 127 could give a negative index into seen.
  for (unsigned char c : a) {
    if (c == '%' || seen[c]) return false;
    seen[c] = true;
  }
  return true;
}

struct TCodecTables {
  std::string Alphabet;
  std::array<std::string, 256> ByteBits;    // byte -> 8 digits
  std::array<std::string, 256> SymbolBits;  // character -> 5 digits, or empty

  void Build(const std::string& alphabet) {
    Alphabet = alphabet;
    for (int b = 0; b < 256; ++b) {
      ByteBits[b].clear();
      for (int bit = 7; bit >= 0; --bit) ByteBits[b] += ((b >> bit) & 1) ? '1' : '0';
      // Clears entries left by an earlier alphabet; the loop below appends, so old digits would
      // otherwise remain.
      SymbolBits[b].clear();
    }
    for (size_t v = 0; v < Alphabet.size(); ++v) {
      std::string& s = SymbolBits[static_cast<unsigned char>(Alphabet[v])];
      for (int bit = 4; bit >= 0; --bit) s += ((v >> bit) & 1) ? '1' : '0';
    }
  }
};

// The environment is read once, on the first call; later changes to the variable have no effect.
TCodecTables& Tables() {
  static TCodecTables t = [] {
    TCodecTables init;
    std::string alphabet = kDefaultCodecAlphabet;
    if (const char* env = std::getenv(kCodecAlphabetVariable); env && *env) {
      if (ValidAlphabet(env))
        alphabet = env;
      else
        LogFormat("%s: needs 32 distinct characters other than %%; using the default", kCodecAlphabetVariable);
    }
    init.Build(alphabet);
    return init;
  }();
  return t;
}

int DigitsValue(const std::string& bits, size_t from, size_t count) {
  int v = 0;
  // Stops at the end of a short string without counting missing digits as zeros: "101" gives 5.
  for (size_t i = from; i < from + count && i < bits.size(); ++i) v = v * 2 + (bits[i] == '1' ? 1 : 0);
  return v;
}

// Zeros go in front, so the value stays the same: 8 digits padded to a multiple of 5 become 10,
// with two leading zeros.
std::string LeftPad(const std::string& bits, size_t multiple) {
  const size_t rest = bits.size() % multiple;
  return rest == 0 ? bits : std::string(multiple - rest, '0') + bits;
}

std::string StripPercent(std::string text) {
  while (!text.empty() && text.back() == '%') text.pop_back();
  return text;
}

std::string PadPercent(std::string text, size_t multiple) {
  if (text.size() % multiple) text.append(multiple - text.size() % multiple, '%');
  return text;
}

// Padding to 10 characters gives numbers of up to 10 characters the same code length, 16. The
// longest int32_t, with sign, has 11 characters and gives 32.
std::string EncodeNumber(int32_t n) { return EncodeText(PadPercent(std::to_string(n), 10)); }

int32_t DecodeNumber(const std::string& code) { return StrToInt(DecodeText(code)); }

}  // namespace

const std::string& CodecAlphabet() { return Tables().Alphabet; }

bool SetCodecAlphabet(const std::string& alphabet) {
  if (!ValidAlphabet(alphabet)) return false;
  // Rebuilt in place, so codes made earlier, ScoreText and LivesText included, are now read with
  // the new alphabet.
  Tables().Build(alphabet);
  return true;
}

uint8_t BitStringToByte(const std::string& bits) { return static_cast<uint8_t>(DigitsValue(bits, 0, 8)); }

// Counts from 1, so "00000" gives 1 and "11111" gives 32; BitStringToSymbols uses the plain value
// from 0 instead.
int BitStringToSymbolIndex(const std::string& bits) { return 1 + DigitsValue(bits, 0, 5); }

const std::array<std::string, 256>& InitByteBitStrings() { return Tables().ByteBits; }
const std::array<std::string, 256>& InitSymbolBitStrings() { return Tables().SymbolBits; }

std::string BytesToBitString(const std::string& text) {
  const auto& bits = Tables().ByteBits;
  std::string out;
  out.reserve(text.size() * 8);
  for (unsigned char c : text) out += bits[c];
  return out;
}

std::string SymbolsToBitString(const std::string& code) {
  const auto& bits = Tables().SymbolBits;
  std::string out;
  out.reserve(code.size() * 5);
  for (unsigned char c : code) out += bits[c];
  return out;
}

std::string BitStringToBytes(const std::string& bits) {
  const std::string padded = LeftPad(bits, 8);
  std::string out;
  out.reserve(padded.size() / 8);
  for (size_t i = 0; i < padded.size(); i += 8) out += static_cast<char>(BitStringToByte(padded.substr(i, 8)));
  return out;
}

std::string BitStringToSymbols(const std::string& bits) {
  const std::string& alphabet = Tables().Alphabet;
  const std::string padded = LeftPad(bits, 5);
  std::string out;
  out.reserve(padded.size() / 5);
  for (size_t i = 0; i < padded.size(); i += 5) out += alphabet[static_cast<size_t>(DigitsValue(padded, i, 5))];
  return out;
}

// Five bytes are 40 digits, exactly eight characters, so no zero padding is needed. With the
// default alphabet "150" becomes "150%%", then "64TK0995".
std::string EncodeText(const std::string& text) { return BitStringToSymbols(BytesToBitString(PadPercent(text, 5))); }

std::string DecodeText(const std::string& code) { return StripPercent(BitStringToBytes(SymbolsToBitString(code))); }

void TForm1::SetScore(int32_t score) { ScoreText = EncodeNumber(score); }
int32_t TForm1::GetScore() { return DecodeNumber(ScoreText); }
void TForm1::SetLives(int32_t lives) { LivesText = EncodeNumber(lives); }
int32_t TForm1::GetLives() { return DecodeNumber(LivesText); }
