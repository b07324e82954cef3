/*
 * Gives the menu screens access to the layout's controls by name, and to the form's keys, fades,
 * click sound and cursor. The control helpers go through MenuControl and do nothing, or return an
 * empty value, when the name is not found. Callers therefore need no checks of their own, but a
 * misspelt name shows up only as a control that does not react.
 */
#include "menus/menu_controls.h"

#include "engine/sprite_engine.h"
#include "gui/gui_base.h"
#include "menus/game_menu.h"
#include "objects/cursor.h"
#include "shell/form1.h"

// The result is null when there is no form, when the form has no GUI, or when the lookup finds
// nothing, so it must be tested before use.
TGuiControl* MenuControl(const std::string& name) {
  return Form1 && Form1->GuiBase ? Form1->GuiBase->FindControl(name) : nullptr;
}

void ShowInFront(const std::string& name) {
  if (TGuiControl* c = MenuControl(name)) {
    c->Show();
    c->BringToFront();
  }
}

void HideToBack(const std::string& name) {
  if (TGuiControl* c = MenuControl(name)) {
    c->Hide();
    c->SendToBack();
  }
}

void SetLabelText(const std::string& name, const std::string& text) {
  if (TGuiControl* c = MenuControl(name)) c->SetPropByName("Text", text);
}

namespace {
// The value of a property by name; none when the control or the property is missing.
bool ReadProperty(const std::string& name, const std::string& property, TGuiVariant& value) {
  TGuiControl* c = MenuControl(name);
  if (!c) return false;
  const int i = c->IndexOfProperty(property);
  // A negative index means the control has no property of that name; it must not reach the cast
  // below, which would turn it into a huge position.
  if (i < 0) return false;
  value = c->GetProperty(c->Properties()[static_cast<size_t>(i)].ID);
  return true;
}
}  // namespace

std::string LabelText(const std::string& name) {
  TGuiVariant v;
  return ReadProperty(name, "Text", v) ? v.ToString() : std::string();
}

void SetControlProperty(const std::string& name, const std::string& property, int32_t value) {
  if (TGuiControl* c = MenuControl(name)) c->SetPropByName(property, value);
}

// A missing control, a missing property and a value that is not a number all give 0, which the
// caller cannot tell from a real 0.
int32_t ControlProperty(const std::string& name, const std::string& property) {
  TGuiVariant v;
  if (!ReadProperty(name, property, v)) return 0;
  try {
    return v.ToInt();
  } catch (const EGuiError&) {
    return 0;
  }
}

void PlayClick(TGameMenu& menu) {
  // An installed PlayEffect replaces the form's own sound. With neither of them the click is
  // silent.
  if (menu.PlayEffect)
    menu.PlayEffect("check");
  else if (Form1)
    Form1->PlaySound("check");
}

bool KeyWasReleased(int code) {
  // The range test comes before the array access, so a code outside the key table simply counts as
  // not released.
  return Form1 && code >= 0 && code < static_cast<int>(Form1->KeysReleased.size()) && Form1->KeysReleased[code];
}

bool FadeRunning() { return Form1 && (Form1->FadingIn || Form1->FadingOut); }

// The list is built once and holds 37 names: 5 single ones, 20 for the ten score rows, 6 for
// "hs_t_" and "hs_z_", and 6 "spec" boxes.
const std::vector<std::string>& MenuScreenControls() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"scr_back", "hello", "bar_music", "bar_fx", "resolution"};
    for (int row = 1; row <= 10; ++row) {
      n.push_back("name" + std::to_string(row));
      n.push_back("score" + std::to_string(row));
    }
    for (int k = 1; k <= 3; ++k) {
      n.push_back("hs_t_" + std::to_string(k));
      n.push_back("hs_z_" + std::to_string(k));
    }
    for (int k = 1; k <= 6; ++k) n.push_back("spec" + std::to_string(k));
    return n;
  }();
  return names;
}

void ShowMenuCursor(bool visible) {
  if (!Form1) return;
  if (TCursor* c = Form1->MouseCursor.Get()) c->SetVisible(visible ? 1 : 0);
}
