// A whole game's end on stand-in data, in this process with the headless backend and a local
// fake score service: the story, level 1, the debug game over, the score count-up, the country,
// the report sent once, and the score in the table.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "gui/gui_base.h"
#include "menus/game_menu.h"
#include "menus/program_entry.h"
#include "menus/screen_controls.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/codec.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/in_process_game.h"

namespace {

class ScoreRoad : public TInProcessGame, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TInProcessGame::SetUp();
    if (HasFatalFailure()) return;
    WriteFile("console.ini", "1\n");
    server.AddRoute({"/cgi/version.pl?version", 200, GetParam() ? "OK|a|b|c|P|" : "<html>busy</html>", 0});
    server.AddRoute({"/cgi/version.pl?hs", 200, "", 0});
    setenv("VORPEL_WEB_HOST", server.BaseUrl().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VORPEL_WEB_HOST");
    TInProcessGame::TearDown();
  }
  // Loop passes of 20 ms until done (the loaders get a moment of real time between passes).
  bool RunUntil(const std::function<bool()>& done, int maxPasses = 3000) {
    for (int i = 0; i < maxPasses && !done() && !Application.IsTerminated(); ++i) {
      HeadlessAdvanceClock(20);
      Application.ProcessOnePass();
      if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  void Passes(int n) {
    for (int i = 0; i < n; ++i) {
      HeadlessAdvanceClock(20);
      Application.ProcessOnePass();
    }
  }
  void Press(int key) {
    InjectKey(key, true);
    Passes(1);
    InjectKey(key, false);
    Passes(1);
  }
  void Click(const char* name) {
    TGuiControl* c = FindScreenControl(name);
    ASSERT_TRUE(c && c->OnClick) << name;
    c->OnClick(c);
  }
  bool Idle(TScreenState s) { return GameState == s && !Form1->GameMenu->Transitioning; }
  int Reports() {
    int n = 0;
    for (const std::string& r : server.Requests()) n += r.rfind("/cgi/version.pl?hs", 0) == 0;
    return n;
  }

  TFakeHttpServer server;
};

TEST_P(ScoreRoad, FromTheStoryToTheTable) {
  const bool online = GetParam();
  ASSERT_TRUE(GameStartup());
  ASSERT_TRUE(RunUntil([] { return GameState == gsLogo; }));
  ProfileCount = 1;
  CurrentProfile = 0;
  TProfile& ann = Form1->Profiles[0];
  ann.Name = PlayerName = "Ann";
  ann.Level = 1;
  ann.Story = true;
  ASSERT_TRUE(RunUntil([this] { return Idle(gsMainMenu) && !Form1->FadingIn; }));

  // A new game on easy: the story, with the first group's music.
  Click("b_mainmenu_startgame");
  ASSERT_TRUE(RunUntil([this] { return Idle(gsChooseDifficulty); }));
  Click("b_choosedif_easy");
  ASSERT_TRUE(RunUntil([] { return GameState == gsStory; }));
  EXPECT_EQ(Form1->CurrentTrack, 1);
  // Six keys a second apart turn five pages and close the story; a key at the prompt plays.
  for (int k = 0; k < 6; ++k) {
    Passes(52);
    Press(65);
  }
  EXPECT_EQ(Form1->StoryPage, 5);
  ASSERT_TRUE(RunUntil([] { return PressAnyKeyPrompt && GameState == gsLevelStart; }));
  Press(65);
  ASSERT_TRUE(RunUntil([] { return GameState == gsPlaying && !Form1->FadingIn; }));

  // The debug game over: 560 on easy, counted up on the score screen.
  Press(13);
  ASSERT_EQ(GameState, gsGameOver);
  EXPECT_EQ(Form1->GetScore(), 560);
  Passes(75);
  Press(13);
  ASSERT_TRUE(RunUntil([] { return GameState == gsYourScore && ControlText("yourscore") == "560"; }));
  ASSERT_TRUE(RunUntil([] { return ControlVisible("b_yourscore_next"); }));
  EXPECT_EQ(ControlText("yourscore"), "560");
  Press(13);
  ASSERT_TRUE(RunUntil([this] { return Idle(gsYourCountry); }));
  SetControlText("e_ycountry", "RU");
  Passes(1);
  Press(13);
  ASSERT_TRUE(RunUntil([this] { return Idle(gsSendScore); }));
  EXPECT_EQ(Country, "RU");
  Press(13);  // yes
  Press(13);  // and once more during the fade
  ASSERT_TRUE(RunUntil([] { return GameState == gsHighScore; }));

  const auto requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0], "/cgi/version.pl?version&prg=Quillo");
  if (online) {
    ASSERT_EQ(Reports(), 1);
    const std::string prefix = "/cgi/version.pl?hs&prg=Quillo&inf=";
    const std::string report = BitStringToBytes(SymbolsToBitString(requests[1].substr(prefix.size())));
    EXPECT_EQ(report.substr(0, report.find("|z=") + 3), "type=0|name=Ann|score=560|key=Q|p=P|add=RU|z=");
    EXPECT_TRUE(CapturedDialogs().empty());
  } else {
    EXPECT_EQ(Reports(), 0);
    ASSERT_FALSE(CapturedDialogs().empty());
    EXPECT_EQ(CapturedDialogs().back(), "Can't connect to server!");
  }
  EXPECT_EQ(HighScoreTab, 0);
  EXPECT_EQ(Form1->HighScores[6].Name[1], "Ann");
  EXPECT_EQ(Form1->HighScores[6].Score[1], "560");
}

INSTANTIATE_TEST_SUITE_P(ReplyGoodOrGarbage, ScoreRoad, ::testing::Bool());

}  // namespace
