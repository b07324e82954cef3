// The hint signs live below the GUI; their panel is reached through the level's hooks.
#include "menus/sign_hooks.h"

#include "gui/gui_base.h"
#include "levels/game_level.h"
#include "shell/form1.h"

void InstallSignHooks() {
  RaiseHintPanel = [] {
    TGuiBase* gui = Form1 ? Form1->GuiBase : nullptr;
    if (TGuiControl* panel = gui ? gui->FindControl("scr_question") : nullptr) {
      panel->Show();
      panel->BringToFront();
    }
  };
}

void RemoveSignHooks() { RaiseHintPanel = nullptr; }
