#pragma once
// ASCII-only case folding: the game's names compare ignoring the case of A-Z; other bytes
// (Cyrillic among them) are left as they are.
#include <string>
#include <string_view>

std::string LowerAscii(std::string_view s);
bool SameTextAscii(std::string_view a, std::string_view b);
// Each byte as two lower-case hex digits.
std::string HexBytes(std::string_view bytes);
// The reverse (either case); false, out unchanged, on an odd count or a byte that is no digit.
bool UnhexBytes(std::string_view hex, std::string& out);
