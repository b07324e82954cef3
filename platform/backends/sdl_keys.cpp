/*
 * Turns an SDL key position into a Windows-style virtual-key code through one stateless function.
 * Runs of consecutive scancodes are converted by offset first, and a switch then handles the keys
 * that need a pairing of their own.
 */
#include "platform/backends/sdl_keys.h"

#include <SDL.h>

int ScancodeToVk(int sc) {
  // Letter codes are the ASCII capitals, so the position three after A gives 'A' + 3 = 'D',
  // whatever letter the user's layout prints there.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  // SDL numbers 0 after 9, so the offset rule above would turn it into ':' instead of '0'.
  if (sc == SDL_SCANCODE_0) return '0';
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return vk::F1 + (sc - SDL_SCANCODE_F1);
  // SDL does not number F13 directly after F12, hence a second run: F13 gives 124 and F24 gives
  // 135.
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return 124 + (sc - SDL_SCANCODE_F13);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return vk::Numpad0 + 1 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    // Keypad 0 also follows keypad 9 in SDL's order, so it stays outside the keypad range above.
    case SDL_SCANCODE_KP_0: return vk::Numpad0;
    case SDL_SCANCODE_KP_MULTIPLY: return vk::Multiply;
    case SDL_SCANCODE_KP_PLUS: return vk::Add;
    case SDL_SCANCODE_KP_MINUS: return vk::Subtract;
    case SDL_SCANCODE_KP_PERIOD: return vk::Decimal;
    case SDL_SCANCODE_KP_DIVIDE: return vk::Divide;
    // Shares its code with the main Return key; the result alone cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return vk::Return;
    case SDL_SCANCODE_BACKSPACE: return vk::Back;
    case SDL_SCANCODE_TAB: return vk::Tab;
    case SDL_SCANCODE_RETURN: return vk::Return;
    // Left and right modifiers merge into one code here and in the next two cases, while the two
    // GUI keys stay distinct.
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return vk::Shift;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return vk::Control;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return vk::Menu;
    case SDL_SCANCODE_PAUSE: return vk::Pause;
    case SDL_SCANCODE_CAPSLOCK: return vk::Capital;
    case SDL_SCANCODE_ESCAPE: return vk::Escape;
    case SDL_SCANCODE_SPACE: return vk::Space;
    case SDL_SCANCODE_PAGEUP: return vk::Prior;
    case SDL_SCANCODE_PAGEDOWN: return vk::Next;
    case SDL_SCANCODE_END: return vk::End;
    case SDL_SCANCODE_HOME: return vk::Home;
    case SDL_SCANCODE_LEFT: return vk::Left;
    case SDL_SCANCODE_UP: return vk::Up;
    case SDL_SCANCODE_RIGHT: return vk::Right;
    case SDL_SCANCODE_DOWN: return vk::Down;
    case SDL_SCANCODE_INSERT: return vk::Insert;
    case SDL_SCANCODE_DELETE: return vk::Delete;
    case SDL_SCANCODE_LGUI: return vk::LWin;
    case SDL_SCANCODE_RGUI: return vk::RWin;
    case SDL_SCANCODE_APPLICATION: return vk::Apps;
    case SDL_SCANCODE_NUMLOCKCLEAR: return vk::NumLock;
    case SDL_SCANCODE_SCROLLLOCK: return vk::Scroll;
    case SDL_SCANCODE_PRINTSCREEN: return 44;  // VK_SNAPSHOT
    case SDL_SCANCODE_SEMICOLON: return vk::OemSemicolon;
    case SDL_SCANCODE_EQUALS: return vk::OemPlus;
    case SDL_SCANCODE_COMMA: return vk::OemComma;
    case SDL_SCANCODE_MINUS: return vk::OemMinus;
    case SDL_SCANCODE_PERIOD: return vk::OemPeriod;
    case SDL_SCANCODE_SLASH: return vk::OemSlash;
    case SDL_SCANCODE_GRAVE: return vk::OemTilde;
    case SDL_SCANCODE_LEFTBRACKET: return vk::OemLBracket;
    case SDL_SCANCODE_BACKSLASH: return vk::OemBackslash;
    case SDL_SCANCODE_RIGHTBRACKET: return vk::OemRBracket;
    case SDL_SCANCODE_APOSTROPHE: return vk::OemQuote;
    case SDL_SCANCODE_NONUSBACKSLASH: return vk::Oem102;
    // Also reached by SDL_SCANCODE_UNKNOWN and by values outside SDL's range, so any int may be
    // passed.
    default: return 0;
  }
}
