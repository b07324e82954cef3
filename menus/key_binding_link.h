#pragma once
// What the controls page needs of a key-binding box: its key cell, the display name of a key,
// and the rule that returns a key to the free sets or takes it out of them.
#include <cstdint>
#include <string>

class TGuiControl;

// The box's key cell; none when the control is missing.
int32_t* KeyBindingCell(TGuiControl* box);
std::string KeyBindingName(int32_t code);
// A code of the special list goes to (or leaves) FreeSpecialKeys; any other code, upper-cased,
// to FreeCharKeys when it is a printable character there.
void ReturnKeyToFreeSets(int32_t code);
void RemoveKeyFromFreeSets(int32_t code);
