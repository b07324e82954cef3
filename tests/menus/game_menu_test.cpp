/*
 * Drives the screen state machine tick by tick and checks the order in which screens are closed,
 * left, opened and entered, and what a transition does to the controls. The first group runs a
 * bare machine whose handlers and sound hook write to one log, so sounds and calls can be compared
 * as a single sequence. Its ticks advance the transition clock and then update the screen named by
 * the global GameState. The second group creates controls, binds them into the machine's element
 * lists and calls the animation step directly with a chosen clock and frame time.
 */
#include "menus/game_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_button.h"
#include "gui/gui_control.h"
#include "menus/menu_controls.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/form_fixture.h"

namespace {

class GameMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    menu.PlayEffect = [this](const std::string& key) { log.push_back(key); };
    // Entries carry the numeric value of the state, so "enter 4" is gsMainMenu and "leave 11" is
    // gsPlaying. Renumbering the states changes the logs expected below.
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
    // The clock moves first, so Update judges the end of a transition by the time already
    // advanced. A direction of -1 runs the clock back towards 0.
    menu.TransitionTime += menu.TransitionDir * dt;
    menu.Update(GameState);
  }
  // Ticks until nothing transitions; answers how many ticks that took.
  int Settle(float dt) {
    // The cap of 1000 ticks turns a transition that never ends into a failed check instead of a
    // hang.
    int n = 0;
    while (menu.Transitioning && n < 1000) Tick(dt), ++n;
    return n;
  }
  // The log without update entries.
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    for (const auto& e : log)
      if (e.rfind("update", 0) != 0) out.push_back(e);
    return out;
  }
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
  EXPECT_FLOAT_EQ(menu.TransitionTime, 0.25f);
}

TEST_F(GameMenuTest, WincloseIsSilentForLogoPlayAndStageComplete) {
  for (TScreenState s : {gsLogo, gsPlaying, gsStageComplete, gsPause, gsExitGame}) {
    log.clear();
    // Without this the opening from the round before would still be running, and OpenScreen would
    // reverse it instead of entering s at once.
    menu.Transitioning = false;
    menu.OpenScreen(s);
    const bool silent = s == gsLogo || s == gsPlaying || s == gsStageComplete;
    EXPECT_EQ(log.front() == "winclose", !silent) << ScreenStateName(s);
  }
}

TEST_F(GameMenuTest, CloseThenOpenRunsLeaveThenEnterAfterTheClose) {
  StartIdleIn(gsMainMenu);
  menu.CloseScreen(gsMainMenu);
  menu.OpenScreen(gsOptions);
  EXPECT_EQ(GameState, gsMainMenu);  // the queued opening waits
  EXPECT_EQ(log, (Log{"winclose"}));
  // 0.25 s of closing at 0.1 s per tick: the main menu keeps updating for three ticks.
  Tick(0.1f);
  Tick(0.1f);
  EXPECT_EQ(GameState, gsMainMenu);
  Tick(0.1f);
  EXPECT_EQ(GameState, gsOptions);
  // The clock goes 0.25, 0.15, 0.05, -0.05, so the close ends on the third tick. That tick still
  // updates the old screen, then leaves it and enters the new one, which has had no update of its
  // own yet.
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
  // The play state's duration of 0.000001 s is far below 1/70 s, so one tick takes the clock below
  // 0 and the queued pause opens within the same Update.
  Tick(1.0f / 70);
  EXPECT_EQ(Changes(), (Log{"winclose", "leave 11", "winclose", "enter 16"}));
  EXPECT_EQ(GameState, gsPause);
}

// One close runs at a time. gsHelp waits in PendingState, and its Leave runs after that of
// gsMainMenu but before gsOptions is entered. The two closes together play the sound once.
TEST_F(GameMenuTest, SecondCloseIsQueuedAndClosesAfterTheFirst) {
  StartIdleIn(gsMainMenu);
  menu.CloseScreen(gsMainMenu);
  menu.CloseScreen(gsHelp);
  menu.OpenScreen(gsOptions);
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
  menu.OpenScreen(gsOptions);
  EXPECT_EQ(menu.TransitionDir, -1.0f);
  EXPECT_FLOAT_EQ(menu.TransitionTime, 0.1f);
  EXPECT_EQ(menu.OutgoingState, gsMainMenu);
  EXPECT_EQ(menu.IncomingState, gsOptions);
  EXPECT_EQ(GameState, gsMainMenu);
  // From 0.1 the clock runs to 0.04 and then -0.02, so the reversed opening is gone after two
  // ticks. A close from the full 0.25 would take five.
  Tick(0.06f);
  EXPECT_EQ(GameState, gsMainMenu);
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
  // Turning an opening back with CloseScreen plays no sound, unlike a close from rest.
  EXPECT_EQ(Changes(), (Log{"leave 4"}));
  EXPECT_EQ(GameState, gsMainMenu);  // nothing was queued to open
}

