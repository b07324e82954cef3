#pragma once
// ASCII-only case folding: the game's names compare ignoring the case of A-Z; other bytes
// (Cyrillic among them) are left as they are.
#include <string>
#include <string_view>

std::string LowerAscii(std::string_view s);
bool SameTextAscii(std::string_view a, std::string_view b);
// Each byte as two lower-case hex digits.
std::string HexBytes(std::string_view bytes);
