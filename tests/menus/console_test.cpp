// The developer console: the command table with its replies, actions and overrides, the map
// names it accepts, the history, leaving for an action's screen or back to play, and the exit.
#include "menus/console.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/sprite_engine.h"
#include "menus/form_main.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "menus/screen_controls.h"
#include "menus/share_screen.h"
#include "objects/actor.h"
#include "platform/form.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/menu_fixture.h"

namespace {

class Console : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Folder.Write("data/level1.map", "map");
    // This file exists but lies outside the data folder, so "MAP ../gfx.xqa" is refused because of
    // its path and not because the file is missing.
    Folder.Write("gfx.xqa", "outside data");
    // The level that a bare LEVEL command reports.
    CurrentLevel = 4;
  }
  // Types the line into the edit and releases Enter.
  void Type(const std::string& line) {
    SetControlText("con_edit", line);
    Release(13);
  }
};

TEST_F(Console, CommandsRepliesActionsAndOverrides) {
  struct Case {
    const char* Text;
    const char* Reply;
    int32_t Action, Level;
    const char* Map;
  };
  const Case cases[] = {
      {"level 5  ", " - you will start at 5 level!", 0, 5, "0"},
      {"LEVELX7", " - you will start at 7 level!", 0, 7, "0"},  // the sixth character is skipped
      {"LEVEL 30", " - you will start at 30 level!", 0, 30, "0"},
      {"LEVEL", " - current level is 4", -1, -1, "0"},
      {"LEVELX", "- incorrect command", -1, -1, "0"},
      // Any 32-bit number is taken: the level start decides what it can load.
      {"LEVEL 31", " - you will start at 31 level!", 0, 31, "0"},
      {"LEVEL 0", " - you will start at 0 level!", 0, 0, "0"},
      {"LEVEL -5", " - you will start at -5 level!", 0, -5, "0"},
      {"LEVEL -1", " - you will start at -1 level!", 0, -1, "0"},  // the override's "none": the next level
      {"LEVEL 2147483647", " - you will start at 2147483647 level!", 0, INT32_MAX, "0"},
      {"LEVEL -2147483648", " - you will start at -2147483648 level!", 0, INT32_MIN, "0"},
      {"LEVEL 2147483648", "- incorrect command", -1, -1, "0"},
      {"LEVEL -2147483649", "- incorrect command", -1, -1, "0"},
      {"LEVEL 4294967301", "- incorrect command", -1, -1, "0"},
      {"LEVEL 5x", "- incorrect command", -1, -1, "0"},
      {"MAP", "- there is no such map", -1, -1, "0"},
      {"MAP ../gfx.xqa", "- there is no such map", -1, -1, "0"},
      {"MAP /etc/passwd", "- there is no such map", -1, -1, "0"},
      {"MAP DATA\\LEVEL1.MAP", "- there is no such map", -1, -1, "0"},
      {"MAP ..", "- there is no such map", -1, -1, "0"},
      {"MAP level2.map", "- there is no such map", -1, -1, "0"},
      {"map level1.map", " - you will start map LEVEL1.MAP", 0, -1, "LEVEL1.MAP"},
      {"  next level", "", 0, -1, "0"},
      {"Game Over", "", 1, -1, "0"},
      {"pause\t", "", 2, -1, "0"},
      {"how to play", "", 3, -1, "0"},
      {"add lives", " - you have 5 lives more", -1, -1, "0"},
      {"score", " - your score is 0", -1, -1, "0"},
      {"lives", " - you have 3 lives", -1, -1, "0"},
      {"difficulty", " - current difficulty is MEDIUM", -1, -1, "0"},
      {"name", " - your name is Tester", -1, -1, "0"},
      {"fps", " - current FPS is 0", -1, -1, "0"},
      {"fly", " - flying OFF", -1, -1, "0"},  // no hero
      {"\tlevel", "- unknown command", -1, -1, "0"},  // only blanks go at the front
      {"nextlevel", "- unknown command", -1, -1, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    form->ConsoleAction = -1;
    form->LevelOverride = -1;
    form->MapOverride = "0";
    form->SetLives(3);
    Difficulty = 1;
    PlayerName = "Tester";
    EXPECT_EQ(Menu().ExecuteConsoleCommand(c.Text), c.Reply);
    EXPECT_EQ(form->ConsoleAction, c.Action);
    EXPECT_EQ(form->LevelOverride, c.Level);
    EXPECT_EQ(form->MapOverride, c.Map);
  }
  EXPECT_EQ(Menu().ExecuteConsoleCommand("add score"), " - you have 1000 points more!");
  EXPECT_EQ(form->GetScore(), 1000);
  EXPECT_EQ(Menu().ExecuteConsoleCommand("add lives"), " - you have 5 lives more");
  EXPECT_EQ(form->GetLives(), 8);
  // Only a to z change case; other bytes (Cyrillic in the game's code page) stay.
  EXPECT_EQ(NormalizeConsoleCommand("  a\xE0z\x01 \x1F\xA0"), "A\xE0Z\x01 \x1F\xA0");
  EXPECT_EQ(NormalizeConsoleCommand("a \x01\x1F "), "A");
}

// The count covers a full second measured from the first frame, not from zero; otherwise a clock
// that starts at 5000 would seem to have a second behind it at once. Frames 20 ms apart give 1000
// / 20 = 50.
TEST_F(Console, FpsIsTheFrameTimersLastWholeSecond) {
  // 20 ms frames from a clock that starts late: 50 in each second once one has passed.
  for (uint32_t t = 5000; t < 5980; t += 20) form->Timer.CountFrame(t);
  EXPECT_EQ(form->Timer.FrameRate, 0);
  for (uint32_t t = 5980; t <= 7000; t += 20) form->Timer.CountFrame(t);
  EXPECT_EQ(form->Timer.FrameRate, 50);
  EXPECT_EQ(Menu().ExecuteConsoleCommand("FPS"), " - current FPS is 50");
}

TEST_F(Console, FlyOnlyForALiveHero) {
  AddImage("actor_stand", 60, 80);
  auto* hero = new TActor(&AddSpriteEngine(), 370, 300, 0);
  form->Hero = hero;
  hero->Flying = true;
  // The reply is "flying OFF" even though the flag is set, so for a dying hero it does not report
  // the real state. Once the hero is alive, each command flips the flag and reports the new value.
  form->HeroAlive = false;  // dying: nothing changes
  EXPECT_EQ(Menu().ExecuteConsoleCommand("fly"), " - flying OFF");
  EXPECT_TRUE(hero->Flying);
  form->HeroAlive = true;
  EXPECT_EQ(Menu().ExecuteConsoleCommand("fly"), " - flying OFF");
  EXPECT_FALSE(hero->Flying);
  EXPECT_EQ(Menu().ExecuteConsoleCommand("FLY"), " - flying ON");
  EXPECT_TRUE(hero->Flying);
}

// The newest line is first and five are kept, with ConsoleLines[0] shown in con_label1 and
// ConsoleLines[4] in con_label5. Each line is the typed text joined directly to the reply: "lives
// " has its own trailing blank and the reply starts with another, hence the two blanks.
TEST_F(Console, HistoryLabelsAndLeaving) {
  StartIdleIn(gsConsole);
  EXPECT_TRUE(ControlVisible("scr_console"));
  ASSERT_NE(Control("con_edit"), nullptr);
  Type("add score");
  EXPECT_EQ(form->ConsoleLines[0], "add score - you have 1000 points more!");
  EXPECT_EQ(LabelText("con_label1"), "add score - you have 1000 points more!");
  EXPECT_EQ(ControlText("con_edit"), "");
  EXPECT_EQ(GameState, gsConsole);
  // The sixth command pushes the first out; the typed text is kept as typed.
  for (const char* line : {"SCORE", "lives ", "MAP", "huh", "level"}) Type(line);
  EXPECT_EQ(form->ConsoleLines, (std::array<std::string, 5>{"level - current level is 4", "huh- unknown command",
                                                            "MAP- there is no such map", "lives  - you have 3 lives",
                                                            "SCORE - your score is 1000"}));
  EXPECT_EQ(LabelText("con_label5"), "SCORE - your score is 1000");
  // An action leaves for its screen and is cleared.
  Type("level 2");
  EXPECT_EQ(form->ConsoleAction, -1);
  // The action is cleared on leaving, but the level override stays set after it.
  EXPECT_EQ(form->LevelOverride, 2);
  Settle();
  EXPECT_EQ(GameState, gsStageComplete);
  EXPECT_FALSE(ControlVisible("scr_console"));
}

// Esc empties the edit, adds no history line and goes back to play; the score of 0 shows that "add
// score" did not run.
TEST_F(Console, EscLeavesWithoutRunningTheTypedText) {
  StartIdleIn(gsConsole);
  SetControlText("con_edit", "add score");
  Release(27);
  Settle();
  EXPECT_EQ(GameState, gsPlaying);
  EXPECT_EQ(form->GetScore(), 0);
  EXPECT_EQ(form->ConsoleLines[0], "");
  EXPECT_EQ(ControlText("con_edit"), "");
}

TEST_F(Console, ExitClosesAtOnceWithoutAFrame) {
  session.CreateShareScreen();
  // The share screen is left active in the middle of its countdown, so the zeros checked below
  // must come from the exit.
  ShareScreen->Active = 1;
  ShareScreen->Countdown = 50;
  TForm1* f = form;
  // The form gets its real closing handlers, so the command goes through the close query and the
  // close itself. The local copy f is what the lambdas capture.
  f->OnCloseQuery = [f](bool& canClose) { FormCloseQuery(*f, canClose); };
  f->OnClose = [f] { FormClose(*f); };
  Application.MainForm = f;
  ASSERT_TRUE(f->Device.Initialize());
  int frames = 0;
  f->Device.OnRender = [&frames] { ++frames; };
  f->Timer.Enabled = true;
  StartIdleIn(gsConsole);
  EXPECT_GT(frames, 0);  // the console draws while the frame timer runs
  // The check above proved that frames are counted, so a count of 0 after "exit" means that no
  // frame was drawn and not that the hook was silent.
  frames = 0;
  Type("exit");
  EXPECT_EQ(GameState, gsExitScreen);
  EXPECT_EQ(ShareScreen->Active, 0);
  EXPECT_EQ(ShareScreen->Countdown, 0);
  EXPECT_TRUE(Application.IsTerminated());
  EXPECT_FALSE(f->Timer.Enabled);
  EXPECT_EQ(frames, 0);
  // Application outlives this test, so its pointer to the test's form is cleared here.
  Application.MainForm = nullptr;
  f->Device.Finalize();
}

}  // namespace
