#pragma once
// What every menu screen does with its controls: find them by name, show a form in front or
// hide it at the back, set a caption, play the click, read a released key.
#include <string>

class TGameMenu;
class TGuiControl;

// The control of that name in the layout, or none.
TGuiControl* MenuControl(const std::string& name);
void ShowInFront(const std::string& name);
void HideToBack(const std::string& name);
void SetMenuCaption(const std::string& name, const std::string& text);
// The click of a menu button ("check"), through the state machine's effect player.
void PlayClick(TGameMenu& menu);
bool KeyWasReleased(int code);
bool FadeRunning();
// The drawn mouse pointer.
void ShowMenuCursor(bool visible);
