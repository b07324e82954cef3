// Minimal version until the GUI toolkit's key-binding TGuiEdit and KeyCodeName land: the key
// cells are kept here per box, and the names follow the same table. The key-binding issue
// replaces the cell with TGuiEdit::KeyCell and the name with KeyCodeName.
#include "menus/key_binding_link.h"

#include <cctype>
#include <map>

#include "menus/loading_screen.h"
#include "shell/form1.h"

namespace {

bool IsSpecial(int32_t code) {
  return code == 9 || code == 16 || code == 17 || (code >= 32 && code <= 40) || code == 45 || code == 46;
}

// The free-set slot of a code: special, a printable character, or none (-1).
int CharSlot(int32_t code) {
  const int upper = std::toupper(code & 0xFF) & 0xFF;
  return StartFreeCharKeys().test(static_cast<size_t>(upper)) ? upper : -1;
}

}  // namespace

int32_t* KeyBindingCell(TGuiControl* box) {
  static std::map<const TGuiControl*, int32_t> cells;
  return box ? &cells[box] : nullptr;
}

std::string KeyBindingName(int32_t code) {
  static const std::map<int32_t, const char*> names = {
      {9, "Tab"},   {16, "Shift"}, {17, "Ctrl"},  {32, "Space"}, {33, "PageUp"}, {34, "PageDown"}, {35, "End"},
      {36, "Home"}, {37, "Left"},  {38, "Up"},    {39, "Right"}, {40, "Down"},   {45, "Insert"},   {46, "Delete"}};
  const auto it = names.find(code);
  if (it != names.end()) return it->second;
  // The low byte as it is (the printable set holds no lower-case letters).
  const int low = code & 0xFF;
  return StartFreeCharKeys().test(static_cast<size_t>(low)) ? std::string(1, static_cast<char>(low)) : std::string();
}

void ReturnKeyToFreeSets(int32_t code) {
  if (!Form1 || code < 0 || code > 255) return;
  if (IsSpecial(code)) {
    Form1->FreeSpecialKeys.set(static_cast<size_t>(code));
  } else if (const int slot = CharSlot(code); slot >= 0) {
    Form1->FreeCharKeys.set(static_cast<size_t>(slot));
  }
}

void RemoveKeyFromFreeSets(int32_t code) {
  if (!Form1 || code < 0 || code > 255) return;
  if (IsSpecial(code)) {
    Form1->FreeSpecialKeys.reset(static_cast<size_t>(code));
  } else if (const int slot = CharSlot(code); slot >= 0) {
    Form1->FreeCharKeys.reset(static_cast<size_t>(slot));
  }
}
