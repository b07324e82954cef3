/*
 * Points the toolkit's global handles at the fixture's own members and clears them before those
 * members are destroyed.
 */
#include "tests/support/gui_fixture.h"

#include "gui/gui_types.h"
#include "platform/device.h"

void GuiFixture::SetUp() {
  Fonts.Add(MakeTestFont("font", 6, 10));
  GuiCanvas = &Canvas;
  GuiFonts = &Fonts;
  GuiImages = &Images;
  DeviceScaleX = DeviceScaleY = 1.0;
}

void GuiFixture::TearDown() {
  GuiCanvas = nullptr;
  GuiFonts = nullptr;
  GuiImages = nullptr;
}
