// The screens of a game in progress, run tick by tick on a fresh form: the running level's
// fade-in and arrival, its keys and flags, level start, lost life, stage complete, pause, game
// over and the end of the game.
#include "menus/play_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particle_manager.h"
#include "engine/sprite_engine.h"
#include "gui/gui_base.h"
#include "gui/gui_label.h"
#include "levels/game_level.h"
#include "levels/game_procedures.h"
#include "menus/frame_tick.h"
#include "menus/game_menu.h"
#include "menus/hint_panel.h"
#include "menus/scene_links.h"
#include "menus/scene_render.h"
#include "menus/screen_controls.h"
#include "objects/actor.h"
#include "objects/decoration.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/text1251.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "tests/support/form_fixture.h"

namespace {

// The frame's calls into the other subsystems do nothing here; the screens' own drawing
// (fades, blinds) reaches the recording canvas.
class QuietServices : public TSceneServices {
 public:
  bool MusicPlaying(int) override { return true; }
  void PlayMusic(int) override {}
  void PollMouse() override {}
  void EngineCollision() override {}
  void EngineFreeDead() override {}
  void EngineMove(float) override {}
  void EngineDraw() override {}
  void LevelScroll() override {}
  void LevelStreamTiles() override {}
  void LevelProcess() override {}
  void HeroUpdate(float) override {}
  void AgeParticles(float) override {}
  void UpdateParticles(float) override {}
  void DrawParticles() override {}
  void DrawPlayParticles() override {}
  void MoveParticlesWithCamera(double, double) override {}
  void GuiUpdate() override {}
  void GuiDraw() override {}
  bool CursorVisible() override { return false; }
  void CursorMove(float) override {}
  void CursorDraw() override {}
  void DrawHud() override {}
  void DrawLevelPictures() override {}
};

// The frame time of a capped tick: the single nearest to 0.0142857 (a little under 1/70 s).
constexpr float kCapped = 0.0142857f;

class PlayScreens : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    // Frames are rendered through the headless device into the recording canvas.
    TForm1* f = form;
    form->Device.OnRender = [f] { DeviceRender(*f); };
    ASSERT_TRUE(form->Device.Initialize());
    for (const char* name : {"blackscreen", "window3_blind", "window4_blind"}) AddImage(name, 800, 600);
    AddImage("actor_stand", 60, 80);
    AddSpriteEngine();
    session.CreateGuiBase();
    SetSceneServices(&services);
  }
  void TearDown() override {
    form->Device.Finalize();
    FormFixture::TearDown();
  }

  TActor* NewHero(double x = 370, double y = 300) {
    auto* hero = new TActor(form->SpriteEngine, x, y, 0);
    form->Hero = hero;
    return hero;
  }
  // Into the running level with its fade-in and arrival over.
  TActor* PlayingAfterArrival() {
    TActor* hero = NewHero();
    Menu().OpenScreen(gsPlaying);
    for (int i = 0; i < 300 && (form->FadingIn || form->ArrivalRunning); ++i) Tick(kCapped);
    return hero;
  }
  // The stage complete panel with its labels and button, hidden as the layout gives it.
  void AddStageCompletePanel() {
    TGuiControl* panel = AddControl("TGuiForm", "scr_stagecomplete");
    panel->SetVisible(false);
    for (const char* label : {"scompl_1", "word_score", "sc_score", "word_fruits", "sc_fruits"})
      AddControl("TGuiLabel", label, panel);
    AddControl("TGuiButton", "b_stagecomplete_next", panel)->SetVisible(false);
  }
  // One tick of the frame timer ms milliseconds after the last: the frame time as the game
  // measures and caps it.
  void TimerTick(uint32_t ms) {
    LastTick = 1000;
    HeadlessSetClock(1000 + ms);
    TimerTimer(*form);
  }
  // Alphas of the "blackscreen" pictures drawn since the last call.
  std::vector<int> BlackAlphas() {
    std::vector<int> out;
    for (const TDrawCall& c : canvas.Calls)
      if (c.Image == "blackscreen") out.push_back(static_cast<int>(c.Colors[0] >> 24));
    canvas.Calls.clear();
    return out;
  }

  QuietServices services;
};

TEST_F(PlayScreens, FadeInThenArrivalAtTheirTickCountsWithKeysIgnoredMeanwhile) {
  TActor* hero = NewHero();
  Menu().OpenScreen(gsPlaying);
  EXPECT_FALSE(hero->InputEnabled);
  EXPECT_FALSE(hero->Visible);
  int fadeEnds = 0, shown = 0, input = 0;
  for (int update = 1; update <= 260; ++update) {
    // Every menu key of play, released in each tick of the fade-in, does nothing.
    if (form->FadingIn)
      for (int key : {27, 80, 112, 19}) QueueRelease(key);
    const bool fading = form->FadingIn;
    Tick(kCapped);
    ASSERT_EQ(GameState, gsPlaying) << update;
    if (fading && !form->FadingIn) fadeEnds = update;
    if (!shown && hero->Visible) shown = update;
    if (!input && hero->InputEnabled) input = update;
  }
  // 50 x the cap falls short of 1/1.4 s: the fade runs out after 141 steps, not 140.
  EXPECT_EQ(fadeEnds, 142);
  EXPECT_EQ(shown, 198);
  EXPECT_EQ(input, 213);
  EXPECT_FALSE(form->ArrivalRunning);
}

