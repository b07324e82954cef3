#pragma once
// The game's texts are single-byte Windows-1251. Every std::string of game text holds those
// bytes; conversion to and from UTF-8 happens only at the edge to the operating system.
#include <string>
#include <string_view>

// Windows-1251 bytes to UTF-8. Byte 0x98 (unassigned) maps to U+FFFD.
std::string Cp1251ToUtf8(std::string_view bytes);
// UTF-8 to Windows-1251; characters without a Windows-1251 byte become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
// A source literal (UTF-8) as game text, e.g. W1251("Уровень ").
inline std::string W1251(std::string_view utf8) { return Utf8ToCp1251(utf8); }
// One Unicode code point to its Windows-1251 byte; -1 when it has none.
int CodePointToCp1251(char32_t cp);
char32_t Cp1251ToCodePoint(unsigned char b);
