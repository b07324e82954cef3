/*
 * Sorts key codes into special and printable ones, names them, and marks them free or taken in the
 * main form's two sets. Returning and taking a key both go through SlotOf, so a key comes back to
 * the very set and bit it left. Without a Form1, or for a code with no slot, they do nothing.
 */
#include "gui/key_names.h"

namespace {

// The set slot of a code under the rule: -1 for none.
int SlotOf(int32_t code, bool& special) {
  special = false;
  if (code < 0 || code > 255) return -1;
  // The special list is tested first because 39 is in both lists: here it is the Right key, never
  // the apostrophe.
  if (IsSpecialKey(code)) {
    special = true;
    return code;
  }
  // Both cases of a letter share one slot: 97 becomes 65.
  const int32_t upper = code >= 'a' && code <= 'z' ? code - 32 : code;
  return IsPrintableKey(upper) ? upper : -1;
}

}  // namespace

bool IsSpecialKey(int32_t code) {
  return code == 9 || code == 16 || code == 17 || (code >= 32 && code <= 40) || code == 45 || code == 46;
}

bool IsPrintableKey(int32_t code) {
  return code == 39 || (code >= 42 && code <= 57) || code == 59 || code == 61 || (code >= 65 && code <= 93) ||
         code == 96;
}

TKeySet StartFreeSpecialKeys() {
  TKeySet s;
  for (int c = 0; c < 256; ++c)
    if (IsSpecialKey(c)) s.set(static_cast<size_t>(c));
  return s;
}

TKeySet StartFreeCharKeys() {
  TKeySet s;
  for (int c = 0; c < 256; ++c)
    if (IsPrintableKey(c)) s.set(static_cast<size_t>(c));
  return s;
}

std::string KeyCodeName(int32_t code) {
  switch (code) {
    case 9: return "Tab";
    case 16: return "Shift";
    case 17: return "Ctrl";
    case 32: return "Space";
    case 33: return "PageUp";
    case 34: return "PageDown";
    case 35: return "End";
    case 36: return "Home";
    case 37: return "Left";
    case 38: return "Up";
    case 39: return "Right";
    case 40: return "Down";
    case 45: return "Insert";
    case 46: return "Delete";
    default: break;
  }
  // Special names need the whole code, while characters use the low byte: 39 gives "Right", but
  // 295 gives an apostrophe.
  const int32_t low = code & 0xFF;
  return IsPrintableKey(low) ? std::string(1, static_cast<char>(low)) : std::string();
}

void ReturnKeyToFreeSets(int32_t code) {
  bool special = false;
  const int slot = SlotOf(code, special);
  if (!Form1 || slot < 0) return;
  (special ? Form1->FreeSpecialKeys : Form1->FreeCharKeys).set(static_cast<size_t>(slot));
}

void TakeKeyFromFreeSets(int32_t code) {
  bool special = false;
  const int slot = SlotOf(code, special);
  if (!Form1 || slot < 0) return;
  (special ? Form1->FreeSpecialKeys : Form1->FreeCharKeys).reset(static_cast<size_t>(slot));
}