TEST_F(PlayScreens, TwoMenuKeysInOneTickChangeOnceAndQueueTheSecond) {
  PlayingAfterArrival();
  QueueRelease(27);
  QueueRelease(80);
  Tick(kCapped);
  // Esc opened the leave-game question at once; the pause key reversed that opening and waits.
  EXPECT_EQ(GameState, gsExitToMenu);
  EXPECT_EQ(Menu().IncomingState, gsPause);
  EXPECT_LT(Menu().TransitionDir, 0);
}

TEST_F(PlayScreens, DebugKeysOnlyWithTheConsoleSwitch) {
  struct Case {
    bool console;
    int key;
    uint8_t difficulty;
    TScreenState want;
    int32_t score;
  };
  const Case cases[] = {
      {false, 13, 0, gsPlaying, 0},        {false, 90, 0, gsPlaying, 0},
      {false, 192, 0, gsPlaying, 0},       {true, 13, 0, gsGameOver, 560},
      {true, 13, 1, gsGameOver, 260},      {true, 13, 2, gsGameOver, 760},
      {true, 90, 0, gsStageComplete, 0},   {true, 192, 0, gsConsole, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + (c.console ? " with console" : ""));
    Menu().SetTransitionActive(false);
    PlayingAfterArrival();
    ConsoleEnabled = c.console;
    Difficulty = c.difficulty;
    form->SetScore(0);
    QueueRelease(c.key);
    Tick(kCapped);
    EXPECT_EQ(GameState, c.want);
    EXPECT_EQ(form->GetScore(), c.score);
    GameState = gsPlaying;
  }
}

TEST_F(PlayScreens, DebugEndHitsOnlyALiveHero) {
  ConsoleEnabled = true;
  TActor* hero = PlayingAfterArrival();
  hero->Kill();  // dead, the engine frees him on its next pass
  form->SpriteEngine->FreeDead();
  EXPECT_EQ(form->Hero.Get(), nullptr);
  QueueRelease(35);
  Tick(kCapped);  // nothing to hit, nothing to stop
  EXPECT_EQ(GameState, gsPlaying);
}

TEST_F(PlayScreens, BossLevelOpensStageComplete100TicksAfterTheBossAtAnyFrameTime) {
  for (float dt : {0.001f, kCapped, 0.0f}) {
    SCOPED_TRACE(dt);
    Menu().SetTransitionActive(false);
    PlayingAfterArrival();
    CurrentLevel = 30;
    form->LevelComplete = true;
    form->BossDefeatDelay = 100;
    int ticks = 0;
    while (GameState == gsPlaying && ticks < 1000) Tick(dt), ++ticks;
    EXPECT_EQ(GameState, gsStageComplete);
    EXPECT_EQ(ticks, 101);  // 100 ticks of countdown, then the change
    form->LevelComplete = false;
    GameState = gsPlaying;
  }
}

TEST_F(PlayScreens, GameOverFlagStopsAWalkingHeroAndChangesAtOnce) {
  TActor* hero = PlayingAfterArrival();
  hero->MoveCode = 2;
  form->GameOver = true;
  Menu().OpenScreen(gsPause);  // a transition still running is abandoned
  GameState = gsPlaying;
  Tick(kCapped);
  EXPECT_EQ(GameState, gsGameOver);
  EXPECT_EQ(hero->MoveCode, 0);
  EXPECT_EQ(hero->WalkSpeed, 0);
}

TEST_F(PlayScreens, HowToPlayOpensAfterTheArrivalWithoutAFrame) {
  NewHero();
  form->HowToPlayPending = true;
  Menu().OpenScreen(gsPlaying);
  int frames = 0;
  for (int i = 0; i < 300 && GameState == gsPlaying; ++i) {
    canvas.Calls.clear();
    Tick(kCapped);
    frames = static_cast<int>(canvas.Calls.size());
  }
  EXPECT_EQ(GameState, gsHowToPlay);
  EXPECT_FALSE(form->HowToPlayPending);
  EXPECT_FALSE(form->ArrivalRunning);
  EXPECT_EQ(frames, 0);  // the tick that opened it drew nothing
}

TEST_F(PlayScreens, LevelStartWaitsForTheFadeAndTheLoadThenFadesIntoPlay) {
  session.CreateGameLevel();
  form->GameLevel->StartPictureLoader = [](const std::string&) {};
  NewHero();
  Menu().OpenScreen(gsLevelStart);
  EXPECT_EQ(GameState, gsLevelStart);
  EXPECT_TRUE(form->FadingIn);
  // A held key during the fade-in and before the load counts for nothing.
  form->KeysDown[65] = true;
  for (int i = 0; i < 40; ++i) Tick(0.1f);
  EXPECT_FALSE(form->FadingIn);
  EXPECT_FALSE(form->FadingOut);
  EXPECT_FALSE(PressAnyKeyPrompt);
  LevelLoaded = true;
  Tick(0.1f);
  EXPECT_TRUE(PressAnyKeyPrompt);
  EXPECT_TRUE(form->FadingOut);  // the key still held starts the fade to black
  int ticks = 0;
  while (GameState == gsLevelStart && ticks < 100) Tick(0.1f), ++ticks;
  EXPECT_EQ(GameState, gsPlaying);
  EXPECT_EQ(ticks, 20);  // 2 s of fade
  EXPECT_TRUE(form->FadingIn);  // the running level's own fade from black
}

