#pragma once
// The game sees Windows virtual-key codes 0..255: letters 65-90, digits 48-57, F1-F12 112-123,
// arrows 37-40, keypad 96-111, punctuation as the OEM codes 186-192 and 219-222 (never ASCII).
#include <cstdint>

namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36,
              Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, LWin = 91,
              RWin = 92, Apps = 93, Numpad0 = 96, Multiply = 106, Add = 107, Separator = 108,
              Subtract = 109, Decimal = 110, Divide = 111, F1 = 112, F12 = 123, NumLock = 144,
              Scroll = 145, OemSemicolon = 186, OemPlus = 187, OemComma = 188, OemMinus = 189,
              OemPeriod = 190, OemSlash = 191, OemTilde = 192, OemLBracket = 219, OemBackslash = 220,
              OemRBracket = 221, OemQuote = 222, Oem102 = 226;
}
