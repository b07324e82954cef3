#include "menus/menu_controls.h"

#include "engine/sprite_engine.h"
#include "gui/gui_base.h"
#include "menus/game_menu.h"
#include "objects/cursor.h"
#include "shell/form1.h"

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

void SetMenuCaption(const std::string& name, const std::string& text) {
  if (TGuiControl* c = MenuControl(name)) c->SetPropByName("Caption", text);
}

void PlayClick(TGameMenu& menu) {
  if (menu.PlayEffect)
    menu.PlayEffect("check");
  else if (Form1)
    Form1->PlaySound("check");
}

bool KeyWasReleased(int code) {
  return Form1 && code >= 0 && code < static_cast<int>(Form1->KeysReleased.size()) && Form1->KeysReleased[code];
}

bool FadeRunning() { return Form1 && (Form1->FadingIn || Form1->FadingOut); }

void ShowMenuCursor(bool visible) {
  if (!Form1) return;
  if (TCursor* c = Form1->MouseCursor.Get()) c->SetVisible(visible ? 1 : 0);
}