TEST_F(PlayScreens, RespawnPlacesTheCameraAndANewHero) {
  session.CreateGameLevel();
  form->GameLevel->MapLoader.Info.Width = 3000;
  form->GameLevel->MapLoader.Info.Height = 1200;
  struct Case {
    double x, y;
    double cameraX, cameraY;
    int32_t right, left;
  };
  const Case cases[] = {
      {200, 300, 0, -50, 0, 2},               // near the left end
      {2800, 300, 800 - 3000, -50, 2, 0},     // near the right end
      {1500, 1100, 370 - 1500, 600 - 1200, 1, 1},  // between; 100 px above the bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    form->HeroAlive = false;
    form->Hero = nullptr;
    form->RespawnX = c.x;
    form->RespawnY = c.y;
    form->RespawnZ = 7;
    form->LifeLost = true;
    form->SetLives(3);
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsLostLife);
    // 0.6 s of the state's clock, the closing tick, then the respawn and play resumed.
    int ticks = 0;
    while (GameState == gsLostLife && ticks < 200) Tick(kCapped), ++ticks;
    EXPECT_EQ(ticks, 44);
    EXPECT_EQ(GameState, gsPlaying);
    EXPECT_DOUBLE_EQ(form->CameraX, c.cameraX);
    EXPECT_DOUBLE_EQ(form->CameraY, c.cameraY);
    TActor* hero = form->Hero.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->X, static_cast<float>(c.x + c.cameraX));
    EXPECT_FLOAT_EQ(hero->Y, static_cast<float>(c.y + c.cameraY));
    EXPECT_EQ(hero->Z(), 7);
    EXPECT_EQ(hero->RightScroll, c.right);
    EXPECT_EQ(hero->LeftScroll, c.left);
    EXPECT_FALSE(form->LifeLost);
    EXPECT_EQ(form->GetLives(), 2);
  }
}

TEST_F(PlayScreens, TheLastLifeEndsInGameOverWithoutANewHero) {
  PlayingAfterArrival();
  form->SetLives(1);
  form->Hero.Get()->Kill();
  form->SpriteEngine->FreeDead();
  form->LifeLost = true;
  Tick(kCapped);
  EXPECT_EQ(GameState, gsLostLife);
  for (int i = 0; i < 60 && GameState == gsLostLife; ++i) Tick(kCapped);
  EXPECT_EQ(GameState, gsPlaying);
  EXPECT_EQ(form->GetLives(), 0);
  EXPECT_TRUE(form->GameOver);
  EXPECT_EQ(form->Hero.Get(), nullptr);
  Tick(kCapped);
  EXPECT_EQ(GameState, gsGameOver);
}

// The stage complete screen from its enter handler on, at the capped frame time.
class StageComplete : public PlayScreens {
 protected:
  void SetUp() override {
    PlayScreens::SetUp();
    AddStageCompletePanel();
  }
  // Ticks until the next button shows; the distinct texts "sc_score" showed on the way.
  std::vector<std::string> RunTally() {
    Menu().OpenScreen(gsStageComplete);
    std::vector<std::string> shown;
    for (int i = 0; i < 5000 && !ControlVisible("b_stagecomplete_next"); ++i) {
      Tick(kCapped);
      const std::string t = ControlText("sc_score");
      if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    }
    return shown;
  }
};

TEST_F(StageComplete, CountsUpByTheRemainingDifference) {
  form->SetScore(12345);
  const std::vector<std::string> shown = RunTally();
  // The first step writes "0" and counts on from it at once, so no frame shows the 0.
  std::vector<std::string> want = {"10000", "11000", "12000", "12100", "12200", "12300"};
  for (int v = 12310; v <= 12340; v += 10) want.push_back(std::to_string(v));
  for (int v = 12341; v <= 12345; ++v) want.push_back(std::to_string(v));
  EXPECT_EQ(shown, want);
  EXPECT_EQ(ControlText("scompl_1"), W1251("Уровень Пройден"));
  EXPECT_EQ(ControlText("word_score"), W1251("Очки:"));
  EXPECT_EQ(form->CurrentProfileSlot().Score, 12345);
}

