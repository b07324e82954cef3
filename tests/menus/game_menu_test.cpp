/*
 * Drives the state machine by itself, with handlers and a sound hook that write to one log, so the
 * order of sounds, enters, updates and leaves can be compared. An idle machine opens a screen at
 * once; during a transition the opening is queued. A closing runs the transition clock down below
 * zero, then calls leave and begins the queued opening in the same update. Each tick must move the
 * clock before it calls Update, as Tick does.
 */
#include "menus/game_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/globals.h"

namespace {

class GameMenuTest : public ::testing::Test {
 protected:
  // GameState and the other globals outlive the fixture's menu, so each test starts by resetting
  // them.
  void SetUp() override {
    ResetGlobals();
    menu.PlayEffect = [this](const std::string& key) { log.push_back(key); };
    for (int i = 0; i < kScreenStateCount; ++i) {
      const std::string n = std::to_string(i);
      menu.Handlers[i].Enter = [this, n] { log.push_back("enter " + n); };
      menu.Handlers[i].Update = [this, n] { log.push_back("update " + n); };
      menu.Handlers[i].Leave = [this, n] { log.push_back("leave " + n); };
    }
  }
  // One frame tick as the frame timer runs it.
  void Tick(float dt) {
    FrameTime = dt;
    // The direction is 1 while opening and -1 while closing, so one clock serves both and can turn
    // round midway.
    menu.TransitionTime += menu.TransitionDir * dt;
    menu.Update(GameState);
  }
  // Ticks until nothing transitions; answers how many ticks that took.
  int Settle(float dt) {
    // The limit of 1000 ticks lets a transition that never ends fail a test instead of hanging it.
    int n = 0;
    while (menu.Transitioning && n < 1000) Tick(dt), ++n;
    return n;
  }
  // The log without update entries.
  std::vector<std::string> Changes() const {
    // The number of updates depends on the tick length, so tests that only care about the order of
    // changes leave them out.
    std::vector<std::string> out;
    for (const auto& e : log)
      if (e.rfind("update", 0) != 0) out.push_back(e);
    return out;
  }
  // Finishes the opening before emptying the log, so a test sees only what it caused itself.
  void StartIdleIn(TScreenState s) {
    menu.OpenScreen(s);
    Settle(0.05f);
    log.clear();
  }

