#pragma once
// Lookups of the layout's controls by name for the screens. A control the layout lacks makes
// its step do nothing (the start-up check reports the names the screens need).
#include <string>

#include "menus/menu_controls.h"

class TGuiControl;

TGuiControl* FindScreenControl(const std::string& name);
bool ControlVisible(const std::string& name);
void SetControlVisible(const std::string& name, bool on);
// The "Text" entry of a control's property table (labels show it).
void SetControlText(const std::string& name, const std::string& text);
std::string ControlText(const std::string& name);
// Shows or hides the drawn mouse pointer.
void SetCursorVisible(bool on);
