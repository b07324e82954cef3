/*
 * Reads and changes the visibility and text of named controls. Every call looks the control up
 * again through MenuControl, and text passes through the control's property table as a variant.
 */
#include "menus/screen_controls.h"

#include "gui/gui_base.h"
#include "shell/form1.h"

namespace {

// The id of the control's "Text" property, or -1 when it has none.
int32_t TextPropertyId(TGuiControl& c) {
  // The index is a position in the table; GetProperty and SetProperty take the entry's ID instead.
  const int i = c.IndexOfProperty("Text");
  return i < 0 ? -1 : c.Properties()[static_cast<size_t>(i)].ID;
}

}  // namespace

TGuiControl* FindScreenControl(const std::string& name) { return MenuControl(name); }

bool ControlVisible(const std::string& name) {
  const TGuiControl* c = FindScreenControl(name);
  return c && c->Visible();
}

void SetControlVisible(const std::string& name, bool on) {
  if (TGuiControl* c = FindScreenControl(name)) c->SetVisible(on);
}

void SetControlText(const std::string& name, const std::string& text) {
  TGuiControl* c = FindScreenControl(name);
  if (!c) return;
  const int32_t id = TextPropertyId(*c);
  if (id >= 0) c->SetProperty(id, TGuiVariant(text));
}

// A missing control, a missing property and an empty text all give the same empty string.
std::string ControlText(const std::string& name) {
  TGuiControl* c = FindScreenControl(name);
  if (!c) return {};
  const int32_t id = TextPropertyId(*c);
  return id >= 0 ? c->GetProperty(id).ToString() : std::string();
}

void SetCursorVisible(bool on) { ShowMenuCursor(on); }
