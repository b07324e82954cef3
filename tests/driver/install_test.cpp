// The driver goes into the game only through the start-up hook: the game's own start-up
// registers nothing, and the hook runs where the driver's values need it to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver/install.h"
#include "menus/program_entry.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/driver_values.h"
#include "platform/form.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/temp_folder.h"

namespace {

class DriverInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackend(TBackendKind::Headless);
    ResetGlobals();
    Application.ResetForTests();
  }
  void TearDown() override {
    GameShutdown();
    SetStartupHook({});
    Application.ResetForTests();
  }
  TWorkingFolder Folder{"driver_install"};
};

TEST_F(DriverInstall, TheGamesOwnStartUpRegistersNothingOfTheDriver) {
  SetStartupHook({});
  ASSERT_TRUE(GameStartup());
  HeadlessAdvanceClock(15);
  Application.ProcessOnePass();
  EXPECT_TRUE(DriverValueNames().empty()) << DriverValueNames().front();
  TDriverCommand command;
  for (const char* name : {"play", "start", "set", "click", "route", "soak", "hint"})
    EXPECT_FALSE(FindDriverCommand(name, command)) << name;
  EXPECT_FALSE(SaveDriverScreenshot(Folder.File("shot.png")));
}

TEST_F(DriverInstall, TheDriverComesAndGoesWithEachRun) {
  UseGameDriver();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(GameStartup());
    std::string value;
    ASSERT_TRUE(ReadDriverValue("GameState", value));
    EXPECT_EQ(value, "gsLoading");
    TDriverCommand command;
    EXPECT_TRUE(FindDriverCommand("play", command));
    HeadlessAdvanceClock(15);
    Application.ProcessOnePass();  // a frame to take
    const std::string shot = Folder.File("shot" + std::to_string(run) + ".png");
    EXPECT_TRUE(SaveDriverScreenshot(shot));
    EXPECT_TRUE(std::filesystem::exists(shot));
    GameShutdown();
    EXPECT_TRUE(DriverValueNames().empty()) << DriverValueNames().front();
    EXPECT_FALSE(FindDriverCommand("play", command));
    EXPECT_FALSE(SaveDriverScreenshot(shot));
    ResetGlobals();
    Application.ResetForTests();
  }
}

// What the hook saw of the game when it ran.
struct TSeen {
  int Installs = 0, Removes = 0;
  bool FormThere = false, TimersWired = false, FormCreated = false;
  bool FormAtRemove = false, DestroyedAtRemove = false;
} Seen;

TEST_F(DriverInstall, TheHookRunsOnceTheFormIsWiredAndBeforeFormCreate) {
  Seen = {};
  SetStartupHook({[] {
                    ++Seen.Installs;
                    Seen.FormThere = Form1 != nullptr;
                    Seen.TimersWired = Form1 && Form1->Timer.OnTimer && Form1->Timer1.OnTimer;
                    Seen.FormCreated = Form1 && Form1->GameMenu;
                  },
                  [] {
                    ++Seen.Removes;
                    Seen.FormAtRemove = Form1 != nullptr;
                    // FormDestroy has run: the device is finalized, the form not yet freed.
                    Seen.DestroyedAtRemove = Form1 && !Form1->Device.Initialized();
                  }});
  ASSERT_TRUE(GameStartup());
  EXPECT_EQ(Seen.Installs, 1);
  EXPECT_TRUE(Seen.FormThere);
  EXPECT_TRUE(Seen.TimersWired);
  EXPECT_FALSE(Seen.FormCreated);
  EXPECT_EQ(Seen.Removes, 0);
  GameShutdown();
  EXPECT_EQ(Seen.Removes, 1);
  EXPECT_TRUE(Seen.FormAtRemove);
  EXPECT_TRUE(Seen.DestroyedAtRemove);
  GameShutdown();  // a second shutdown has no form and removes nothing more
  EXPECT_EQ(Seen.Removes, 1);
}

}  // namespace
