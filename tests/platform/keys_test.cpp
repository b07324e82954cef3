/*
 * Pins ScancodeToVk with a table of keys and expected codes, then sweeps the scancode range to
 * bound its result.
 */
#include "platform/backends/sdl_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(ScancodeToVk, MapsKeysToVirtualKeyCodesNeverAscii) {
  struct Case {
    SDL_Scancode Sc;
    int Vk;
  };
  // The punctuation rows tell key codes from characters: comma gives 188, not its ASCII 44, and
  // semicolon 186, not 59. Letters and digits could not show this, as their codes equal the ASCII
  // capitals and digits. Left and right Shift share 16, and an unknown key gives 0.
  const Case cases[] = {
      {SDL_SCANCODE_A, 65},          {SDL_SCANCODE_Z, 90},           {SDL_SCANCODE_0, 48},
      {SDL_SCANCODE_1, 49},          {SDL_SCANCODE_9, 57},           {SDL_SCANCODE_F1, 112},
      {SDL_SCANCODE_F12, 123},       {SDL_SCANCODE_LEFT, 37},        {SDL_SCANCODE_UP, 38},
      {SDL_SCANCODE_RIGHT, 39},      {SDL_SCANCODE_DOWN, 40},        {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_9, 105},      {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},
      {SDL_SCANCODE_KP_MINUS, 109},  {SDL_SCANCODE_KP_PERIOD, 110},  {SDL_SCANCODE_KP_DIVIDE, 111},
      {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_EQUALS, 187},     {SDL_SCANCODE_COMMA, 188},
      {SDL_SCANCODE_MINUS, 189},     {SDL_SCANCODE_PERIOD, 190},     {SDL_SCANCODE_SLASH, 191},
      {SDL_SCANCODE_GRAVE, 192},     {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_BACKSLASH, 220},
      {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_RETURN, 13},     {SDL_SCANCODE_ESCAPE, 27},      {SDL_SCANCODE_BACKSPACE, 8},
      {SDL_SCANCODE_TAB, 9},         {SDL_SCANCODE_LSHIFT, 16},      {SDL_SCANCODE_RSHIFT, 16},
      {SDL_SCANCODE_LCTRL, 17},      {SDL_SCANCODE_RALT, 18},        {SDL_SCANCODE_PAGEUP, 33},
      {SDL_SCANCODE_HOME, 36},       {SDL_SCANCODE_DELETE, 46},      {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ScancodeToVk(c.Sc), c.Vk) << SDL_GetScancodeName(c.Sc);
}

TEST(ScancodeToVk, EveryCodeFitsInAByte) {
  // SDL_NUM_SCANCODES is one past the last scancode, so the sweep also covers gaps with no key
  // assigned; those must stay within 0 to 255 too.
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    const int v = ScancodeToVk(sc);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 255);
  }
}