// ResumeScreen returns to a screen without running its Enter. SkipEnter carries that request while
// a close is running and must be down again afterwards, or the next ordinary opening would lose
// its Enter too.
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
  EXPECT_TRUE(menu.SkipEnter);
  Settle(0.1f);
  EXPECT_EQ(Changes(), (Log{"leave 32"}));  // returning to play is silent
  EXPECT_EQ(GameState, gsPlaying);
  EXPECT_FALSE(menu.SkipEnter);
}

// A glowing button's ornaments widen by 30 x the frame time a tick, the sum rounded once: at
// 7 ms ticks 0.21000000834465027 each, 0.8399999737739563 after four ticks (with the step
// rounded to a single first, 0.8400000333786011); held at 6, then narrowing to 0.
TEST_F(GameMenuTest, OrnamentOffsetGrowsAndShrinksByOneRoundedSum) {
  TGuiButton button(nullptr);
  TTransitionElement e;
  e.HoverMode = 2;
  e.Control = &button;
  menu.Elements[gsOptions].push_back(e);
  StartIdleIn(gsOptions);
  const float dt = 0.007f;
  button.MouseOver = true;
  const float growth[] = {0.21000000834465027f, 0.42000001668930054f, 0.6299999952316284f, 0.8399999737739563f,
                          1.0499999523162842f};
  for (float want : growth) {
    Tick(dt);
    EXPECT_EQ(button.OrnamentOffset, want);
  }
  // Forty ticks would add about 8.4 pixels, more than the limit of 6, so the offset is both
  // reached and held there.
  for (int i = 0; i < 40; ++i) Tick(dt);
  EXPECT_EQ(button.OrnamentOffset, 6);
  button.MouseOver = false;
  Tick(dt);
  EXPECT_EQ(button.OrnamentOffset, 5.789999961853027f);
  for (int i = 0; i < 40; ++i) Tick(dt);
  EXPECT_EQ(button.OrnamentOffset, 0);
}

TEST_F(GameMenuTest, DurationsTable) {
  struct Case {
    TScreenState s;
    float d;
  };
  for (const Case c : {Case{gsMainMenu, 0.25f}, Case{gsConsole, 0.25f}, Case{gsChooseLevel, 0.25f},
                       Case{gsLogo, 2.0f}, Case{gsStory, 1.0f}, Case{gsLevelStart, 1.0f},
                       Case{gsPlaying, 0.000001f}, Case{gsLoading, 0.000001f}, Case{gsNone, 0.000001f}}) {
    EXPECT_EQ(menu.Durations[c.s], c.d) << ScreenStateName(c.s);
  }
  EXPECT_GT(menu.Durations[gsPlaying], 0.0f);
}

// The element lists that BindControls builds from the screens' forms, and what the transition
// does with them each frame, on a GUI made here.
class Transitions : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    TGuiControl* main = AddControl("TGuiForm", "scr_mainmenu");
    Tab = Button("b_mainmenu_startgame", main, 0);
    Button("b_mainmenu_help", main, 3);
    // Expected in no list below: the buttons that become elements sit directly on the screen's
    // form.
    Button("b_nested", AddControl("TGuiForm", "panel", main), 0);  // inside a nested panel
    TGuiControl* options = AddControl("TGuiForm", "scr_options");
    Glow = Button("b_options_back", options, 0);
    for (int image : {10, 14, 15}) Button("b_still_" + std::to_string(image), options, image);
    Console = AddControl("TGuiForm", "scr_console");
    // Left, top, right and bottom: the height is 351 - 50 = 301, which goes into the slide
    // distance expected below.
    Console->SetBoundsRect({20, 50, 720, 351});
    // Comes last because the element lists are built from the controls and picture numbers present
    // at this moment.
    Menu().BindControls();
  }
  TGuiButton* Button(const std::string& name, TGuiControl* parent, int image) {
    auto* b = dynamic_cast<TGuiButton*>(AddControl("TGuiButton", name, parent));
    b->ImageIndex = image;
    return b;
  }
  // Name and hover mode of each element of the state.
  std::vector<std::pair<std::string, int>> HoverModes(TScreenState s) {
    std::vector<std::pair<std::string, int>> out;
    for (const TTransitionElement& e : Menu().Elements[s]) out.emplace_back(e.Control->Name, e.HoverMode);
    return out;
  }
  TGuiButton *Tab = nullptr, *Glow = nullptr;
  TGuiControl* Console = nullptr;
};

using Modes = std::vector<std::pair<std::string, int>>;

