// The difficulty and level choice, the logo and the story, on the stand-in layout with the
// state machine's own handlers and buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite_engine.h"
#include "menus/choose_level.h"
#include "menus/game_menu.h"
#include "menus/logo_story.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/menu_fixture.h"

namespace {

class ChooseAndStory : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    AddImage("logo", 400, 200);
    AddSpriteEngine();
    music.Playing = true;
    ProfileCount = 1;
  }
};

// The expected page is the reached level's group of ten, counted from 0: level 15 gives (15 - 1) /
// 10 = 1, so cl_page2 is the visible one. The cases take both ends of the range and the first
// level of each page, where a slip by one would show.
TEST_F(ChooseAndStory, TheLevelScreenOpensOnThePageOfTheReachedLevelWithOnlyThoseOpen) {
  struct Case {
    int32_t reached;
    int32_t page;
  };
  for (const Case& c : {Case{1, 0}, Case{11, 1}, Case{15, 1}, Case{21, 2}, Case{30, 2}}) {
    SCOPED_TRACE(c.reached);
    form->CurrentProfileSlot().Level = c.reached;
    // A transition left running by the round before would make OpenScreen queue the opening, and
    // the checks below would still see the old page. When idle it enters the screen at once.
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsChooseLevel);
    EXPECT_EQ(LevelPage, c.page);
    for (int p = 1; p <= 3; ++p)
      EXPECT_EQ(Control("cl_page" + std::to_string(p))->Visible(), p == c.page + 1) << p;
    for (int level = 1; level <= 30; ++level) {
      // Button names count pages and places from 1: level 10 is b_cl_1_10 and level 11 is
      // b_cl_2_1.
      const std::string name = "b_cl_" + std::to_string((level - 1) / 10 + 1) + "_" + std::to_string((level - 1) % 10 + 1);
      EXPECT_EQ(Control(name)->Enabled(), level == 1 || level <= c.reached) << name;
    }
    Menu().Handlers[gsChooseLevel].Leave();
  }
}

// Each row clicks one difficulty and follows where it leads. With only level 1 reached the click
// starts a fade to black, after which the profile's story flag picks gsStory or gsLevelStart. With
// level 7 reached the level choice opens although the story flag is set.
TEST_F(ChooseAndStory, DifficultyRowsAndTheRoadAfterTheFade) {
  struct Case {
    const char* button;
    uint8_t difficulty;
    double factor, weapon, contact;
    int32_t reached;
    bool story;
    TScreenState after;
  };
  const Case cases[] = {
      {"b_choosedif_easy", 0, 0.8, 10, 25, 1, true, gsStory},
      {"b_choosedif_medium", 1, 1.0, 20, 35, 1, false, gsLevelStart},
      {"b_choosedif_hard", 2, 1.2, 25, 50, 7, true, gsChooseLevel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A fade left over from the row before would make the screen ignore the click below.
    form->FadingIn = form->FadingOut = false;
    form->CurrentProfileSlot().Level = c.reached;
    form->CurrentProfileSlot().Story = c.story;
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsChooseDifficulty);
    Settle();
    Click(c.button);
    EXPECT_EQ(Difficulty, c.difficulty);
    EXPECT_EQ(form->DifficultyFactor, c.factor);
    EXPECT_EQ(form->WeaponDamage, c.weapon);
    EXPECT_EQ(form->ContactDamage, c.contact);
    if (c.reached == 1) {
      ASSERT_TRUE(form->FadingOut);
      Click("b_choosedif_easy");  // ignored while the fade runs
      EXPECT_EQ(Difficulty, c.difficulty);
      // Ends the fade on the next tick instead of waiting it out. The limit of 20 ticks in the
      // loop below keeps a stuck state from hanging the test.
      form->FadeTimer = 0;
    }
    for (int i = 0; i < 20 && GameState == gsChooseDifficulty; ++i) Tick();
    EXPECT_EQ(GameState, c.after);
    EXPECT_FALSE(form->FadingOut);
    if (c.reached == 1) {
      EXPECT_EQ(OptionStory, c.story);  // taken from the profile just before
      EXPECT_EQ(CurrentLevel, 1);
    }
  }
}