TEST_F(StageComplete, FruitLineAndAllFruitsBonus) {
  struct Case {
    int32_t score, bonus, total, left;
    std::string fruits;
    int32_t wantScore, wantLives;
  };
  const Case cases[] = {
      {9500, 1000, 4, 0, "4/4 ОТЛИЧНО!", 10500, 4},  // the bonus crosses 10,000: a life
      {9500, 0, 4, 0, "4/4 ОТЛИЧНО!", 9500, 3},      // no bonus, still the praise
      {9500, 1000, 4, 1, "3/4", 9500, 3},             // a fruit left: no bonus
      {0, 0, 0, 0, "0/0 ОТЛИЧНО!", 0, 3},             // a level without fruit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fruits);
    Menu().SetTransitionActive(false);
    form->SetScore(c.score);
    form->SetLives(3);
    form->AllFruitsBonus = c.bonus;
    form->FruitsTotal = c.total;
    form->FruitsLeft = c.left;
    SetControlVisible("b_stagecomplete_next", false);
    RunTally();
    EXPECT_EQ(ControlText("sc_fruits"), W1251(c.fruits));
    EXPECT_EQ(ControlText("word_fruits"), W1251("Фрукты:"));
    EXPECT_EQ(form->GetScore(), c.wantScore);
    EXPECT_EQ(ControlText("sc_score"), std::to_string(c.wantScore));
    EXPECT_EQ(form->GetLives(), c.wantLives);
    EXPECT_EQ(form->AllFruitsBonus, c.left > 0 ? c.bonus : 0);
    // The profile keeps the score from before the bonus.
    EXPECT_EQ(form->CurrentProfileSlot().Score, c.score);
    EXPECT_EQ(FindScreenControl("sc_fruits")->Left(), c.left > 0 ? 188 : 163);
  }
}

TEST_F(StageComplete, EnterJumpsToTheScoreThenStartsTheFadeOnce) {
  form->SetScore(9999);
  Menu().OpenScreen(gsStageComplete);
  for (int i = 0; i < 40; ++i) Tick(kCapped);  // the count-up has begun
  ASSERT_NE(ControlText("sc_score"), "9999");
  QueueRelease(13);
  Tick(kCapped);
  EXPECT_EQ(ControlText("sc_score"), "9999");
  EXPECT_FALSE(form->FadingOut);
  while (!ControlVisible("b_stagecomplete_next")) Tick(kCapped);
  QueueRelease(32);
  Tick(kCapped);
  ASSERT_TRUE(form->FadingOut);
  const double timer = form->FadeTimer;
  StageCompleteNextClick(Menu());  // a second click does not restart the fade
  EXPECT_EQ(form->FadeTimer, timer);
}

TEST_F(StageComplete, TheFadeLeadsToTheNextLevelTheOverrideOrTheEnd) {
  session.CreateGameLevel();
  form->GameLevel->StartPictureLoader = [](const std::string&) {};
  struct Case {
    int32_t level, override;
    TScreenState want;
    int32_t next;
  };
  const Case cases[] = {{1, -1, gsLevelStart, 2}, {4, 9, gsLevelStart, 9}, {30, -1, gsEndGame, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Menu().SetTransitionActive(false);
    CurrentLevel = c.level;
    form->LevelOverride = c.override;
    Menu().OpenScreen(gsStageComplete);
    if (c.level == 30) {
      EXPECT_EQ(ControlText("scompl_1"), W1251("Поздравляем!"));
    }
    while (!ControlVisible("b_stagecomplete_next")) Tick(kCapped);
    EXPECT_EQ(ControlText("sc_score"), c.level == 30 ? "" : "0");  // no count-up at the boss
    StageCompleteNextClick(Menu());
    int ticks = 0;
    while (GameState == gsStageComplete && ticks < 1000) Tick(kCapped), ++ticks;
    EXPECT_EQ(ticks, 141);
    EXPECT_EQ(GameState, c.want);
    EXPECT_EQ(CurrentLevel, c.next);
    EXPECT_EQ(form->LevelOverride, -1);
    EXPECT_FALSE(ControlVisible("scr_stagecomplete"));
    EXPECT_FALSE(ControlVisible("b_stagecomplete_next"));
  }
}

// The panel, the first and the last count-up step, the fruit line and the next button, on the
// ticks worked out from the screen's timers: capped 15 ms ticks and 7 ms ticks.
TEST_F(StageComplete, TallyTicksAtTheCapAndAt7ms) {
  struct Case {
    uint32_t ms;
    int panel, first, last, fruits, button;
  };
  for (const Case& c : {Case{15, 8, 24, 44, 66, 86}, Case{7, 15, 46, 86, 172, 252}}) {
    SCOPED_TRACE(c.ms);
    form->SetScore(12345);
    form->FruitsTotal = 4;
    form->FruitsLeft = 1;
    CurrentLevel = 1;
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsStageComplete);
    Case seen{c.ms, 0, 0, 0, 0, 0};
    for (int tick = 1; tick <= 1000 && !seen.button; ++tick) {
      TimerTick(c.ms);
      if (!seen.panel && ControlVisible("scr_stagecomplete")) seen.panel = tick;
      if (!seen.first && ControlText("sc_score") == "10000") seen.first = tick;
      if (!seen.last && ControlText("sc_score") == "12345") seen.last = tick;
      if (!seen.fruits && !ControlText("word_fruits").empty()) seen.fruits = tick;
      if (!seen.button && ControlVisible("b_stagecomplete_next")) seen.button = tick;
    }
    EXPECT_EQ(seen.panel, c.panel);
    EXPECT_EQ(seen.first, c.first);
    EXPECT_EQ(seen.last, c.last);
    EXPECT_EQ(seen.fruits, c.fruits);
    EXPECT_EQ(seen.button, c.button);
    SetControlVisible("scr_stagecomplete", false);
    SetControlVisible("b_stagecomplete_next", false);
  }
}

