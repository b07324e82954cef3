#pragma once
// What the state machine needs to know of a menu button: whether a control is one, its picture
// index and its ornament offset. The GUI toolkit's button class answers these.
class TGuiControl;

bool IsGuiButton(const TGuiControl* c);
int GuiButtonImageIndex(const TGuiControl* c);
// None when the control is not a button.
float* GuiButtonOrnamentOffset(TGuiControl* c);
