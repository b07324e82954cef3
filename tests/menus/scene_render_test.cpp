#include "menus/frame_tick.h"
#include "menus/scene_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/particle_manager.h"
#include "menus/game_menu.h"
#include "menus/scene_links.h"
#include "menus/share_screen.h"
#include "platform/random.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "platform/text1251.h"
#include "shell/fatal.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/form_fixture.h"

namespace {

// Logs every call into the other subsystems into the canvas's call list, so that they
// interleave with the pictures the scene draws itself.
class RecordingServices : public TSceneServices {
 public:
  explicit RecordingServices(TRecordingCanvas& c) : Canvas(c) {}
  TRecordingCanvas& Canvas;
  bool Playing = true;
  std::string ThrowIn;

  // The throw comes before the push, so a failing call leaves no entry in the list. An empty
  // ThrowIn disables this, because every name passed in has at least one character.
  void Log(const std::string& what) {
    if (what == ThrowIn) throw std::runtime_error("boom in " + what);
    TDrawCall call;
    call.Op = "svc";
    call.Image = what;
    Canvas.Calls.push_back(call);
  }
  // Answers without logging, as does CursorVisible, so the expected lists hold only calls that do
  // something.
  bool MusicPlaying(int) override { return Playing; }
  void PlayMusic(int track) override { Log("music " + std::to_string(track)); }
  void PollMouse() override { Log("poll"); }
  void EngineCollision() override { Log("collision"); }
  void EngineFreeDead() override { Log("freedead"); }
  void EngineMove(float) override { Log("move"); }
  void EngineDraw() override { Log("draw"); }
  void LevelScroll() override { Log("scroll"); }
  void LevelStreamTiles() override { Log("stream"); }
  void LevelProcess() override { Log("process"); }
  void HeroUpdate(float) override { Log("hero"); }
  void AgeParticles(float) override { Log("age"); }
  // A step of exactly 0 is logged under its own name, to tell a pass that moves no time from a
  // real update. When FrameTime is itself 0 the two cannot be told apart, so tests that care set
  // it above 0.
  void UpdateParticles(float dt) override { Log(dt == 0 ? "dropfinished" : "particles"); }
  void DrawParticles() override { Log("drawparticles"); }
  void DrawPlayParticles() override { Log("drawplayparticles"); }
  void MoveParticlesWithCamera(double, double) override { Log("camparticles"); }
  void GuiUpdate() override { Log("guiupdate"); }
  void GuiDraw() override { Log("guidraw"); }
  bool CursorVisible() override { return true; }
  void CursorMove(float) override { Log("cursormove"); }
  void CursorDraw() override { Log("cursordraw"); }
  void DrawHud() override { Log("hud"); }
  void DrawLevelPictures() override { Log("levelpictures"); }
  void ShareScreenUpdateHover() override { Log("hover"); }
  void ShareScreenDraw() override { Log("share"); }
};

// Fixture for one-frame tests: the form and canvas come from the base, and the scene's subsystem
// calls go to the recorder unless a test passes a null pointer to SetSceneServices.
class SceneTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    for (const char* name : {"blackscreen", "preloading", "preloading_point", "back", "title"}) AddImage(name, 800, 600);
    SetSceneServices(&services);
  }
  // The calls of one frame: subsystem calls by name, pictures as "img name".
  std::vector<std::string> Frame() {
    // Cleared before rendering and not after, so a test can still look at this frame's corners and
    // colours in canvas.Calls once the names are returned.
    canvas.Calls.clear();
    DeviceRender(*form);
    std::vector<std::string> out;
    for (const TDrawCall& c : canvas.Calls) out.push_back(c.Op == "svc" ? c.Image : "img " + c.Image);
    return out;
  }

  // Holds a reference to the canvas, which belongs to the base class and therefore exists before
  // this member is built.
  RecordingServices services{canvas};
};

using Calls = std::vector<std::string>;