// A timer holding the single nearest to 0.1, 0.2 or 0.3 is above that decimal: each pause ends
// on that tick, with no frame time added (the first tick after start-up has none).
TEST_F(StageComplete, TimersAtTheSingleNearestTheirLimitAreAboveIt) {
  struct Case {
    const char* what;
    int32_t level, score;
    float screen, tally1, tally2, tally3, step;
    const char* control;
    const char* text;  // its text after the tick; none: it is shown
  };
  const Case cases[] = {
      {"panel after 0.1 s", 1, 12345, 0.1f, 0, 0, 0, 0, "scr_stagecomplete", nullptr},
      {"count-up after 0.2 s", 1, 12345, 1, 0.2f, 0, 0, 0.025f, "sc_score", "10000"},
      {"fruit line after 0.2 s", 1, 0, 1, 1, 0.2f, 0, 0.025f, "word_fruits", "Фрукты:"},
      {"button after 0.2 s", 1, 0, 1, 1, 1, 0.2f, 0.025f, "b_stagecomplete_next", nullptr},
      {"boss panel after 0.2 s", 30, 0, 0.2f, 0, 0, 0, 0, "scr_stagecomplete", nullptr},
      {"boss button after 0.3 s and 0.2 s", 30, 0, 1, 0, 0.3f, 0.2f, 0, "b_stagecomplete_next", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentLevel = c.level;
    form->SetScore(c.score);
    form->FruitsTotal = 4;
    form->FruitsLeft = 1;
    SetControlVisible("scr_stagecomplete", false);
    SetControlVisible("b_stagecomplete_next", false);
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsStageComplete);
    form->ScreenTimer = c.screen;
    form->TallyTimer1 = c.tally1;
    form->TallyTimer2 = c.tally2;
    form->TallyTimer3 = c.tally3;
    form->TallyStep = c.step;
    SetControlText("word_score", W1251("Очки:"));
    SetControlText("sc_score", "0");
    Tick(0);
    if (c.text)
      EXPECT_EQ(ControlText(c.control), W1251(c.text));
    else
      EXPECT_TRUE(ControlVisible(c.control));
  }
}

// The fade into play and the lost life's wait at capped 15 ms ticks and at 7 ms ticks: the tick
// whose update sees the fade run out, the hero shown, the hero's input, and the lost life's
// last tick (its clock, opened to 0.000001 s, then above 0.6 s).
TEST_F(PlayScreens, FadeIntoPlayAndLostLifeWaitAtTheCapAndAt7ms) {
  struct Case {
    uint32_t ms;
    int fadeEnds, shown, input, lostLife;
  };
  for (const Case& c : {Case{15, 142, 198, 213, 43}, Case{7, 287, 401, 430, 87}}) {
    SCOPED_TRACE(c.ms);
    TActor* hero = NewHero();
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsPlaying);
    Case seen{c.ms, 0, 0, 0, 0};
    for (int tick = 1; tick <= 1000 && !seen.input; ++tick) {
      const bool fading = form->FadingIn;
      TimerTick(c.ms);
      if (fading && !form->FadingIn) seen.fadeEnds = tick;
      if (!seen.shown && hero->Visible) seen.shown = tick;
      if (!seen.input && hero->InputEnabled) seen.input = tick;
    }
    form->HeroAlive = false;
    form->SetLives(3);
    form->LifeLost = true;
    TimerTick(c.ms);
    ASSERT_EQ(GameState, gsLostLife);
    for (int tick = 1; tick <= 1000 && !seen.lostLife; ++tick) {
      TimerTick(c.ms);
      if (form->GetLives() == 2) seen.lostLife = tick;
    }
    EXPECT_EQ(seen.fadeEnds, c.fadeEnds);
    EXPECT_EQ(seen.shown, c.shown);
    EXPECT_EQ(seen.input, c.input);
    EXPECT_EQ(seen.lostLife, c.lostLife);
    for (int i = 0; i < 5 && GameState != gsPlaying; ++i) TimerTick(c.ms);
  }
}

TEST_F(PlayScreens, LostLifeClockAtTheSingleNearest06IsAboveIt) {
  Menu().SetTransitionActive(false);
  form->HeroAlive = false;
  form->SetLives(3);
  form->LifeLost = true;
  Menu().OpenScreen(gsLostLife);
  Tick(kCapped);  // the opening runs out
  ASSERT_FALSE(Menu().Transitioning);
  Menu().TransitionTime = 0.6f;
  Tick(0);
  EXPECT_EQ(form->GetLives(), 2);
}

TEST_F(PlayScreens, PauseLeavesOnlyByItsKeysAndResumesTheSameLevel) {
  TActor* hero = PlayingAfterArrival();
  QueueRelease(80);
  Tick(kCapped);
  ASSERT_EQ(GameState, gsPause);
  for (int key : {27, 192, 13, 32}) {
    QueueRelease(key);
    Tick(kCapped);
    EXPECT_EQ(GameState, gsPause) << key;
  }
  form->FadingIn = false;
  QueueRelease(19);
  Tick(kCapped);
  Tick(kCapped);
  EXPECT_EQ(GameState, gsPlaying);
  EXPECT_EQ(form->Hero.Get(), hero);
  EXPECT_FALSE(form->FadingIn);  // the enter handler did not run again
  EXPECT_TRUE(hero->InputEnabled);
}

