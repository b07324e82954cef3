#pragma once
// The toolkit drawing into a recording canvas with one font of 6 x 10 glyphs (drawn as the
// picture "font") and an empty picture list, at scale 1; the toolkit's handles are put back to
// none at the end.
#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "platform/images.h"
#include "tests/support/recording_canvas.h"

class GuiFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TRecordingCanvas Canvas;
  TAsphyreFonts Fonts;
  TAsphyreImages Images;
};
