#pragma once
// The value codec: each byte of a text becomes eight binary digits, and every five digits one
// character of a 32-character alphabet. The settings file, the online score report and the
// in-memory score and lives use it.
//
// The alphabet must match the one the online high-score service decodes with. Its default is
// kDefaultCodecAlphabet; the environment variable VORPEL_CODEC_ALPHABET replaces it at start-up
// (see docs/codec.md).
#include <array>
#include <cstdint>
#include <string>

inline constexpr char kDefaultCodecAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr const char* kCodecAlphabetVariable = "VORPEL_CODEC_ALPHABET";

// The alphabet in use: the environment's when it was valid at first use, else the default.
const std::string& CodecAlphabet();
// Replaces the alphabet; false (and nothing changes) unless it has 32 distinct characters,
// none of them "%".
bool SetCodecAlphabet(const std::string& alphabet);

// Eight digits to a byte, the first being bit 7.
uint8_t BitStringToByte(const std::string& bits);
// Up to five digits, the first being bit 4, to 1 + their value.
int BitStringToSymbolIndex(const std::string& bits);
// Byte value -> its eight digits; character -> the five digits of its place (empty when the
// character is not in the alphabet).
const std::array<std::string, 256>& InitByteBitStrings();
const std::array<std::string, 256>& InitSymbolBitStrings();

std::string BytesToBitString(const std::string& text);
std::string SymbolsToBitString(const std::string& code);  // skips characters outside the alphabet
std::string BitStringToBytes(const std::string& bits);    // left-pads with "0" to a multiple of 8
std::string BitStringToSymbols(const std::string& bits);  // left-pads with "0" to a multiple of 5

// The text padded with "%" to a multiple of 5 characters, then encoded.
std::string EncodeText(const std::string& text);
// The code decoded, then every "%" at its end removed.
std::string DecodeText(const std::string& code);