TEST_F(PlayScreens, APauseKeyInTheFirstTickAfterAResumeKeepsTheLevel) {
  TActor* hero = PlayingAfterArrival();
  QueueRelease(80);
  Tick(kCapped);
  ASSERT_EQ(GameState, gsPause);
  QueueRelease(80);
  // The pause closes; play resumes and opens for one tick.
  for (int i = 0; i < 5 && GameState != gsPlaying; ++i) Tick(kCapped);
  ASSERT_EQ(GameState, gsPlaying);
  ASSERT_TRUE(Menu().Transitioning);
  QueueRelease(80);  // reverses that opening: the running level closes out first
  for (int i = 0; i < 5 && GameState != gsPause; ++i) Tick(kCapped);
  EXPECT_EQ(GameState, gsPause);
  EXPECT_EQ(form->Hero.Get(), hero);
  EXPECT_TRUE(form->HeroAlive);
  EXPECT_FALSE(hero->Dead());
}

TEST_F(PlayScreens, GameOverPanelAndItsWayOn) {
  AddControl("TGuiForm", "scr_gameover")->SetVisible(false);
  struct Case {
    float keyAt;  // seconds of capped frame time before Enter; < 0 for no key
    float leavesBy;
  };
  // Enter within the first second does nothing; after it, it leads on; alone, after 5 s.
  const Case cases[] = {{0.5f, -1}, {1.2f, 1.2f}, {-1, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyAt);
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsGameOver);
    float t = 0;
    bool keyed = false;
    while (t < 5.5f && GameState == gsGameOver && Menu().IncomingState == gsNone) {
      if (c.keyAt >= 0 && !keyed && t >= c.keyAt) QueueRelease(13), keyed = true;
      Tick(kCapped);
      t += kCapped;
      if (t > 1.05f && t < 1.2f) {
        EXPECT_TRUE(ControlVisible("scr_gameover"));
      }
    }
    if (c.leavesBy < 0) {
      EXPECT_GT(t, 5.0f);  // the key was too early; the 5 s rule ended it
    } else {
      EXPECT_NEAR(t, c.leavesBy, 0.05f);
    }
    for (int i = 0; i < 30 && GameState == gsGameOver; ++i) Tick(kCapped);
    EXPECT_EQ(GameState, gsYourScore);
    EXPECT_FALSE(ControlVisible("scr_gameover"));
    Menu().IncomingState = gsNone;
  }
}

TEST_F(PlayScreens, EndGameWaitsForAFreshKeyThenFadesItsCaptionAndLeadsOn) {
  form->KeysDown[39] = true;  // held from the last level
  Menu().OpenScreen(gsEndGame);
  EXPECT_TRUE(form->GameFinished);
  EXPECT_FALSE(form->KeysDown[39]);
  // A key pressed during the fade-in counts only once the fade is over and it is still held.
  form->KeysDown[65] = true;
  Tick(0.1f);
  EXPECT_EQ(form->EndPhase, 0);
  form->KeysDown[65] = false;
  for (int i = 0; i < 200; ++i) Tick(0.1f);
  EXPECT_FALSE(form->FadingIn);
  EXPECT_EQ(form->EndPhase, 0);  // no key: it stays for ever
  EXPECT_EQ(GameState, gsEndGame);
  form->KeysDown[65] = true;
  Tick(0.1f);
  form->KeysDown[65] = false;
  EXPECT_EQ(form->EndPhase, 1);
  int ticks = 1;
  while (GameState == gsEndGame && ticks < 1000) {
    canvas.Calls.clear();
    Tick(0.1f);
    ++ticks;
    for (const TDrawCall& d : canvas.Calls)
      if (d.Image == "press_end") {
        EXPECT_LT(d.Colors[0] >> 24, 255u);
      }
  }
  EXPECT_EQ(GameState, gsYourScore);
  EXPECT_EQ(ticks, 17 + 28);  // the caption fades over 17 ticks, the wait takes 27 more, then on
}

TEST_F(PlayScreens, FadesStartBlackOrClearAndNeverWrap) {
  Menu().StartFade(false, true, 0, 50, 100);
  Menu().DrawFadeIn(kCapped);
  EXPECT_EQ(BlackAlphas(), std::vector<int>{255});
  Menu().StartFade(true, false, 50, 0, 100);
  Menu().DrawFadeOut(kCapped);
  EXPECT_EQ(BlackAlphas(), std::vector<int>{0});
  // A timer read past its end stays at the end.
  form->FadeTimer = -0.9;
  Menu().DrawFadeOut(kCapped);
  Menu().DrawFadeIn(kCapped);
  EXPECT_EQ(BlackAlphas(), (std::vector<int>{255, 0}));
}

