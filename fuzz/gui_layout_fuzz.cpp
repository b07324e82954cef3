// The GUI layout file: build the control tree under a root, then look up, lay out and draw it
// (after damage, the part that was read).
#include "fuzz/fuzz_support.h"
#include "gui/gui_control.h"
#include "gui/gui_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TGuiControl root(nullptr);
  try {
    LoadGuiFromMemory(&root, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xqa");
  } catch (const EGuiError&) {
  }
  root.FindByName("scr_mainmenu");
  for (int i = 0; i < root.ControlCount(); ++i) root.GetControl(i)->GetScreenRect();
  return 0;
}
