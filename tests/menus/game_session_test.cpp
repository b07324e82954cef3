// The whole game started and stopped twice in one process: the first run must leave nothing
// behind that the second would find.
#include <gtest/gtest.h>

#include <string>

#include "driver/install.h"
#include "menus/game_menu.h"
#include "menus/game_session.h"
#include "menus/program_entry.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/driver_values.h"
#include "platform/form.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/loaders.h"
#include "tests/support/in_process_game.h"
#include "tests/support/temp_folder.h"
#include "tools/lib/standin.h"

namespace {

struct TRunFacts {
  TScreenState State = gsNone;
  int Images = 0, Fonts = 0, Values = 0;
};

// One start, the loading and the logo's first passes, one stop.
TRunFacts RunOnce() {
  TRunFacts facts;
  EXPECT_EQ(GameSession().LiveCount(), 0);
  EXPECT_EQ(Form1, nullptr);
  if (!GameStartup()) {
    ADD_FAILURE() << "the game did not start";
    GameShutdown();
    return facts;
  }
  for (int i = 0; i < 4000 && GameState != gsLogo && !Application.IsTerminated(); ++i) {
    HeadlessAdvanceClock(15);
    Application.ProcessOnePass();
  }
  EXPECT_EQ(GameState, gsLogo);
  // The form, the GUI root, the state machine, the sprite engine, the particles, the exit
  // screen and the level.
  EXPECT_EQ(GameSession().LiveCount(), 7);
  EXPECT_NE(ParticleManager, nullptr);
  EXPECT_NE(ShareScreen, nullptr);
  for (int i = 0; i < 50; ++i) {
    HeadlessAdvanceClock(15);
    Application.ProcessOnePass();
  }
  facts.State = GameState;
  facts.Images = Form1->Images.Count();
  facts.Fonts = Form1->Fonts.Count();
  facts.Values = static_cast<int>(DriverValueNames().size());

  GameShutdown();
  EXPECT_EQ(GameSession().LiveCount(), 0);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(ParticleManager, nullptr);
  EXPECT_EQ(ShareScreen, nullptr);
  EXPECT_EQ(Application.MainForm, nullptr);
  EXPECT_EQ(Application.FrameTimer, nullptr);
  EXPECT_EQ(Application.Timers[0], nullptr);
  EXPECT_TRUE(DriverValueNames().empty()) << DriverValueNames().front();
  TDriverCommand command;
  EXPECT_FALSE(FindDriverCommand("play", command));
  return facts;
}

TEST(GameSession, TwoRunsInOneProcessLeaveNothingBehind) {
  SetBackend(TBackendKind::Headless);
  const TWorkingFolder folder("game_session");
  WriteStandinData(folder.Path().string(), true);
  SetProgramFolder(folder.Path().string());
  ResetGlobals();
  Application.ResetForTests();
  UseGameDriver();  // its values and commands go too

  const TRunFacts first = RunOnce();
  // What a fresh process starts with; the game's own start-up sets the rest.
  ResetGlobals();
  Application.ResetForTests();
  const TRunFacts second = RunOnce();
  EXPECT_EQ(second.State, first.State);
  EXPECT_EQ(second.Images, first.Images);
  EXPECT_EQ(second.Fonts, first.Fonts);
  EXPECT_EQ(second.Values, first.Values);

  SetProgramFolder("");
}

class GameSessionEnd : public TInProcessGame {};

// A level's pictures loaded but not yet collected when the game stops: the work the loaders
// posted was for the form that is gone, and the next run's first pass must not get it.
TEST_F(GameSessionEnd, WorkTheLoadersPostedEndsWithItsRun) {
  ASSERT_TRUE(GameStartup());
  LevelLoaded = false;
  StartLevelLoader("gdata1.xqa")->Join();
  GameShutdown();
  Application.RunPosted();
  EXPECT_FALSE(LevelLoaded);
}

}  // namespace