TEST_F(PlayScreens, BlindBehindAChangingScreenButNotOnStoryOrLevelStart) {
  TGuiControl* from = AddControl("TGuiForm", "scr_a");
  from->SetLeft(120);
  from->SetTop(80);
  TGuiControl* to = AddControl("TGuiForm", "scr_b");
  Menu().OutgoingForm = from;
  Menu().IncomingForm = to;
  Menu().TransitionTime = 0;
  struct Case {
    TScreenState state;
    const char* image;
    float x, y;
  };
  const Case cases[] = {{gsMainMenu, "window3_blind", 120, 80},
                        {gsStageComplete, "window4_blind", 256, 182},
                        {gsStory, nullptr, 0, 0},
                        {gsLevelStart, nullptr, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ScreenStateName(c.state));
    GameState = c.state;
    canvas.Calls.clear();
    Menu().DrawWindowBlind();
    if (!c.image) {
      EXPECT_TRUE(canvas.Calls.empty());
      continue;
    }
    ASSERT_EQ(canvas.Calls.size(), 1u);
    EXPECT_EQ(canvas.Calls[0].Image, c.image);
    EXPECT_FLOAT_EQ(canvas.Calls[0].Corners[0].x, c.x);
    EXPECT_FLOAT_EQ(canvas.Calls[0].Corners[0].y, c.y);
    EXPECT_EQ(canvas.Calls[0].Colors[0] >> 24, 128u);  // half dark while the old one closes out
  }
}

// The screens' sounds, played through the form, and the particle systems they start; each
// effect's definition has its own emit rate, by which a started system is known.
class ScreenEffects : public PlayScreens {
 protected:
  void SetUp() override {
    PlayScreens::SetUp();
    OnEffectPlayed = [this](const std::string& key) { Effects.push_back(key); };
    TXParticleManager& particles = session.CreateParticleManager();
    for (size_t i = 0; i < std::size(kNames); ++i) {
      TParticleSettings s = ZeroParticleSettings();
      s.EmitRate = static_cast<float>(i + 1);
      s.Duration = s.LifeMin = s.LifeMax = 1;
      particles.AddDefinition(s, kNames[i]);
    }
  }
  void TearDown() override {
    OnEffectPlayed = nullptr;
    PlayScreens::TearDown();
  }
  struct TStarted {
    std::string Name, Tag;
    float X, Y;
    bool operator==(const TStarted&) const = default;
  };
  friend std::ostream& operator<<(std::ostream& o, const TStarted& s) {
    return o << s.Name << "/" << s.Tag << " at " << s.X << ", " << s.Y;
  }
  // The live systems in list order (nothing ages them here).
  std::vector<TStarted> Started() const {
    std::vector<TStarted> out;
    for (int32_t i = 0; i < ParticleManager->Count(); ++i) {
      const TXParticleSystem* ps = ParticleManager->SystemAt(i);
      const size_t k = static_cast<size_t>(ps->Settings.EmitRate) - 1;
      out.push_back({k < std::size(kNames) ? kNames[k] : "?", ps->Tag, ps->X, ps->Y});
    }
    return out;
  }
  static constexpr const char* kNames[] = {"enter.pss", "blue_crush.pss", "b2.pss", "addbonus_right.pss",
                                           "addbonus_left.pss"};
  std::vector<std::string> Effects;
};

TEST_F(ScreenEffects, TheFadeIntoPlayEndsWithStartLevelAndTheEntranceAtTheHeroesCentre) {
  NewHero(370, 300);  // 60 x 80: centre (400, 340)
  Menu().OpenScreen(gsPlaying);
  while (form->FadingIn) {
    ASSERT_TRUE(Effects.empty());
    ASSERT_TRUE(Started().empty());
    Tick(kCapped);
  }
  EXPECT_EQ(Effects, std::vector<std::string>{"startlevel"});
  // Tagged "dontpint", which is no special tag: the system is drawn like an untagged one.
  EXPECT_EQ(Started(), (std::vector<TStarted>{{"enter.pss", "dontpint", 400, 340}}));
  for (int i = 0; i < 100; ++i) Tick(kCapped);
  EXPECT_EQ(Effects.size(), 1u);
}

TEST_F(ScreenEffects, ALostLifeSoundsAndTheNewHeroArrivesInACrushThenTheEntrance) {
  session.CreateGameLevel();
  form->GameLevel->MapLoader.Info.Width = 3000;
  form->GameLevel->MapLoader.Info.Height = 1200;
  form->HeroAlive = false;
  form->RespawnX = 1500;
  form->RespawnY = 300;
  form->LifeLost = true;
  Menu().SetTransitionActive(false);
  Menu().OpenScreen(gsLostLife);
  while (GameState == gsLostLife) Tick(kCapped);
  EXPECT_EQ(Effects, std::vector<std::string>{"lostlife"});
  // The hero stands at (370, 250), his centre at (400, 290); his own effects are his to draw.
  ASSERT_NE(form->Hero.Get(), nullptr);
  EXPECT_EQ(Started(), (std::vector<TStarted>{{"blue_crush.pss", TagDontPaint, 400, 290},
                                              {"enter.pss", TagDontPaint, 400, 290}}));
}