TEST_F(SceneTest, PlayFrameRunsInItsFixedOrder) {
  GameState = gsPlaying;
  form->HeroAlive = true;
  form->FadingIn = true;
  // With the timer equal to the whole duration the fade has just begun, which is why the black
  // picture is expected at alpha 255.
  form->FadeDuration = form->FadeTimer = 100;
  EXPECT_EQ(Frame(), (Calls{"poll", "freedead", "scroll", "age", "hero", "move", "stream", "draw", "hud",
                            "dropfinished", "camparticles", "drawplayparticles", "guiupdate", "guidraw",
                            "cursordraw", "img blackscreen"}));
  // The first frame of a fade from black is fully black.
  EXPECT_EQ(ColorA(canvas.Calls.back().Colors[0]), 255);

  // The same scene with the hero gone and the fade off: the hero step must drop out, and the
  // cursor becomes the last thing drawn because no black picture covers it.
  form->HeroAlive = false;
  form->FadingIn = false;
  const Calls withoutHero = Frame();
  EXPECT_EQ(std::count(withoutHero.begin(), withoutHero.end(), "hero"), 0);
  EXPECT_EQ(withoutHero.back(), "cursordraw");
}

// The hero is updated before the particles age here, the reverse of the play frame, so the two
// expected lists must not be merged.
TEST_F(SceneTest, LostLifeSceneHasNoHudGuiOrCursor) {
  GameState = gsLostLife;
  form->HeroAlive = true;
  EXPECT_EQ(Frame(), (Calls{"freedead", "scroll", "hero", "age", "move", "stream", "draw", "drawparticles",
                            "dropfinished"}));
}

TEST_F(SceneTest, MenuSceneDrawsBackdropFadingInWithTheTransition) {
  GameState = gsMainMenu;
  FrameTime = 0.01f;
  form->GameMenu->TransitionTime = 0.125f;
  EXPECT_EQ(Frame(), (Calls{"img back", "guiupdate", "collision", "freedead", "draw", "img title", "move",
                            "guidraw", "particles", "drawparticles", "cursordraw"}));
  EXPECT_EQ(ColorA(canvas.Calls.front().Colors[0]), 128);  // round(127.5) with ties to even
}

