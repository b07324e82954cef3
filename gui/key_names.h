#pragma once
// Key names of the key-binding boxes, and the one rule that keeps the two free-key sets of the
// main form: a code of the special list belongs to FreeSpecialKeys; any other code, taken as a
// character and upper-cased, to FreeCharKeys when that character is printable.
#include <cstdint>
#include <string>

#include "shell/form1.h"

// Tab, Shift, Ctrl, Space, PageUp, PageDown, End, Home, the four arrows, Insert, Delete.
bool IsSpecialKey(int32_t code);
// ' * + , - . / 0-9 ; = A-Z [ \ ] `
bool IsPrintableKey(int32_t code);
TKeySet StartFreeSpecialKeys();
TKeySet StartFreeCharKeys();

// The special keys by name; any other code whose low byte is printable gives that character
// (the low byte as it is, so 97 gives nothing); everything else the empty text.
std::string KeyCodeName(int32_t code);

// "Return": the key is no longer bound, so it goes back to its free set. "Take": it is bound
// now and leaves its set. Both act on Form1's sets; codes outside 0..255 belong to no set.
void ReturnKeyToFreeSets(int32_t code);
void TakeKeyFromFreeSets(int32_t code);