TEST_F(ScreenEffects, StageCompleteSoundsAndTheBonusThatCrossesTenThousandSparkles) {
  AddStageCompletePanel();
  form->SetScore(9500);
  form->AllFruitsBonus = 1000;
  form->FruitsTotal = 4;
  form->FruitsLeft = 0;
  Menu().OpenScreen(gsStageComplete);
  EXPECT_EQ(Effects, std::vector<std::string>{"stagecomplete"});
  for (int i = 0; i < 5000 && !ControlVisible("b_stagecomplete_next"); ++i) Tick(kCapped);
  EXPECT_EQ(Started(), (std::vector<TStarted>{{"b2.pss", "", 80, 70},
                                              {"addbonus_right.pss", "", 370, 420},
                                              {"addbonus_left.pss", "", 370, 420}}));
  EXPECT_EQ(Effects.size(), 1u);
}

TEST_F(ScreenEffects, GameOverSoundsOnEntering) {
  Menu().OpenScreen(gsGameOver);
  EXPECT_EQ(Effects, std::vector<std::string>{"gameover"});
  Tick(kCapped);
  EXPECT_EQ(Effects.size(), 1u);
}

TEST_F(PlayScreens, TheLevelStartPromptTakesTheReleaseOfEitherMouseButtonButNotTheMiddle) {
  session.CreateGameLevel();
  form->GameLevel->StartPictureLoader = [](const std::string&) {};
  const struct {
    int button;
    bool fades;
  } cases[] = {{0, true}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Menu().SetTransitionActive(false);
    Menu().OpenScreen(gsLevelStart);
    LevelLoaded = true;
    while (form->FadingIn) Tick(0.1f);
    Tick(0.1f);
    ASSERT_TRUE(PressAnyKeyPrompt);
    ASSERT_FALSE(form->FadingOut);
    MouseFeedButton(c.button, true);
    form->AsphyreMouse1.Poll();
    Tick(0.1f);
    EXPECT_FALSE(form->FadingOut);  // held is not yet released
    MouseFeedButton(c.button, false);
    form->AsphyreMouse1.Poll();
    Tick(0.1f);
    EXPECT_EQ(form->FadingOut, c.fades);
    form->FadingOut = false;
    GameState = gsNone;
  }
}

// The hint panel's own controls, reached through the hooks that the game installs.
class HintPanel : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    Panel = AddControl("TGuiForm", "scr_question");
    for (int i = 1; i <= 5; ++i) AddControl("TGuiLabel", "qtext_" + std::to_string(i), Panel);
    InstallHintPanelHooks();
  }
  void TearDown() override {
    RemoveHintPanelHooks();
    FormFixture::TearDown();
  }
  TGuiLabel* Line(int i) { return dynamic_cast<TGuiLabel*>(FindScreenControl("qtext_" + std::to_string(i))); }
  TGuiControl* Panel = nullptr;
};

TEST_F(HintPanel, ShowHintWritesTheLabelsAndTheFadeColoursPanelAndTexts) {
  for (int i = 1; i <= 5; ++i) ASSERT_NE(Line(i), nullptr);
  const std::string second = W1251("Собирай фрукты и ягоды, чтобы,  набрать больше");
  Line(1)->SetText("stale");
  Line(5)->SetText("stale");
  ShowHint(0);
  EXPECT_TRUE(form->HintShown);
  EXPECT_EQ(Line(1)->Text, "");
  EXPECT_EQ(Line(2)->Text, second);
  EXPECT_EQ(Line(4)->Text, W1251("получать дополнительную жизнь!"));
  EXPECT_EQ(Line(5)->Text, "");
  // An unknown kind opens the panel with what the labels hold.
  Line(5)->SetText("kept");
  HideHint();
  ShowHint(25);
  EXPECT_TRUE(form->HintShown);
  EXPECT_EQ(Line(2)->Text, second);
  EXPECT_EQ(Line(5)->Text, "kept");

  // One frame of the fade at 0.0625 s moves it by 23.4375; the alpha is rounded half to even.
  const struct {
    bool shown;
    double from;
    uint32_t alpha;
  } cases[] = {{true, 0, 23},       {true, 103.0625, 126}, {true, 104.0625, 128},
               {false, 149.9375, 126}, {true, 250, 255},      {false, 10, 0}};
  FrameTime = 0.0625f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    form->HintShown = c.shown;
    form->HintAlpha = c.from;
    UpdateHintFade();
    const uint32_t a = c.alpha << 24;
    for (TColor32 corner : Panel->Bkgrnd.Colors) EXPECT_EQ(corner, a | 0x00FFFFFFu);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(Line(i)->Font.Color1, a | 0x00022546u) << i;  // red 70, green 37, blue 2
      EXPECT_EQ(Line(i)->Font.Color2, a | 0x00022546u) << i;
    }
  }
}

TEST(TallyIncrement, ComesFromTheRemainingDifference) {
  const std::pair<int64_t, int32_t> cases[] = {{1, 1},         {9, 1},          {10, 10},
                                               {99, 10},       {100, 100},      {12345, 10000},
                                               {999999, 100000}, {9999999, 1000000},
                                               {10000000, 10000000}, {2000000000, 10000000}};
  for (const auto& [remaining, want] : cases) EXPECT_EQ(TallyIncrement(remaining), want) << remaining;
}

}  // namespace