TEST_F(Transitions, ScreenButtonsGlowTabsOnTheMainMenuAndSomePicturesNeither) {
  // Hover mode 3 is a tab, 2 a glowing button and 0 neither. The picture number matters within a
  // screen: on the main menu 0 gives a tab but 3 does not, and on the options screen 0 glows while
  // 10, 14 and 15 stay still.
  EXPECT_EQ(HoverModes(gsMainMenu), (Modes{{"scr_mainmenu", 0}, {"b_mainmenu_startgame", 3}, {"b_mainmenu_help", 0}}));
  EXPECT_EQ(HoverModes(gsOptions), (Modes{{"scr_options", 0},
                                     {"b_options_back", 2},
                                     {"b_still_10", 0},
                                     {"b_still_14", 0},
                                     {"b_still_15", 0}}));
  for (TScreenState s : {gsMainMenu, gsOptions})
    for (const TTransitionElement& e : Menu().Elements[s]) EXPECT_EQ(e.Kind, 4) << e.Control->Name;
  ASSERT_EQ(Menu().Elements[gsConsole].size(), 1u);
  const TTransitionElement& slide = Menu().Elements[gsConsole][0];
  EXPECT_EQ(slide.Kind, 3);
  EXPECT_EQ(slide.HoverMode, 0);
  EXPECT_EQ(slide.DX, 0);
  // Shifted by -371, the form has its top at -321 and its bottom at -20, clear of the screen's
  // upper edge.
  EXPECT_EQ(slide.DY, -(50 + 301 + 20));  // just above the screen
}

TEST_F(Transitions, OrnamentsWidenAtThirtyPixelsASecondUpToSixAndBack) {
  GameState = gsOptions;
  // With the clock at the full duration the opening is over, which leaves the hover effect to be
  // seen alone.
  Menu().TransitionTime = Menu().Durations[gsOptions];
  FrameTime = 0.0625f;  // 1.875 px a frame
  TGuiButton* still = dynamic_cast<TGuiButton*>(MenuControl("b_still_10"));
  Glow->MouseOver = still->MouseOver = true;
  std::vector<float> offsets;
  for (int i = 0; i < 5; ++i) Menu().AnimateTransition(), offsets.push_back(Glow->OrnamentOffset);
  Glow->MouseOver = false;
  for (int i = 0; i < 5; ++i) Menu().AnimateTransition(), offsets.push_back(Glow->OrnamentOffset);
  // The step of 1.875 is exact in binary, so the offsets compare without a tolerance. The fourth
  // frame would reach 7.5 and is held at 6; the ninth would fall below 0 and is held there.
  EXPECT_EQ(offsets, (std::vector<float>{1.875f, 3.75f, 5.625f, 6, 6, 4.125f, 2.25f, 0.375f, 0, 0}));
  EXPECT_EQ(still->OrnamentOffset, 0);
}

TEST_F(Transitions, MainMenuTabsTakeTheSelectedLookOnlyUnderThePointer) {
  GameState = gsMainMenu;
  Menu().TransitionTime = Menu().Durations[gsMainMenu];
  TGuiButton* help = dynamic_cast<TGuiButton*>(MenuControl("b_mainmenu_help"));
  FrameTime = 0.0625f;
  Tab->MouseOver = help->MouseOver = true;
  Menu().AnimateTransition();
  EXPECT_EQ(std::vector<int>({Tab->NormalGlyph, Tab->ClickedGlyph, Tab->DisabledGlyph}), std::vector<int>({1, 1, 1}));
  EXPECT_EQ(Tab->Font.Color1, 0xFF006FDDu);
  EXPECT_EQ(Tab->Font.Color2, 0xFF002952u);
  EXPECT_EQ(Tab->OrnamentOffset, 0);  // a tab does not glow
  EXPECT_EQ(help->NormalGlyph, 0);
  // A fresh button supplies the default colour, so this shows that the pointer left the help
  // button's look alone.
  EXPECT_EQ(help->Font.Color1, TGuiButton(nullptr).Font.Color1);
  Tab->MouseOver = false;
  Menu().AnimateTransition();
  EXPECT_EQ(std::vector<int>({Tab->NormalGlyph, Tab->ClickedGlyph, Tab->DisabledGlyph}), std::vector<int>({0, 0, 0}));
  EXPECT_EQ(Tab->Font.Color1, 0xFF002952u);
  EXPECT_EQ(Tab->Font.Color2, 0xFF002952u);
}

TEST_F(Transitions, TheConsoleSlidesFromAboveTheScreenOverItsDuration) {
  GameState = gsConsole;
  ASSERT_EQ(Menu().Durations[gsConsole], 0.25f);
  const struct {
    float time;
    int top;
  } cases[] = {
      {0, 50 - 371},
      {0.0625f, 50 - 278},  // 0.75 x -371 = -278.25
      {0.125f, 50 - 186},   // -185.5, rounded half to even
      {0.25f, 50},
      {0.3f, 50},            // past the duration nothing moves
      {0.125f, 50 - 186},
      {0.3f, 50 - 186},
  };
  // The rows depend on their order, as they move one and the same control. The offset is (1 - time
  // / duration) x -371. Past the duration the position is left as it was, so 0.3 s keeps 50 after
  // the row at 0.25 s, but 50 - 186 after the row at 0.125 s.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    Menu().TransitionTime = c.time;
    Menu().AnimateTransition();
    EXPECT_EQ(Console->Top(), c.top);
    EXPECT_EQ(Console->Left(), 20);
  }
}

}  // namespace
