#pragma once
// The fresh form with the stand-in menu layout loaded and the state machine's own handlers
// bound, in a working folder of its own, for tests of the menu screens.
#include <cstdint>
#include <string>

#include "gui/gui_control.h"
#include "tests/support/form_fixture.h"
#include "tests/support/temp_folder.h"

class MenuFixture : public FormFixture {
 protected:
  void SetUp() override;

  TGuiControl* Control(const std::string& name);
  // Runs the control's click handler, as a click on it does.
  void Click(const std::string& name);
  // Opens the screen with its transition over and the sounds so far forgotten.
  void StartIdleIn(TScreenState s);
  // A property of a control read through its property table (0 when it has none).
  int32_t Property(const std::string& control, const std::string& name);

  TWorkingFolder Folder{"menu_fixture"};
  const std::filesystem::path& Dir = Folder.Path();
};
