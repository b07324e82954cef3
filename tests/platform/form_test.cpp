// The application loop on the headless backend: event delivery, clicks, closing, timers.
#include "platform/form.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/platform_events.h"
#include "platform/signals.h"
#include "platform/thread.h"

namespace {
// Application is shared by the tests, so each one starts by resetting it and attaching its own
// form, and ends by detaching everything. Injected events wait until Pass runs the loop once; the
// handlers then write short codes into Log, such as "down0d@11,21" for a left double press at
// 11,21, and the tests compare the whole sequence.
class Loop : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackend(TBackendKind::Headless);
    HeadlessSetClock(1000);
    Application.ResetForTests();
    Application.MainForm = &Form;
    Application.FrameTimer = nullptr;
    auto log = [this](std::string s) { Log.push_back(std::move(s)); };
    Form.Events.OnMouseDown = [log](TMouseButton b, uint8_t sh, int x, int y) {
      log("down" + std::to_string(static_cast<int>(b)) + ((sh & ssDouble) ? "d" : "") + "@" + std::to_string(x) + "," +
          std::to_string(y));
    };
    Form.Events.OnMouseUp = [log](TMouseButton b, uint8_t, int, int) { log("up" + std::to_string(static_cast<int>(b))); };
    Form.Events.OnClick = [log] { log("click"); };
    Form.Events.OnDblClick = [log] { log("dblclick"); };
    Form.Events.OnKeyDown = [log](uint16_t& k, uint8_t sh) { log("kd" + std::to_string(k) + ((sh & ssShift) ? "s" : "")); };
    Form.Events.OnKeyUp = [log](uint16_t& k, uint8_t) { log("ku" + std::to_string(k)); };
    Form.Events.OnKeyPress = [log](char& c) { log("ch" + std::to_string(static_cast<unsigned char>(c))); };
    Form.OnActivateApp = [log](bool on) { log(on ? "activate" : "deactivate"); };
  }
  void TearDown() override {
    Application.MainForm = nullptr;
    Application.FrameTimer = nullptr;
    // The timers are locals of the test body and are gone by now, so no pointer to them may remain
    // for a later pass.
    for (auto& t : Application.Timers) t = nullptr;
    Application.ResetForTests();
  }
  // The clock moves by ms before the pass; the pass may move it further with its own sleep.
  void Pass(uint32_t ms = 0) {
    HeadlessAdvanceClock(ms);
    Application.ProcessOnePass();
  }
  TForm Form;
  std::vector<std::string> Log;
};

// The second press comes 100 ms after the first and one pixel away, which still makes a double
// click. OnDblClick runs right after that press, before the release, and the release then gives no
// OnClick. A right click gives only its press and release.
TEST_F(Loop, ClickFollowsTheReleaseAndADoubleClickReplacesTheSecondClick) {
  InjectMouseButton(TMouseButton::mbLeft, true, 10, 20);
  InjectMouseButton(TMouseButton::mbLeft, false, 10, 20);
  Pass();
  Pass(100);
  InjectMouseButton(TMouseButton::mbLeft, true, 11, 21);
  InjectMouseButton(TMouseButton::mbLeft, false, 11, 21);
  Pass();
  Pass(600);  // too late for a double click
  InjectMouseButton(TMouseButton::mbLeft, true, 11, 21);
  InjectMouseButton(TMouseButton::mbLeft, false, 11, 21);
  InjectMouseButton(TMouseButton::mbRight, true, 5, 5);
  InjectMouseButton(TMouseButton::mbRight, false, 5, 5);
  Pass();
  const std::vector<std::string> want = {"down0@10,20", "up0",   "click", "down0d@11,21", "dblclick", "up0",
                                         "down0@11,21", "up0",   "click", "down1@5,5",    "up1"};
  EXPECT_EQ(Log, want);
  EXPECT_EQ(GetCursorPos().X, 5);
}

