#include "menus/gui_button_link.h"

// Minimal version until the GUI toolkit's TGuiButton lands: no control counts as a button, so
// the element lists hold only the screen forms and nothing glows. The button issue replaces
// these three with casts to TGuiButton.
bool IsGuiButton(const TGuiControl*) { return false; }
int GuiButtonImageIndex(const TGuiControl*) { return 0; }
float* GuiButtonOrnamentOffset(TGuiControl*) { return nullptr; }