  TGameMenu menu;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(GameMenuTest, IdleOpenRunsEnterAndSwitchesAtOnce) {
  menu.OpenScreen(gsMainMenu);
  EXPECT_EQ(log, (Log{"winclose", "enter 4"}));
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_TRUE(menu.Transitioning);
  EXPECT_EQ(menu.TransitionDir, 1.0f);
  EXPECT_EQ(menu.TransitionTime, 0.0f);
  // The opening ends once its clock passes the duration, and the clock is held there.
  Tick(0.2f);
  EXPECT_TRUE(menu.Transitioning);
  Tick(0.1f);
  EXPECT_FALSE(menu.Transitioning);
  // 0.2 + 0.1 gives 0.3, which is cut back to 0.25, so a later closing takes its full length and
  // no longer.
  EXPECT_FLOAT_EQ(menu.TransitionTime, 0.25f);
}

TEST_F(GameMenuTest, WincloseIsSilentForLogoPlayAndStageComplete) {
  for (TScreenState s : {gsLogo, gsPlaying, gsStageComplete, gsPause, gsExitGame}) {
    log.clear();
    // Makes the machine idle again, so that each state opens at once instead of being queued.
    menu.Transitioning = false;
    menu.OpenScreen(s);
    const bool silent = s == gsLogo || s == gsPlaying || s == gsStageComplete;
    // The sound comes before the enter handler, so with a silent state the first entry is the
    // enter.
    EXPECT_EQ(log.front() == "winclose", !silent) << ScreenStateName(s);
  }
}

TEST_F(GameMenuTest, CloseThenOpenRunsLeaveThenEnterAfterTheClose) {
  StartIdleIn(gsMainMenu);
  menu.CloseScreen(gsMainMenu);
  menu.OpenScreen(gsOptions);
  EXPECT_EQ(GameState, gsMainMenu);  // the queued opening waits
  // This sound belongs to queueing the opening; the same sound plays again when the opening
  // begins.
  EXPECT_EQ(log, (Log{"winclose"}));
  // 0.25 s of closing at 0.1 s per tick: the main menu keeps updating for three ticks.
  Tick(0.1f);
  Tick(0.1f);
  EXPECT_EQ(GameState, gsMainMenu);
  // The clock has gone from 0.25 to 0.15 and 0.05 and now reaches -0.05. This tick still updates
  // the main menu, then runs its leave and enters the options.
  Tick(0.1f);
  EXPECT_EQ(GameState, gsOptions);
  EXPECT_EQ(log, (Log{"winclose", "update 4", "update 4", "update 4", "leave 4", "winclose", "enter 6"}));
  EXPECT_TRUE(menu.Transitioning);
  EXPECT_EQ(menu.TransitionDir, 1.0f);
  EXPECT_EQ(menu.OutgoingState, gsNone);
  EXPECT_EQ(menu.IncomingState, gsNone);
}

TEST_F(GameMenuTest, ShortStatesCloseAndOpenWithinOneTick) {
  StartIdleIn(gsPlaying);
  menu.CloseScreen(gsPlaying);
  menu.OpenScreen(gsPause);
  // A tick of about 0.014 s is far longer than the 0.000001 s that play takes to close.
  Tick(1.0f / 70);
  EXPECT_EQ(Changes(), (Log{"winclose", "leave 11", "winclose", "enter 16"}));
  EXPECT_EQ(GameState, gsPause);
}

TEST_F(GameMenuTest, SecondCloseIsQueuedAndClosesAfterTheFirst) {
  StartIdleIn(gsMainMenu);
  menu.CloseScreen(gsMainMenu);
  menu.CloseScreen(gsHelp);
  menu.OpenScreen(gsOptions);
  // The second close does not replace the first: it waits in PendingState, and the opening waits
  // for both.
  EXPECT_EQ(menu.OutgoingState, gsMainMenu);
  EXPECT_EQ(menu.PendingState, gsHelp);
  EXPECT_LT(Settle(0.1f), 20);
  EXPECT_EQ(Changes(), (Log{"winclose", "leave 4", "leave 5", "winclose", "enter 6"}));
  EXPECT_EQ(GameState, gsOptions);
  EXPECT_EQ(menu.PendingState, gsNone);
}

TEST_F(GameMenuTest, OpenDuringAnOpeningReversesItFromWhereItIs) {
  menu.OpenScreen(gsMainMenu);
  Tick(0.1f);
  log.clear();
  // The half-open menu becomes the outgoing screen and closes from 0.1, not from the full 0.25.
  menu.OpenScreen(gsOptions);
  EXPECT_EQ(menu.TransitionDir, -1.0f);
  EXPECT_FLOAT_EQ(menu.TransitionTime, 0.1f);
  EXPECT_EQ(menu.OutgoingState, gsMainMenu);
  EXPECT_EQ(menu.IncomingState, gsOptions);
  EXPECT_EQ(GameState, gsMainMenu);
  Tick(0.06f);
  EXPECT_EQ(GameState, gsMainMenu);
  // The clock goes from 0.1 to 0.04 and then to -0.02, so the second tick ends the closing.
  Tick(0.06f);
  EXPECT_EQ(Changes(), (Log{"winclose", "leave 4", "winclose", "enter 6"}));
  EXPECT_EQ(GameState, gsOptions);
}

TEST_F(GameMenuTest, CloseDuringAnOpeningClosesFromWhereItIs) {
  menu.OpenScreen(gsMainMenu);
  Tick(0.1f);
  log.clear();
  menu.CloseScreen(gsMainMenu);
  EXPECT_EQ(menu.TransitionDir, -1.0f);
  EXPECT_FLOAT_EQ(menu.TransitionTime, 0.1f);
  EXPECT_EQ(Settle(0.06f), 2);
  // No "winclose" here, because that sound comes with an opening and none was requested.
  EXPECT_EQ(Changes(), (Log{"leave 4"}));
  EXPECT_EQ(GameState, gsMainMenu);  // nothing was queued to open
}

TEST_F(GameMenuTest, ResumeScreenSkipsTheEnterHandler) {
  // Idle: the game resumes at once.
  StartIdleIn(gsPause);
  menu.ResumeScreen(gsPlaying);
  EXPECT_EQ(GameState, gsPlaying);
  EXPECT_EQ(Changes(), Log{});
  EXPECT_FALSE(menu.SkipEnter);

  // Behind a running close: the queued opening skips it too.
  StartIdleIn(gsConsole);
  menu.CloseScreen(gsConsole);
  menu.ResumeScreen(gsPlaying);
  // The flag has to last through the closing, since the queued opening reads it only when it
  // begins.
  EXPECT_TRUE(menu.SkipEnter);
  Settle(0.1f);
  EXPECT_EQ(Changes(), (Log{"leave 32"}));  // returning to play is silent
  EXPECT_EQ(GameState, gsPlaying);
  // Cleared once used; otherwise the next ordinary opening would lose its enter handler.
  EXPECT_FALSE(menu.SkipEnter);
}

TEST_F(GameMenuTest, DurationsTable) {
  struct Case {
    TScreenState s;
    float d;
  };
  // Menus take a quarter of a second, the logo two seconds, the story and level start one. The
  // others get a time so short that a normal tick passes it at once.
  for (const Case c : {Case{gsMainMenu, 0.25f}, Case{gsConsole, 0.25f}, Case{gsChooseLevel, 0.25f},
                       Case{gsLogo, 2.0f}, Case{gsStory, 1.0f}, Case{gsLevelStart, 1.0f},
                       Case{gsPlaying, 0.000001f}, Case{gsLoading, 0.000001f}, Case{gsNone, 0.000001f}}) {
    EXPECT_EQ(menu.Durations[c.s], c.d) << ScreenStateName(c.s);
  }
  EXPECT_GT(menu.Durations[gsPlaying], 0.0f);
}

}  // namespace
