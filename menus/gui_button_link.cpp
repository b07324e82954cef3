/*
 * Answers each question by a run-time cast to TGuiButton; a null pointer or another class gives
 * false, 0 or null.
 */
#include "menus/gui_button_link.h"

#include "gui/gui_button.h"

bool IsGuiButton(const TGuiControl* c) { return dynamic_cast<const TGuiButton*>(c) != nullptr; }

int GuiButtonImageIndex(const TGuiControl* c) {
  const auto* b = dynamic_cast<const TGuiButton*>(c);
  return b ? b->ImageIndex : 0;
}

float* GuiButtonOrnamentOffset(TGuiControl* c) {
  auto* b = dynamic_cast<TGuiButton*>(c);
  return b ? &b->OrnamentOffset : nullptr;
}
