#include "tests/support/menu_fixture.h"

#include "gui/gui_base.h"
#include "gui/gui_registry.h"
#include "menus/menu_controls.h"
#include "tools/lib/standin.h"

void MenuFixture::SetUp() {
  FormFixture::SetUp();
  static const std::string layout = BuildStandinData().Files.at("data/gfx.xqa");
  ASSERT_NO_THROW(LoadGuiFromMemory(session.CreateGuiBase().Root(), layout, "gfx.xqa"));
  Menu().BindControls();
  Menu().ResetHighScores();
}

TGuiControl* MenuFixture::Control(const std::string& name) { return form->GuiBase->FindControl(name); }

void MenuFixture::Click(const std::string& name) {
  TGuiControl* c = Control(name);
  ASSERT_NE(c, nullptr) << name;
  ASSERT_TRUE(c->OnClick) << name;
  c->OnClick(c);
}

void MenuFixture::StartIdleIn(TScreenState s) {
  Menu().OpenScreen(s);
  Settle();
  // Cleared after settling, so sounds made during the transition are dropped too.
  Sounds.clear();
}

int32_t MenuFixture::Property(const std::string& control, const std::string& name) {
  return ControlProperty(control, name);
}
