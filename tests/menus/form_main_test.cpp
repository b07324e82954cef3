/*
 * Exercises the main window's handlers and display set-up: building and sorting the mode list,
 * starting the device with its fallbacks, close requests, activation, the exit countdown, key
 * tables and console lines. The handlers are called directly, and what they did is read from
 * globals such as GameState, DisplayModeIndex and LastTick, from the form, and from the state
 * machine. The fixture gives every state logging handlers, so a state change appears as "enter n"
 * or "leave n". Those globals outlive a single call, so the loops set them again before each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animated_sprite.h"
#include "menus/display_modes.h"
#include "menus/form_main.h"
#include "menus/share_screen.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/system.h"
#include "shell/fatal.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/form_fixture.h"

namespace {

// Each state's handlers only log their enter and leave.
class FormTest : public FormFixture {
 protected:
  // The base set-up comes first, so the handlers written here are the ones in force during the
  // test.
  void SetUp() override {
    FormFixture::SetUp();
    for (int i = 0; i < kScreenStateCount; ++i) {
      const std::string n = std::to_string(i);
      // The three slots are enter, update and leave; update stays empty so that the log holds
      // state changes only. The name is captured by value because the loop's string is gone when a
      // handler runs.
      Menu().Handlers[i] = {[this, n] { log.push_back("enter " + n); }, [] {},
                            [this, n] { log.push_back("leave " + n); }};
    }
  }

  std::vector<std::string> log;
};

// Keeps the list's order, so one comparison checks sorting and the removal of duplicates together.
std::vector<std::string> Texts(const std::vector<TDisplayModeEntry>& list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(e.Text);
  return out;
}

TEST(DisplayModes, EachSizeOnceLargestFirst) {
  // A size listed at several refresh rates, equal widths, and no 800 x 600.
  const std::vector<TDisplayMode> modes = {{1024, 768}, {640, 480}, {1280, 1024}, {1024, 768},
                                           {1280, 720}, {1280, 1024}, {1600, 900}, {640, 480}};
  const auto list = BuildDisplayModeList(modes);
  // Width decides first and height second, so 1280x1024 precedes 1280x720. The eight modes shrink
  // to five.
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"1600x900", "1280x1024", "1280x720", "1024x768", "640x480"}));
  // The height sits in the upper 16 bits and the width in the lower: 1024 * 65536 + 1280 =
  // 67110144.
  EXPECT_EQ(list[1].Packed, (1024u << 16) | 1280u);

  DisplayModes = list;
  DisplayModeIndex = 1;
  SelectDefaultDisplayMode();
  EXPECT_EQ(DisplayModeIndex, 1);  // no 800 x 600: the index keeps its value

  DisplayModes = BuildDisplayModeList({{1024, 768}, {800, 600}, {800, 600}, {640, 480}});
  SelectDefaultDisplayMode();
  EXPECT_EQ(DisplayModeIndex, 1);
  EXPECT_EQ(Texts(DisplayModes), (std::vector<std::string>{"1024x768", "800x600", "640x480"}));
}

TEST(DisplayModes, SortKeepsOrderOfEqualSizes) {
  // The numbers are only markers here, not packed sizes; they tell the two 800x600 entries apart
  // after sorting.
  std::vector<TDisplayModeEntry> list = {{"800x600", 1}, {"1024x768", 2}, {"800x600", 3}, {"", 4}};
  SortDisplayModes(list);
  // Plain descending text would put "800x600" before "1024x768", so the sizes must be compared as
  // numbers. An entry with no text goes last.
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"1024x768", "800x600", "800x600", ""}));
  EXPECT_EQ(list[1].Packed, 1u);
}

TEST_F(FormTest, ApplyDisplaySettingsPicksTheStoredModeOrAFallback) {
  struct Case {
    std::vector<TDisplayMode> modes;
    int index;
    int expectIndex, w, h;
  };
  // An index at or past the end becomes 0, the largest mode. A negative one asks for 800 x 600 and
  // falls back to 0 if that is not listed. With an empty list the index is left alone and the size
  // is 800 x 600.
  const Case cases[] = {
      {{}, 1, 1, 800, 600},                                       // headless: no list at all
      {{{1024, 768}, {800, 600}, {640, 480}}, 7, 0, 1024, 768},   // stored index beyond the list: the largest
      {{{1024, 768}, {800, 600}, {640, 480}}, 3, 0, 1024, 768},   // one past the end
      {{{1024, 768}, {800, 600}, {640, 480}}, -3, 1, 800, 600},   // below it: 800 x 600
      {{{1024, 768}, {640, 480}}, -1, 0, 1024, 768},              // no 800 x 600: the largest
      {{{1024, 768}, {800, 600}, {640, 480}}, 2, 2, 640, 480},    // a valid index is kept
  };
  for (const Case& c : cases) {
    DisplayModes = BuildDisplayModeList(c.modes);
    DisplayModeIndex = c.index;
    OptionFullscreen = false;
    // The device is still running from the case before, so from the second pass on this also
    // covers changing the size of a running device.
    EXPECT_TRUE(ApplyDisplaySettings(*form));
    EXPECT_EQ(DisplayModeIndex, c.expectIndex);
    EXPECT_EQ(form->Device.Width(), c.w);
    EXPECT_EQ(form->Device.Height(), c.h);
    EXPECT_EQ(form->ClientWidth, c.w);
    EXPECT_TRUE(form->Device.Windowed());
    EXPECT_TRUE(form->Device.Initialized());
  }
  // The list and index of the last case still apply, so this switches the running 640 x 480 window
  // to full screen.
  OptionFullscreen = true;
  OptionVSync = true;
  OptionAntialias = false;
  EXPECT_TRUE(ApplyDisplaySettings(*form));
  EXPECT_EQ(form->BorderStyle, TBorderStyle::bsNone);
  EXPECT_FALSE(form->Device.Windowed());
  EXPECT_TRUE(form->Device.VSync());
  EXPECT_FALSE(canvas.GetAntialias());
}

TEST_F(FormTest, DeviceStartFailureRetriesInAWindowAndKeepsThePlayersSettings) {
  // One failure hits only the first start, so the windowed retry succeeds; two failures hit the
  // retry as well.
  for (int failures : {1, 2}) {
    SCOPED_TRACE(failures);
    // Stops a device left running by the pass before, so that the call below has to start it
    // again.
    form->Device.Finalize();
    CapturedDialogs().clear();
    Application.ResetForTests();
    ClearFatalError();
    GameState = gsNone;
    DisplayModes = BuildDisplayModeList({{1024, 768}, {800, 600}, {640, 480}});
    // Index 0 is 1024x768, so the 800 x 600 of the retry cannot be mistaken for the chosen mode.
    DisplayModeIndex = 0;
    OptionFullscreen = true;
    TAsphyreDevice::FailNextStarts(failures);
    const bool ok = ApplyDisplaySettings(*form);
    // Takes back any failure not used up, which would otherwise hit the next device start.
    TAsphyreDevice::FailNextStarts(0);
    EXPECT_TRUE(OptionFullscreen);  // a later save stores what the player chose
    EXPECT_EQ(DisplayModeIndex, 0);
    if (failures == 1) {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(form->Device.Initialized());
      EXPECT_TRUE(form->Device.Windowed());
      EXPECT_EQ(form->Device.Width(), 800);
      EXPECT_EQ(form->ClientHeight, 600);
      // A retry that works is silent: no dialog, no termination and no fatal error.
      EXPECT_TRUE(CapturedDialogs().empty());
      EXPECT_FALSE(Application.IsTerminated());
      EXPECT_FALSE(FatalErrorHappened());
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(CapturedDialogs(), (std::vector<std::string>{"Failed to initialize device!"}));
      EXPECT_EQ(GameState, gsExitScreen);
      EXPECT_TRUE(Application.IsTerminated());
      EXPECT_TRUE(FatalErrorHappened());  // the program's exit status is then 1
    }
  }
  // The termination flag and the fatal error belong to the process, so they are reset before other
  // tests run.
  Application.ResetForTests();
  ClearFatalError();
}

TEST_F(FormTest, CloseQueryOverEveryState) {
  for (int i = 0; i < kScreenStateCount; ++i) {
    const auto s = static_cast<TScreenState>(i);
    // Drops what the state before has queued; a transition still running would change how the next
    // request is handled.
    Menu().Transitioning = false;
    Menu().OutgoingState = Menu().IncomingState = Menu().PendingState = gsNone;
    GameState = s;
    log.clear();
    // Starts as true, so a false afterwards shows that the handler refused the close.
    bool canClose = true;
    FormCloseQuery(*form, canClose);

    // Expected unless a case below says otherwise: the close is refused, nothing is queued and the
    // state stays.
    TScreenState outgoing = gsNone, incoming = gsNone, now = s;
    bool expectClose = false;
    switch (s) {
      case gsMainMenu: case gsHelp: case gsOptions: case gsHighScore: case gsClearScores:
      case gsChooseDifficulty: case gsChangePlayer: case gsDeletePlayer: case gsSound:
      case gsGraphics: case gsControls:
        // The current screen is to close first and the quit question to open after it. No update
        // runs here, so both stay queued and GameState does not move yet.
        outgoing = s, incoming = gsExitGame;
        break;
      case gsPause:
        outgoing = gsPause, incoming = gsExitToMenu;
        break;
      case gsPlaying:
        now = gsExitToMenu;  // opens the leave-game confirmation at once
        break;
      case gsExitScreen:
        expectClose = true;  // no exit screen yet: nothing holds the window
        break;
      default:
        break;
    }
    EXPECT_EQ(canClose, expectClose) << ScreenStateName(s);
    EXPECT_EQ(Menu().OutgoingState, outgoing) << ScreenStateName(s);
    EXPECT_EQ(Menu().IncomingState, incoming) << ScreenStateName(s);
    EXPECT_EQ(GameState, now) << ScreenStateName(s);
    // Only play switches without waiting for a tick, so only it logs an enter; gsExitToMenu is
    // state 0.
    EXPECT_EQ(log, (s == gsPlaying ? std::vector<std::string>{"enter 0"} : std::vector<std::string>{}))
        << ScreenStateName(s);
  }
}

TEST_F(FormTest, CloseQueryInPlayDuringAFadeAndOnTheExitScreen) {
  GameState = gsPlaying;
  // During a fade the close is refused and the leave-game question does not open either.
  form->FadingIn = true;
  bool canClose = true;
  FormCloseQuery(*form, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(GameState, gsPlaying);
  EXPECT_TRUE(log.empty());

  session.CreateShareScreen();
  GameState = gsExitScreen;
  for (int countdown : {5, 1, 0, -2}) {
    ShareScreen->Countdown = countdown;
    FormCloseQuery(*form, canClose);
    // A countdown of 1 still holds the window, while 0 and below release it. canClose comes in as
    // false at 0, so the handler must set it to true itself.
    EXPECT_EQ(canClose, countdown <= 0) << countdown;
  }
}

TEST_F(FormTest, ActivationPausesPlayOnlyWithoutAFadeAndAlwaysTheMusic) {
  // Before the device runs the message is ignored.
  form->Timer.Enabled = true;
  // A marker the clock has not set: if it is still 5, the message did not touch the tick count.
  LastTick = 5;
  WMActivateApp(*form, false);
  EXPECT_TRUE(form->Timer.Enabled);
  EXPECT_EQ(LastTick, 5u);

  ASSERT_TRUE(ApplyDisplaySettings(*form));
  struct Case {
    TScreenState state;
    bool fading;
    TScreenState after;
  };
  // Only play without a fade turns into a pause; the other states stay, yet the timer and the
  // music stop in all four cases.
  for (const Case c : {Case{gsPlaying, false, gsPause}, Case{gsPlaying, true, gsPlaying},
                       Case{gsMainMenu, false, gsMainMenu}, Case{gsLostLife, false, gsLostLife}}) {
    GameState = c.state;
    // The pause opened in an earlier case leaves a transition running, which would keep the next
    // case from starting idle.
    Menu().Transitioning = false;
    form->FadingOut = c.fading;
    // Any value other than 0 will do, so that the 0 below must come from losing activation.
    MusicPosition = 77;
    HeadlessSetClock(1234);
    WMActivateApp(*form, false);
    EXPECT_FALSE(form->Timer.Enabled);
    EXPECT_EQ(LastTick, 1234u);
    EXPECT_EQ(GameState, c.after) << ScreenStateName(c.state);
    EXPECT_EQ(MusicPosition, 0) << "music paused in " << ScreenStateName(c.state);

    // The current track selects which music resumes.
    form->CurrentTrack = 2;
    Music[2].Playing = false;
    // The clock jumps from 1234 to 99999. LastTick has to follow it, or the next frame would count
    // the 98765 in between as elapsed time.
    HeadlessSetClock(99999);
    WMActivateApp(*form, true);
    EXPECT_TRUE(form->Timer.Enabled);
    EXPECT_EQ(LastTick, 99999u);  // the time away is not counted
    EXPECT_TRUE(Music[2].Playing) << "music resumed";
  }
}

TEST_F(FormTest, Timer1CountsDownTheExitScreenOnly) {
  session.CreateShareScreen();
  ShareScreen->Countdown = 2;
  GameState = gsMainMenu;
  Timer1Timer(*form);
  EXPECT_EQ(ShareScreen->Countdown, 2);
  GameState = gsExitScreen;
  // Counts 2, 1, 0 and then stays at 0 instead of going negative.
  for (int expect : {1, 0, 0}) {
    Timer1Timer(*form);
    EXPECT_EQ(ShareScreen->Countdown, expect);
  }
  ShareScreen = nullptr;
  Timer1Timer(*form);  // before the exit screen exists nothing happens
}

TEST_F(FormTest, KeysAndConsoleLines) {
  uint16_t key = 37;
  FormKeyDown(*form, key, 0);
  FormKeyDown(*form, key, 0);  // auto-repeat sets the same flag
  EXPECT_TRUE(form->KeysDown[37]);
  EXPECT_FALSE(form->KeysReleased[37]);
  FormKeyUp(*form, key, 0);
  EXPECT_FALSE(form->KeysDown[37]);
  // Releasing sets this flag, and it stays set until ClearKeysReleased, so a frame that runs later
  // can still see the key.
  EXPECT_TRUE(form->KeysReleased[37]);
  uint16_t big = 300;  // codes past the tables are ignored
  FormKeyDown(*form, big, 0);
  FormKeyUp(*form, big, 0);
  form->ClearKeysReleased();
  EXPECT_FALSE(form->KeysReleased[37]);

  for (const char* line : {"a", "b", "c", "d", "e", "f"}) form->AddConsoleLine(line);
  // The newest line goes to the front and five are kept, so the sixth line pushes out "a".
  EXPECT_EQ(form->ConsoleLines, (std::array<std::string, 5>{"f", "e", "d", "c", "b"}));
}

}  // namespace