TEST_F(ChooseAndStory, LogoFadesInHoldsThenLeadsToTheNameEntryOrTheMenu) {
  // Opacity rises linearly over two seconds: at 0.2 s it is 255 x 0.2 / 2 = 25.5, expected as 26,
  // and at 1 s it is 127.5, expected as 128.
  const std::pair<float, int> alphas[] = {{0.2f, 26}, {1.0f, 128}, {2.0f, 255}};
  for (const auto& [t, want] : alphas) EXPECT_EQ(LogoAlpha(t), want) << t;
  for (int profiles : {0, 1}) {
    SCOPED_TRACE(profiles);
    ProfileCount = profiles;
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsLogo);
    TSprite* logo = form->LogoSprite.Get();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->X, 200);
    EXPECT_EQ(logo->Alpha, 0);
    for (int i = 0; i < 50; ++i) Tick();  // 2.5 s
    EXPECT_EQ(logo->Alpha, 255);
    for (int i = 0; i < 200 && GameState == gsLogo; ++i) Tick();
    EXPECT_EQ(GameState, profiles == 0 ? gsEnterName : gsMainMenu);
    EXPECT_EQ(form->LogoSprite.Get(), nullptr);
    EXPECT_TRUE(form->FadingIn);
    form->FadingIn = false;
  }
}

TEST_F(ChooseAndStory, StoryTurnsAPageASecondAndItsFadeEndActsOnce) {
  OptionStory = true;
  form->CurrentProfileSlot().Story = true;
  Menu().OpenScreen(gsStory);
  form->KeysDown[65] = true;  // held through the story
  int ticks = 0;
  while (!form->FadingOut && ticks < 1000) Tick(0.05f), ++ticks;
  // Pages count from 0, so five turns and the closing after page 5 make six steps of a second.
  EXPECT_EQ(form->StoryPage, 5);
  EXPECT_NEAR(ticks * 0.05, 6.0, 0.2);  // one page a second, then the closing
  // The fade ends while a page's opening runs: the level start is queued, and asked for once.
  form->FadeTimer = 0;
  Menu().TransitionTime = 0.5f;
  Menu().SetTransitionActive(true);
  // Counted just before the fade's end is noticed: exactly one more shows that the level start was
  // requested once, though the story may stay the current state for several ticks.
  const int before = Played("winclose");
  for (int i = 0; i < 5 && GameState == gsStory; ++i) Tick(0.05f);
  EXPECT_EQ(Played("winclose"), before + 1);
  for (int i = 0; i < 40 && GameState != gsLevelStart; ++i) Tick(0.05f);
  EXPECT_EQ(GameState, gsLevelStart);
  EXPECT_FALSE(form->CurrentProfileSlot().Story);
  EXPECT_FALSE(form->HowToPlayPending);
}

TEST_F(ChooseAndStory, TheStoryAndTipsTogglesSwitchTheirOptionAtOnceWithoutASound) {
  auto look = [this](const std::string& b) {
    return std::vector<int>{Property(b, "NormalGlyph"), Property(b, "ClickedGlyph"), Property(b, "DisabledGlyph")};
  };
  const std::vector<int> on = {0, 2, 2}, off = {1, 3, 3};
  OptionStory = true;
  form->CurrentProfileSlot().Story = true;
  StartIdleIn(gsStory);
  EXPECT_EQ(look("b_story_check"), on);
  // The last value is false, and the part below relies on it: the story must be switched off
  // there.
  for (bool want : {false, true, false}) {
    Click("b_story_check");
    EXPECT_EQ(OptionStory, want);
    EXPECT_EQ(form->CurrentProfileSlot().Story, want);
    EXPECT_EQ(look("b_story_check"), want ? on : off);
  }
  EXPECT_TRUE(Sounds.empty());
  // Switched off, the next action ends the story on its first page, with the fade to black.
  form->KeysDown[65] = true;
  for (int i = 0; i < 100 && !form->FadingOut; ++i) Tick(0.05f);
  form->KeysDown[65] = false;
  EXPECT_TRUE(form->FadingOut);
  EXPECT_EQ(form->StoryPage, 0);
  EXPECT_EQ(form->FadeOutSpeed, 70);
  EXPECT_EQ(Played("check"), 2);

  OptionTips = true;
  Menu().SetTransitionActive(false);
  Menu().OpenScreen(gsHowToPlay);
  // Opening a screen can play a sound of its own, which must not count against the toggle's
  // silence checked at the end.
  Sounds.clear();
  EXPECT_EQ(look("b_howtoplay_tips"), on);
  for (bool want : {false, true}) {
    Click("b_howtoplay_tips");
    EXPECT_EQ(OptionTips, want);
    EXPECT_EQ(look("b_howtoplay_tips"), want ? on : off);
  }
  EXPECT_TRUE(Sounds.empty());
}

}  // namespace