// The scene of every other state, written out from the scene table. Both fades run, so each
// fade a scene draws shows as one more "img blackscreen" at its place.
TEST_F(SceneTest, EveryStateDrawsItsSceneInOrder) {
  // The expected lists below name these pictures, so they have to exist on the form in addition to
  // the ones the fixture adds.
  for (const char* name : {"endgame", "press_end", "load1", "helpscreen1", "htpscreen1"})
    form->Images.Add(MakeTestImage(name, 8, 8));
  form->FadingIn = form->FadingOut = true;
  form->FadeDuration = form->FadeTimer = 100;
  StorySuppressed = true;
  LevelLoaded = true;
  FrameTime = 0.01f;  // so that "particles" (a real step) and "dropfinished" (step 0) differ
  CurrentLevel = 1;
  const Calls menu = {"img back", "guiupdate", "collision", "freedead", "draw", "img title", "move",
                      "guidraw", "particles", "drawparticles", "cursordraw"};
  // Shared by the score scene and the unfinished send-score scene, which differ only by one more
  // black picture at the end.
  const Calls overLevel = {"freedead", "age", "process", "move", "img blackscreen", "guidraw",
                           "dropfinished", "drawparticles", "cursormove", "cursordraw"};
  const Calls exitToMenu = {"collision", "freedead", "age", "draw", "hud", "img blackscreen", "cursormove",
                            "guidraw", "dropfinished", "cursordraw"};
  // Takes the first list by value, so the shared lists stay unchanged and can be reused by later
  // rows.
  auto plus = [](Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The finished flag is part of the key because one state can have two scenes: gsSendScore draws
  // over the level when it is false and over the endgame picture when it is true.
  struct Case {
    TScreenState state;
    bool finished;
    Calls calls;
  };
  const Case cases[] = {
      {gsConsole, false, {"age", "draw", "dropfinished", "drawparticles", "guiupdate", "guidraw"}},
      {gsYourScore, false, overLevel},
      {gsYourCountry, true, {"img endgame", "guidraw", "cursormove", "particles", "cursordraw"}},
      {gsSendScore, false, plus(overLevel, {"img blackscreen"})},
      {gsSendScore, true, {"img endgame", "move", "guidraw", "dropfinished", "drawparticles", "cursormove",
                           "cursordraw", "img blackscreen"}},
      {gsGameOver, false, {"freedead", "age", "process", "hud", "move", "guidraw", "dropfinished",
                           "drawparticles", "cursormove", "cursordraw"}},
      {gsStageComplete, false, {"freedead", "age", "process", "hud", "move", "img blackscreen", "guidraw",
                                "dropfinished", "drawparticles", "cursordraw", "img blackscreen"}},
      {gsHowToPlay, false, {"age", "draw", "hud", "img blackscreen", "cursormove", "guidraw", "img htpscreen1",
                            "dropfinished", "drawparticles", "cursordraw"}},
      {gsStory, false, {"poll", "draw", "cursormove", "guidraw", "particles", "drawparticles", "cursordraw",
                        "img blackscreen"}},
      {gsExitToMenu, false, exitToMenu},
      {gsPause, false, exitToMenu},  // its text needs font 18, which this fixture lacks
      {gsEndGame, false, {"poll", "img endgame", "img press_end", "cursormove", "particles", "cursordraw",
                          "img blackscreen"}},
      {gsExitScreen, false, {"move", "particles", "hover", "share", "cursordraw"}},
      {gsLogo, false, {"collision", "freedead", "draw", "move", "particles", "drawparticles", "cursordraw"}},
      {gsLevelStart, false, {"img load1", "poll", "guiupdate", "freedead", "draw", "move", "guidraw", "particles",
                             "drawparticles", "levelpictures", "cursordraw", "img blackscreen",
                             "img blackscreen"}},
      {gsHelp, false, {"img back", "guiupdate", "collision", "freedead", "draw", "img title", "move", "guidraw",
                       "img helpscreen1", "particles", "drawparticles", "cursordraw"}},
      {gsMainMenu, false, plus(menu, {"img blackscreen"})},
      {gsEnterName, false, plus(menu, {"img blackscreen"})},
      {gsHighScore, false, plus(menu, {"img blackscreen"})},
      {gsChooseDifficulty, false, plus(menu, {"img blackscreen"})},
      {gsChooseLevel, false, plus(menu, {"img blackscreen"})},
      {gsOptions, false, menu},
      {gsNone, false, menu},
      {gsControls, false, menu},
  };
  // The form and both fades are set up once and carried through all rows; only the state and the
  // finished flag change between frames.
  for (const Case& c : cases) {
    GameState = c.state;
    form->GameFinished = c.finished;
    EXPECT_EQ(Frame(), c.calls) << ScreenStateName(c.state) << (c.finished ? " finished" : "");
  }
}

TEST_F(SceneTest, LevelTitles) {
  struct Case {
    int level;
    const char* title;
  };
  // Ten levels make a group: level 20 gives (20-1)/10+1 = 2 and (20-1)%10+1 = 10, hence 2-10,
  // while level 21 starts group 3. From 30 on the numbering gives way to the boss title, so 3-10
  // does not occur.
  for (const Case c : {Case{1, "Уровень 1-1"}, Case{9, "Уровень 1-9"}, Case{10, "Уровень 1-10"},
                       Case{11, "Уровень 2-1"}, Case{20, "Уровень 2-10"}, Case{21, "Уровень 3-1"},
                       Case{29, "Уровень 3-9"}, Case{30, "Босс"}, Case{31, "Босс"}}) {
    EXPECT_EQ(LevelTitle(c.level), W1251(c.title)) << c.level;
  }
}

TEST_F(SceneTest, BossTextOnlyAtLevel30OnceTheTallyHasRun) {
  // Adds font0 and font1; the text is drawn with the second, and its glyphs appear in the list
  // under that picture name.
  for (int i = 0; i < 2; ++i) form->Fonts.Add(MakeTestFont("font" + std::to_string(i), 8, 8, 0, 256));
  GameState = gsStageComplete;
  struct Case {
    int level;
    float tally;
    bool shown;
  };
  // single(0.1) is a little above the decimal 0.1: the text shows.
  for (const Case c : {Case{30, 0.2f, true}, Case{30, 0.1f, true}, Case{30, 0.05f, false}, Case{29, 0.2f, false}}) {
    CurrentLevel = c.level;
    form->TallyTimer2 = c.tally;
    const Calls calls = Frame();
    // One picture is drawn for each character, the space included. In the single-byte encoding the
    // text has 15 characters, so 15 pictures are expected; the UTF-8 literal would be 28 bytes
    // long.
    const auto glyphs = std::count(calls.begin(), calls.end(), "img font1");
    EXPECT_EQ(glyphs, c.shown ? static_cast<long>(W1251("Шаман побежден!").size()) : 0) << c.level << " " << c.tally;
    if (!c.shown) continue;
    // The first glyph fixes where the text starts; its corner 0 is the position compared below.
    const auto first = std::find_if(canvas.Calls.begin(), canvas.Calls.end(),
                                    [](const TDrawCall& d) { return d.Image == "font1"; });
    EXPECT_EQ(first->Corners[0].x, 323);
    EXPECT_EQ(first->Corners[0].y, 370);
    EXPECT_EQ(first->Colors[0], 0xFF061EACu);
  }
}

// The pulse falls for 2000 units and rises for 2000, so 4000 units bring it back to its start.
TEST_F(SceneTest, PromptAlphaPulsesBetween55And255) {
  EXPECT_EQ(LoadingPromptAlpha(0), 255u);
  EXPECT_EQ(LoadingPromptAlpha(2000), 55u);
  EXPECT_EQ(LoadingPromptAlpha(4000), 255u);
  // The argument counts in whole tens: 4294967295 gives the same alpha as 4294967290, and the
  // largest unsigned value causes no trouble.
  EXPECT_EQ(LoadingPromptAlpha(0xFFFFFFFFu), LoadingPromptAlpha(0xFFFFFFFFu / 10 * 10));
}

TEST_F(SceneTest, LoadingDotStepsEvery12TimerUnitsAndWraps) {
  GameState = gsLoading;
  FrameTime = 0.01f;  // one timer unit per frame
  std::vector<double> dots;
  // At 12 units a step and one unit a frame, the eight steps up to the wrap take about 96 frames,
  // so 110 frames are enough to see the dot back at 0.
  for (int frame = 0; frame < 110; ++frame) {
    const Calls calls = Frame();
    ASSERT_EQ(calls, (Calls{"img preloading", "img preloading_point"}));
    const float x = canvas.Calls[1].Corners[0].x;
    // The dot is drawn from the value left by the previous frame and advanced afterwards, so the
    // expected place uses the last recorded value, not the current one. After the first step that
    // is 296 + 27 * 1.011 = 323.297.
    EXPECT_FLOAT_EQ(x, static_cast<float>(296 + 27 * (dots.empty() ? 0.0 : dots.back())));
    // Records a value only when it changes, which turns 110 frames into the list of distinct
    // steps.
    if (dots.empty() || dots.back() != form->PreloadDot) dots.push_back(form->PreloadDot);
  }
  ASSERT_GE(dots.size(), 9u);
  // Multiples of 1.011 up to 7 * 1.011 = 7.077; the next one, 8.088, is not reached because the
  // dot returns to 0.
  const double expect[] = {0, 1.011, 2.022, 3.033, 4.044, 5.055, 6.066, 7.077, 0};
  for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(dots[i], expect[i], 1e-9) << i;
}

TEST_F(SceneTest, LoadingWithoutPicturesDrawsNothing) {
  form->Images.ClearImages();
  GameState = gsLoading;
  EXPECT_EQ(Frame(), Calls{});
}

TEST_F(SceneTest, AnExceptionInASceneTakesTheFatalPath) {
  ShareScreen = new TShareScreen();
  // Any value other than 0 would do: the test must see the hook below bring it down to 0.
  ShareScreen->Countdown = 40;
  ZeroExitCountdown = [] { ShareScreen->Countdown = 0; };
  CapturedDialogs().clear();
  GameState = gsLogo;
  // The logo scene reaches this call after the collision and free-dead steps, so the exception
  // leaves from the middle of a frame.
  services.ThrowIn = "draw";
  // Returning normally is part of the test: the exception must be caught inside DeviceRender,
  // which reports its text in a dialog and ends the application.
  Frame();
  EXPECT_EQ(GameState, gsExitScreen);
  EXPECT_EQ(ShareScreen->Countdown, 0);
  EXPECT_EQ(CapturedDialogs(), std::vector<std::string>{"boom in draw"});
  EXPECT_TRUE(Application.IsTerminated());
  // The hook reads the global ShareScreen, so it is removed before the object is deleted.
  ZeroExitCountdown = nullptr;
  delete ShareScreen;
  ShareScreen = nullptr;
}

TEST_F(SceneTest, AnEndedMusicTrackRestartsOnTheNextFrame) {
  GameState = gsNone;
  form->CurrentTrack = 3;
  // A playing track must produce no music call, which shows as the backdrop being the first entry
  // of the frame.
  services.Playing = true;
  EXPECT_EQ(Frame().front(), "img back");
  services.Playing = false;
  EXPECT_EQ(Frame().front(), "music 3");

  // The same through the sound layer: a track whose channel is not playing is started again.
  SetSceneServices(nullptr);
  form->CurrentTrack = 1;
  // Marks the channel of track 1 as stopped, as it would be after the music ran out; rendering one
  // frame has to set it playing again.
  Music[1].Playing = false;
  DeviceRender(*form);
  EXPECT_TRUE(Music[1].Playing);
}

// The real particle drawing of the scenes: the building block skips only "dontpaint", the play
// frame also skips "movemedontpaint". Each system draws with its own pattern, so the patterns
// drawn tell which systems were painted.
TEST_F(SceneTest, ParticleTagsDecideWhatEachSceneDraws) {
  // Without the recorder the real particle drawing runs and its pictures reach the canvas.
  SetSceneServices(nullptr);
  ResetParticleRandom();
  auto image = MakeTestImage("particles", 8, 8, 8);
  ParticleManager = new TXParticleManager();
  ParticleManager->Image = image.get();
  const char* tags[] = {"", "dontpaint", "moveme", "movemedontpaint"};
  for (int i = 0; i < 4; ++i) {
    TParticleSettings s = ZeroParticleSettings();
    // Pattern i + 1 belongs to tag i, so 1 is untagged, 2 is dontpaint, 3 is moveme and 4 is
    // movemedontpaint. An expected {1, 3} thus means that both dontpaint kinds were skipped.
    s.FirstPattern = i + 1;
    s.LastPattern = -1;
    // 100 particles a second over the 0.01 s update below make exactly one particle per system.
    s.EmitRate = 100;
    s.Duration = 100;
    s.LifeMin = s.LifeMax = 1;
    s.ScaleStart = s.ScaleMiddle = s.ScaleEnd = 1;
    s.ColorStart = s.ColorMiddle = s.ColorEnd = 0xFFFFFFFF;
    s.MiddleTime = 0.5f;
    ParticleManager->AddDefinition(s, "p" + std::to_string(i));
    ParticleManager->SpawnTagged("p" + std::to_string(i), 100, 100, tags[i]);
  }
  ParticleManager->Update(0.01f);  // one particle each
  form->SetScore(0);  // the real heads-up display reads them
  form->SetLives(1);

  struct Case {
    TScreenState state;
    std::vector<int> patterns;
  };
  for (const Case& c : {Case{gsConsole, {1, 3, 4}}, Case{gsLostLife, {1, 3, 4}}, Case{gsPlaying, {1, 3}}}) {
    GameState = c.state;
    // No time passes while the three scenes are drawn, so no system emits a second particle and
    // none dies between the cases.
    FrameTime = 0;
    canvas.Calls.clear();
    DeviceRender(*form);
    std::vector<int> drawn;
    for (const TDrawCall& call : canvas.Calls)
      if (call.Image == "particles") drawn.push_back(call.Pattern);
    EXPECT_EQ(drawn, c.patterns) << ScreenStateName(c.state);
  }
  // The manager goes before the local image it points to, and the global is cleared so that later
  // tests do not find a dangling pointer.
  delete ParticleManager;
  ParticleManager = nullptr;
}

// Adds nothing to the fixture; it only gives the timer tests a suite name of their own.
class FrameTickTest : public SceneTest {};

TEST_F(FrameTickTest, FrameTimeIsMeasuredAndCapped) {
  // The single nearest to 0.0142857, 15 units in the last place below single(1/70).
  const float kPlayCap = 0.014285700395703316f;
  // Two tick readings in milliseconds and the seconds expected between them. In the wrapped row,
  // 0x10 - 0xFFFFFFF0 is 0x20 in unsigned arithmetic, 32 ms, so the subtraction has to stay in 32
  // bits.
  struct Case {
    TScreenState state;
    uint32_t last, now;
    float expect;
  };
  const Case cases[] = {
      {gsPlaying, 0, 5000, 0.0f},                  // the first tick
      {gsPlaying, 1000, 2000, kPlayCap},           // a 1 s stall in play
      {gsPlaying, 1000, 1015, kPlayCap},           // one 15 ms tick
      {gsPlaying, 1000, 1014, 0.014f},             // below the cap
      {gsLostLife, 1000, 1010, 0.01f},
      {gsMainMenu, 1000, 2000, 0.1f},              // in a menu
      {gsMainMenu, 1000, 1050, 0.05f},
      {gsYourCountry, 1000, 1100, kPlayCap},
      {gsLoading, 0xFFFFFFF0u, 0x10u, 0.032f},     // the tick counter wrapped
  };
  for (const Case& c : cases) {
    GameState = c.state;
    LastTick = c.last;
    HeadlessSetClock(c.now);
    // An empty handler keeps the state's own update from running, so only the time measurement is
    // exercised.
    form->GameMenu->Handlers[c.state].Update = [] {};
    TimerTimer(*form);
    // Compared exactly and not within a tolerance, because the cap differs from single(1/70) only
    // in its last bits.
    EXPECT_EQ(FrameTime, c.expect) << ScreenStateName(c.state) << " " << c.last << " " << c.now;
    // The last tick moves to the present even when the step was capped, so time cut off by the cap
    // is not made up in later frames.
    EXPECT_EQ(LastTick, c.now);
  }
}

TEST_F(FrameTickTest, TickAdvancesTheTransitionClockThenUpdatesThenClearsKeys) {
  GameState = gsOptions;
  form->GameMenu->TransitionDir = -1;
  form->GameMenu->TransitionTime = 0.2f;
  form->GameMenu->Transitioning = true;
  form->KeysReleased[13] = true;
  float seen = 0;
  bool keySeen = false;
  // The handler notes what it can see while it runs: a time of 0.15, which is 0.2 less the 0.05 s
  // tick, proves the transition clock moved first, and a key still set proves the keys are cleared
  // afterwards.
  form->GameMenu->Handlers[gsOptions].Update = [&] {
    seen = form->GameMenu->TransitionTime;
    keySeen = form->KeysReleased[13];
  };
  LastTick = 1000;
  HeadlessSetClock(1050);
  TimerTimer(*form);
  EXPECT_FLOAT_EQ(seen, 0.15f);
  EXPECT_TRUE(keySeen);
  EXPECT_FALSE(form->KeysReleased[13]);
}

}  // namespace
