#pragma once
// What every menu screen does with its controls: find them by name, show a form in front or
// hide it at the back, set a caption, play the click, read a released key.
#include <cstdint>
#include <string>
#include <vector>

class TGameMenu;
class TGuiControl;

// The control of that name in the layout, or none.
TGuiControl* MenuControl(const std::string& name);
void ShowInFront(const std::string& name);
void HideToBack(const std::string& name);
// A label's text; a number or text property of any control by its layout name.
void SetLabelText(const std::string& name, const std::string& text);
std::string LabelText(const std::string& name);
void SetControlProperty(const std::string& name, const std::string& property, int32_t value);
int32_t ControlProperty(const std::string& name, const std::string& property);
// The click of a menu button ("check"), through the state machine's effect player.
void PlayClick(TGameMenu& menu);
bool KeyWasReleased(int code);
bool FadeRunning();
// The labels, panels, gauges and edits the menu screens look up by name (besides the screen
// forms and the buttons), which the layout must hold.
const std::vector<std::string>& MenuScreenControls();
// The drawn mouse pointer.
void ShowMenuCursor(bool visible);