TEST_F(Loop, KeysCarryShiftAndControlKeysAlsoType) {
  InjectKey(vk::Shift, true);
  InjectKey('A', true);
  InjectKey('A', true);  // auto-repeat
  InjectChar('\xC0');
  InjectKey('A', false);
  InjectKey(vk::Shift, false);
  Pass();
  const std::vector<std::string> want = {"kd16s", "kd65s", "kd65s", "ch192", "ku65", "ku16"};
  EXPECT_EQ(Log, want);
  EXPECT_TRUE(!IsKeyHeld('A') && !IsKeyHeld(vk::Shift));
}

TEST_F(Loop, TypedTextBecomesWindows1251AndDropsTheRest) {
  EXPECT_EQ(TypedTextToCp1251("Aя№"), "A\xFF\xB9");
  EXPECT_EQ(TypedTextToCp1251("a\xF0\x9F\x98\x80" "b"), "ab");  // an emoji has no byte
  EXPECT_EQ(TypedTextToCp1251("a\xC3"), "a");                   // a cut-off sequence
  EXPECT_EQ(TypedTextToCp1251("\x80x"), "x");                   // a stray continuation byte
}

TEST_F(Loop, CloseRequestCanBeRefused) {
  bool allow = false, closed = false;
  // The form answers through the reference: a no keeps the application running and OnClose
  // uncalled, a yes runs OnClose and ends the application.
  Form.OnCloseQuery = [&](bool& can) { can = allow; };
  Form.OnClose = [&] { closed = true; };
  InjectCloseRequest();
  Pass();
  EXPECT_FALSE(Application.IsTerminated());
  EXPECT_FALSE(closed);
  allow = true;
  InjectCloseRequest();
  Pass();
  EXPECT_TRUE(Application.IsTerminated());
  EXPECT_TRUE(closed);
}

