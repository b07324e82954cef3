#pragma once
// The system's mouse pointer over the window (the game draws its own once start-up is done).
void ShowSystemPointer(bool show);
