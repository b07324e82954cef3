#include <gtest/gtest.h>

#include <string>

#include "driver/install.h"
#include "menus/form_main.h"
#include "menus/game_menu.h"
#include "menus/program_entry.h"
#include "platform/backend.h"
#include "platform/driver_values.h"
#include "platform/form.h"
#include "platform/sound.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/temp_folder.h"

namespace {

// Start-up on the headless backend in an empty working folder.
TEST(Startup, FormCreateReachesLoadingWithTheDeviceRunning) {
  SetBackend(TBackendKind::Headless);
  const TWorkingFolder folder("menus_startup");
  ResetGlobals();
  UseGameDriver();  // for GameState

  ASSERT_TRUE(GameStartup());
  ASSERT_NE(Form1, nullptr);
  ASSERT_NE(Form1->GameMenu, nullptr);
  EXPECT_TRUE(FSOUND_IsInitialised());  // the sound library comes first
  // The defaults were in place when the display settings were applied: full screen, 800 x 600.
  EXPECT_TRUE(OptionFullscreen);
  EXPECT_TRUE(Form1->Device.Initialized());
  EXPECT_FALSE(Form1->Device.Windowed());
  EXPECT_EQ(Form1->Device.Width(), 800);
  EXPECT_EQ(Form1->Device.Height(), 600);
  EXPECT_EQ(Form1->BorderStyle, TBorderStyle::bsNone);
  EXPECT_TRUE(Form1->Timer.Enabled);  // the device's initialise event
  EXPECT_NE(Form1->MyCanvas, nullptr);
  EXPECT_EQ(MusicVolume, 250);
  EXPECT_EQ(EffectsVolume, 250);
  EXPECT_EQ(KeyCount, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(DefaultKeys[i], Keys[i]);
  EXPECT_EQ(Keys[4], 32);
  EXPECT_EQ(Form1->HighScores[1].Score[3], "1000");
  EXPECT_EQ(Form1->HighScores[10].Score[1], "100");
  EXPECT_EQ(Form1->CurrentTrack, 0);  // set to 1, then the first track started
  EXPECT_TRUE(Music[0].Playing);
  EXPECT_EQ(MusicPosition, 0);
  // The loading screen was entered last.
  EXPECT_EQ(GameState, gsLoading);
  EXPECT_TRUE(DataPreloading);
  EXPECT_FALSE(GDataPreloadStarted);
  std::string value;
  ASSERT_TRUE(ReadDriverValue("GameState", value));
  EXPECT_EQ(value, "gsLoading");

  // Closing during loading does nothing.
  bool canClose = true;
  FormCloseQuery(*Form1, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(GameState, gsLoading);

  GameShutdown();
  EXPECT_EQ(Form1, nullptr);
  EXPECT_FALSE(ReadDriverValue("GameState", value));
}

}  // namespace