TEST_F(Loop, ActivationReachesTheFormAndTheApplication) {
  InjectActivate(false);
  Pass();
  EXPECT_FALSE(Application.Active);
  InjectActivate(true);
  Pass();
  EXPECT_TRUE(Application.Active);
  EXPECT_EQ(Log, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(Loop, FrameTimerWaitsOutItsPeriodAndSleepsWhileDisabled) {
  TAsphyreTimer timer;
  int frames = 0;
  timer.OnTimer = [&] { ++frames; };
  timer.MaxFPS = 80;  // 12.5 ms: whole milliseconds alone would give 83 a second
  Application.FrameTimer = &timer;
  const uint32_t t0 = GetTickCount();
  Pass();
  EXPECT_EQ(frames, 0);  // disabled: only the 5 ms sleep
  EXPECT_EQ(GetTickCount() - t0, 5u);
  timer.Enabled = true;
  Application.ResetForTests();
  const uint32_t t1 = GetTickCount();
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(frames, 3);
  // Frame n is due at n * 12.5 ms cut to whole milliseconds, so at 12, 25 and 37: the fractions
  // carry over instead of being lost on each wait.
  EXPECT_EQ(GetTickCount() - t1, 37u);  // 12, 13, 12
  Pass(25);  // already late: no wait
  // The fourth frame was due at 50, and the clock already stands at 37 + 25 = 62.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(GetTickCount() - t1, 62u);
}

// At 70 frames a second the period is about 14.29 ms; fixed waits of 14 ms would bring the 70th
// frame at 980 instead of 1000.
TEST_F(Loop, FrameCapHoldsOverASecondWhenItDoesNotDivide1000) {
  TAsphyreTimer timer;
  int frames = 0;
  timer.OnTimer = [&] { ++frames; };
  timer.Enabled = true;
  Application.FrameTimer = &timer;
  for (int cap : {80, 70, 60, 33}) {
    timer.MaxFPS = cap;
    Application.ResetForTests();
    frames = 0;
    const uint32_t start = GetTickCount();
    while (GetTickCount() - start < 1000) Pass();
    EXPECT_EQ(frames, cap) << cap;  // frames in the first second of the cap
    EXPECT_EQ(GetTickCount() - start, 1000u) << cap;
  }
}

TEST_F(Loop, TerminationSignalsEndTheLoopOnceWithoutTheCloseQuery) {
  InstallTerminationSignals();
  int queries = 0;
  Form.OnCloseQuery = [&](bool& canClose) {
    ++queries;
    canClose = false;  // the loading screen refuses the close box
  };
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    Application.ResetForTests();
    int handled = 0;
    Application.OnTerminationSignal = [&] { ++handled; };  // the program's own shutdown
    raise(sig);  // caught: the process goes on
    EXPECT_EQ(TerminationSignal(), sig);
    Pass();
    Pass();
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(Application.IsTerminated());
    // Without a handler of its own the application ends.
    Application.ResetForTests();
    // The signal is still recorded, because only ClearTerminationSignal at the end of the loop
    // body forgets it, so after the reset the next pass handles it once more.
    Application.OnTerminationSignal = nullptr;
    Pass();
    EXPECT_TRUE(Application.IsTerminated());
    ClearTerminationSignal();
  }
  // Neither path asks the form, whose refusal would otherwise keep the program running.
  EXPECT_EQ(queries, 0);
}

TEST(Signals, AForkedChildDiesWithTheProgram) {
  // SDL's message box runs in a forked process: it must not outlive the game.
  InstallTerminationSignals();
  // Linux clears the parent-death signal in a forked child, so the parent's own setting is not
  // enough and the child must get one for itself. The child reports through its exit status, since
  // a failed expectation in its copy of the process would not reach the parent.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int sig = 0;
    prctl(PR_GET_PDEATHSIG, &sig);
    // _exit skips the exit handlers and the unwritten stdio buffers copied from the parent.
    _exit(sig == SIGKILL ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Loop, IntervalTimersFireWhenDue) {
  TTimer t;
  t.Enabled = true;
  t.Interval = 100;
  t.LastFire = GetTickCount();
  int fired = 0;
  t.OnTimer = [&] { ++fired; };
  Application.Timers[0] = &t;
  // The timer is due 100 ms after LastFire: the first pass ends at 55, the next 45 reach 100 and
  // fire it, and the last pass is still far from the next 100.
  Pass(50);  // +5 of the idle sleep each pass
  EXPECT_EQ(fired, 0);
  Pass(45);
  EXPECT_EQ(fired, 1);
  Pass(10);
  EXPECT_EQ(fired, 1);
}

TEST_F(Loop, WorkPostedFromAThreadRunsOnTheNextPass) {
  int ran = 0;
  std::thread([&] { Application.PostToMain([&] { ++ran; }); }).join();
  // The thread has been joined, so the work is already queued, yet it must wait for the main loop.
  EXPECT_EQ(ran, 0);
  Pass();
  EXPECT_EQ(ran, 1);
}

TEST_F(Loop, FrameworkMouseReportsMovementAndReleasedButtons) {
  TAsphyreMouse mouse;
  mouse.OpenInput();
  InjectMouseMove(100, 100);
  InjectMouseMove(110, 95);
  InjectMouseButton(TMouseButton::mbRight, true, 110, 95);
  InjectMouseButton(TMouseButton::mbRight, false, 112, 95);
  Pass();
  mouse.Poll();
  // Movement counts from the first reported position, and button events carry positions too: 112 -
  // 100 = 12 and 95 - 100 = -5.
  EXPECT_EQ(mouse.DeltaX, 12);
  EXPECT_EQ(mouse.DeltaY, -5);
  EXPECT_TRUE(mouse.ButtonReleased(1));
  EXPECT_FALSE(mouse.ButtonPressed(1));
  // A poll uses up what it reported, so with no new events the second one shows neither movement
  // nor a release.
  mouse.Poll();
  EXPECT_EQ(mouse.DeltaX, 0);
  EXPECT_FALSE(mouse.ButtonReleased(1));
}

class Counter : public TThread {
 public:
  std::atomic<int> Runs{0};

 protected:
  void Execute() override { ++Runs; }
};

TEST(Threads, StartOnceAndJoinAll) {
  Counter c;
  EXPECT_FALSE(c.Finished());
  c.Start();
  c.Start();
  JoinAllThreads();
  EXPECT_TRUE(c.Finished());
  EXPECT_EQ(c.Runs.load(), 1);
}
}  // namespace
