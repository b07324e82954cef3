/*
 * Fills the six hooks that drive the hint panel and empties them again. The hooks that touch
 * controls look them up by name on each call, so they hold no pointers and skip whatever is
 * missing, even the form or the GUI root.
 */
#include "menus/hint_panel.h"

#include <string>

#include "gui/gui_base.h"
#include "gui/gui_label.h"
#include "levels/game_level.h"
#include "levels/game_procedures.h"
#include "platform/numbers.h"
#include "shell/form1.h"

namespace {

TGuiControl* Find(const std::string& name) {
  return Form1 && Form1->GuiBase ? Form1->GuiBase->FindControl(name) : nullptr;
}

TGuiLabel* Line(int i) { return dynamic_cast<TGuiLabel*>(Find("qtext_" + std::to_string(i))); }

// The alpha byte is 0 in both, so that ApplyAlpha can put its own in with a plain or.
constexpr TColor32 kWhite = 0x00FFFFFF, kText = 0x00022546;

void ApplyAlpha(uint32_t alpha) {
  // Alpha 128 gives 0x80000000, hence panel 0x80FFFFFF and text 0x80022546. The mask keeps the low
  // byte alone, so 256 would wrap to 0.
  const uint32_t a = (alpha & 0xFF) << 24;
  if (TGuiControl* panel = Find("scr_question")) panel->Bkgrnd.SetAllColors(a | kWhite);
  for (int i = 1; i <= 5; ++i)
    if (TGuiLabel* l = Line(i)) l->Font.Color1 = l->Font.Color2 = a | kText;
}

}  // namespace

void InstallHintPanelHooks() {
  ResetHintPanel = [] {
    if (TGuiControl* panel = Find("scr_question")) panel->Bkgrnd.SetAllColors(kWhite);
    for (int i = 1; i <= 5; ++i)
      if (TGuiLabel* l = Line(i)) l->Font.Color1 = kWhite;
  };
  ApplyHintFade = [] {
    // A half goes to the even neighbour: 126.5 gives 126 and 127.5 gives 128.
    if (Form1) ApplyAlpha(static_cast<uint32_t>(RoundHalfEven(Form1->HintAlpha)));
  };
  ShowHintPanel = [](int32_t kind) { ShowHint(kind); };
  HideHintPanel = [] { HideHint(); };
  RaiseHintPanel = [] {
    if (TGuiControl* panel = Find("scr_question")) {
      panel->Show();
      panel->BringToFront();
    }
  };
  SetHintTexts = [](const std::array<std::string, 5>& lines) {
    // Labels count from 1 and the array from 0, so "qtext_1" takes lines[0].
    for (int i = 1; i <= 5; ++i)
      if (TGuiLabel* l = Line(i)) l->SetText(lines[static_cast<size_t>(i - 1)]);
  };
}

void RemoveHintPanelHooks() {
  ResetHintPanel = nullptr;
  ApplyHintFade = nullptr;
  SetHintTexts = nullptr;
  ShowHintPanel = nullptr;
  HideHintPanel = nullptr;
  RaiseHintPanel = nullptr;
}
