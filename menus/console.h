#pragma once
// The developer console over the frozen game: its screen handlers, the controls it needs from
// the layout, and the trimming of a typed line (TGameMenu::ExecuteConsoleCommand and
// TGameMenu::RunConsoleAction live in menus/console.cpp).
#include <string>
#include <vector>

class TGameMenu;

// The handlers of gsConsole.
void InstallConsoleHandlers(TGameMenu& menu);
// The edit and the five history labels, which the layout must hold.
const std::vector<std::string>& ConsoleControls();
// Leading blanks and trailing characters up to code 32 removed, a to z upper-cased.
std::string NormalizeConsoleCommand(const std::string& text);
