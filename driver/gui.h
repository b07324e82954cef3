#pragma once
// Driver values of the GUI and the hint panel, and the `hint KIND` / `hint off` command.
void RegisterGuiDriver();
void UnregisterGuiDriver();
