// The scene of every screen state. In the running game the scene drawing is also the
// simulation step, so each state's order below is behaviour.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

#include "menus/game_menu.h"
#include "menus/scene_render.h"
#include "menus/scene_links.h"
#include "platform/numbers.h"
#include "platform/text1251.h"
#include "shell/fatal.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// Looked up anew on every call, so a double set through SetSceneServices takes effect without any
// scene changing.
TSceneServices& S() { return SceneServices(); }

// An image that is not loaded is skipped without an error. The canvas is not checked here:
// DeviceRender has done that before any scene runs.
void Picture(const char* name, float x, float y, uint32_t fx) {
  if (TAsphyreImage* img = Form1->Images.ImageByName(name)) Form1->MyCanvas->DrawImage(img, x, y, 0, fx);
}

void PictureAlpha(const std::string& name, float x, float y, int alpha, uint32_t fx) {
  if (TAsphyreImage* img = Form1->Images.ImageByName(name)) Form1->MyCanvas->DrawImageAlpha(img, x, y, 0, alpha, fx);
}

float StateDuration() { return Form1->GameMenu->Durations[GameState]; }

void Backdrop() {
  // The backdrop's alpha follows the transition: halfway through, 255 * 0.5 = 127.5 rounds half to
  // even, to 128. The cap holds it at 255 if the time passes the duration.
  const int alpha = std::min(RoundHalfEven(255.0 * Form1->GameMenu->TransitionTime / StateDuration()), 255);
  PictureAlpha("back", 0, 0, alpha, fxNone);
}
void Title() { Picture("title", 0, 0, fxBlend); }
void Dim(int alpha) { PictureAlpha("blackscreen", 0, 0, alpha, fxBlend); }
void FadeIn() {
  if (Form1->FadingIn) Form1->GameMenu->DrawFadeIn(FrameTime);
}
void FadeOut() {
  if (Form1->FadingOut) Form1->GameMenu->DrawFadeOut(FrameTime);
}
void Blind() { Form1->GameMenu->DrawWindowBlind(); }
// For scenes that already advanced their particles with AgeParticles: a step of FrameTime here
// would come on top of that one.
void DropFinished() { S().UpdateParticles(0); }
void CursorDrawIfVisible() {
  if (S().CursorVisible()) S().CursorDraw();
}
void CursorMoveDrawIfVisible() {
  if (S().CursorVisible()) {
    S().CursorMove(FrameTime);
    S().CursorDraw();
  }
}

// The level under a score or end-of-stage screen keeps running.
void RunningLevel(bool hud) {
  S().EngineFreeDead();
  S().AgeParticles(FrameTime);
  S().LevelProcess();
  if (hud) S().DrawHud();
  S().EngineMove(FrameTime);
}
// The level stands still, dimmed, under the screen's controls.
void StillLevelDimmed() {
  // There is no EngineMove, so objects keep their places while particles still age. The dimming
  // goes over the level and HUD but before the GUI, which therefore keeps its full brightness.
  S().AgeParticles(FrameTime);
  S().EngineDraw();
  S().DrawHud();
  Dim(100);
  S().CursorMove(FrameTime);
  S().GuiDraw();
}
// The particles over the screen, then the pointer where it shows.
void ParticlesAndCursor() {
  DropFinished();
  S().DrawParticles();
  CursorMoveDrawIfVisible();
}

void TextOut(int font, const std::string& text, float x, float y, TColor32 color) {
  if (TAsphyreFont* f = Form1->Fonts.FontAt(font)) f->TextOut(*Form1->MyCanvas, text, x, y, color);
}

// Dead objects go before the hero and the engine take their step, and drawing follows the move, so
// the picture shows this tick's positions. The fade comes last to cover the pointer as well.
void PlayFrame() {
  S().PollMouse();
  S().EngineFreeDead();
  S().LevelScroll();
  S().AgeParticles(FrameTime);
  if (Form1->HeroAlive) S().HeroUpdate(FrameTime);
  S().EngineMove(FrameTime);
  S().LevelStreamTiles();
  S().EngineDraw();
  S().DrawHud();
  DropFinished();
  // Must come before DrawPlayParticles, so that the particles are drawn with the camera's shift
  // already applied.
  S().MoveParticlesWithCamera(Form1->CameraDeltaX, Form1->CameraDeltaY);
  S().DrawPlayParticles();
  S().GuiUpdate();
  S().GuiDraw();
  CursorDrawIfVisible();
  FadeIn();
}

void LostLifeScene() {
  S().EngineFreeDead();
  S().LevelScroll();
  if (Form1->HeroAlive) S().HeroUpdate(FrameTime);
  S().AgeParticles(FrameTime);
  S().EngineMove(FrameTime);
  S().LevelStreamTiles();
  S().EngineDraw();
  S().DrawParticles();
  DropFinished();
}

void LoadingScene() {
  PictureAlpha("preloading", 0, 0, 255, fxBlend);
  // The dot is drawn before it advances: step 0 puts it at x = 296, the next value 1.011 at about
  // 323.3.
  Picture("preloading_point", static_cast<float>(296 + 27 * Form1->PreloadDot), 426, fxBlend);
  AdvancePreloadDot(Form1->PreloadDot, Form1->PreloadTimer, FrameTime);
}

// The score screens over the running level (not after the last level).
void ScoreOverLevel() {
  RunningLevel(false);
  Dim(100);
  S().GuiDraw();
  Blind();
  ParticlesAndCursor();
}

void YourScoreScene() {
  // After the last level the end picture takes the place of the level, so RunningLevel is not
  // called.
  if (Form1->GameFinished) {
    Picture("endgame", 0, 0, fxNone);
    S().GuiDraw();
    S().CursorMove(FrameTime);
    S().UpdateParticles(FrameTime);
    S().CursorDraw();
  } else {
    ScoreOverLevel();
  }
}

void SendScoreScene() {
  if (Form1->GameFinished) {
    Picture("endgame", 0, 0, fxNone);
    S().EngineMove(FrameTime);
    S().GuiDraw();
    Blind();
    ParticlesAndCursor();
  } else {
    ScoreOverLevel();
  }
  // Outside the branch because the yes or no answer starts a fade to black in both cases.
  FadeOut();
}

void GameOverScene() {
  RunningLevel(true);
  S().GuiDraw();
  ParticlesAndCursor();
}

void StageCompleteScene() {
  RunningLevel(true);
  Dim(130);
  S().GuiDraw();
  if (CurrentLevel == 30 && Form1->TallyTimer2 > 0.1) TextOut(1, W1251("Шаман побежден!"), 323, 370, 0xFF061EAC);
  DropFinished();
  S().DrawParticles();
  CursorDrawIfVisible();
  FadeOut();
}

void HowToPlayScene() {
  StillLevelDimmed();
  if (Form1->HowToPlayPage == 0) Picture("htpscreen1", 248, 213, fxBlend);
  if (Form1->HowToPlayPage == 1) Picture("htpscreen2", 248, 213, fxBlend);
  DropFinished();
  S().DrawParticles();
  // Draws without moving, since StillLevelDimmed has already moved the pointer this frame.
  CursorDrawIfVisible();
}

void StoryPictures() {
  const TGameMenu& m = *Form1->GameMenu;
  const double t = m.TransitionTime, d = m.Durations[gsStory];
  const int p = Form1->StoryPage;
  // Page p shows picture p + 1; while it opens, picture p of the page before fades out beneath it.
  // With p = 2 and t / d = 0.25, story2 has alpha 191, story3 64 and the prompt 62 (62.5 rounded
  // half to even). Page 0 has no earlier picture, and from page 6 on the old one is not drawn.
  if (p > 0 && p < 6 && OptionStory && m.TransitionDir > 0)
    PictureAlpha("story" + std::to_string(p), 0, 0, std::min(RoundHalfEven((1 - t / d) * 255), 254), fxBlend);
  const int alpha = p < 6 ? std::min(RoundHalfEven(255 * t / d), 254) : std::min(RoundHalfEven(254 * t / d), 250);
  PictureAlpha("story" + std::to_string(p + 1), 0, 0, alpha, fxBlend);
  static constexpr float kPromptAt[6][2] = {{590, 556}, {108, 556}, {550, 557}, {523, 558}, {316, 559}, {477, 558}};
  // Keeps p inside the six rows of kPromptAt; other pages have no prompt.
  if (p >= 0 && p <= 5)
    PictureAlpha("pressanykey", kPromptAt[p][0], kPromptAt[p][1], std::min(RoundHalfEven(250 * t / d), 250),
                 fxBlend);
}

void StoryScene() {
  S().PollMouse();
  if (!StorySuppressed) StoryPictures();
  S().EngineDraw();
  S().CursorMove(FrameTime);
  S().GuiDraw();
  S().UpdateParticles(FrameTime);
  S().DrawParticles();
  CursorDrawIfVisible();
  FadeOut();
}

void ExitToMenuScene(bool paused) {
  // Collisions and the removal of dead objects still run here, although nothing moves.
  S().EngineCollision();
  S().EngineFreeDead();
  StillLevelDimmed();
  DropFinished();
  if (paused) {
    if (TAsphyreFont* f = Form1->Fonts.FontAt(18)) {
      const std::string text = W1251("ПАУЗА");
      // Centred on x = 400: a text 100 wide starts at 350.
      f->TextOut(*Form1->MyCanvas, text, 400 - f->TextWidth(text) / 2.0f, 280, 0xFF1721FC);
    }
  }
  S().CursorDraw();
}

void EndGameScene() {
  S().PollMouse();
  Picture("endgame", 0, 0, fxNone);
  // The alpha is clamped at both ends, so a value that runs past 0 or 255 cannot wrap into a wrong
  // opacity.
  if (TAsphyreImage* img = Form1->Images.ImageByName("press_end"))
    Form1->MyCanvas->DrawImageScaledAlpha(img, 44, 465, 1, 0, std::clamp(RoundHalfEven(Form1->PressEndAlpha), 0, 255),
                                          fxBlend);
  S().CursorMove(FrameTime);
  S().UpdateParticles(FrameTime);
  S().CursorDraw();
  FadeIn();
}

void ExitScreenScene() {
  S().EngineMove(FrameTime);
  S().UpdateParticles(FrameTime);
  // Before the draw, so that the hover state shows in the same frame.
  S().ShareScreenUpdateHover();
  S().ShareScreenDraw();
  S().CursorDraw();
}

void LogoScene() {
  S().EngineCollision();
  S().EngineFreeDead();
  S().EngineDraw();
  S().EngineMove(FrameTime);
  S().UpdateParticles(FrameTime);
  S().DrawParticles();
  S().CursorDraw();
}

void LevelTitleAndPrompt() {
  TAsphyreFont* f = Form1->Fonts.FontAt(6);
  if (f) {
    const std::string title = LevelTitle(CurrentLevel);
    f->DrawTextGradient(*Form1->MyCanvas, title, 242 - f->TextWidth(title) / 2.0f, 40, 0xFF0295E6, 0xFF0295E6,
                        fxBlend);
  }
  S().DrawLevelPictures();
  // The font is tested a second time because the level pictures are drawn even without it; only
  // the title and prompt need it.
  if (!f) return;
  // The alpha stays within 55..255, so shifted by 24 it fills just the top byte of the colour.
  const uint32_t a = LoadingPromptAlpha(LastTick);
  std::string text;
  TColor32 top = 0, bottom = 0;
  if (!LevelLoaded) {
    text = W1251("Загрузка...");
    top = a << 24 | 0x4FAFFF;
    bottom = a << 24 | 0x5FFF90;
  } else if (PressAnyKeyPrompt) {
    text = W1251("Нажмите любую клавишу");
    top = a << 24 | 0x4FFFFE;
    bottom = a << 24 | 0x5FFFFF;
  } else {
    return;
  }
  f->DrawTextGradient(*Form1->MyCanvas, text, 400 - f->TextWidth(text) / 2.0f, 560, top, bottom, fxBlend);
}

void LevelStartScene() {
  const char* group = CurrentLevel <= 10 ? "load1" : CurrentLevel <= 20 ? "load2" : "load3";
  // A level outside 1..30 gets no background picture, though group would still name one.
  if (CurrentLevel >= 1 && CurrentLevel <= 30) Picture(group, 0, 0, fxNone);
  S().PollMouse();
  S().GuiUpdate();
  S().EngineFreeDead();
  S().EngineDraw();
  S().EngineMove(FrameTime);
  S().GuiDraw();
  S().UpdateParticles(FrameTime);
  S().DrawParticles();
  LevelTitleAndPrompt();
  S().CursorDraw();
  FadeIn();
  FadeOut();
}

void MenuScene() {
  Backdrop();
  S().GuiUpdate();
  S().EngineCollision();
  S().EngineFreeDead();
  S().EngineDraw();
  Title();
  S().EngineMove(FrameTime);
  S().GuiDraw();
  // HelpPage counts from 0 and the images from 1: page 0 shows helpscreen1.
  if (GameState == gsHelp) Picture(("helpscreen" + std::to_string(Form1->HelpPage + 1)).c_str(), 408, 250, fxBlend);
  // Drawn after the GUI but before the particles and pointer, which stay on top of it.
  Blind();
  S().UpdateParticles(FrameTime);
  S().DrawParticles();
  S().CursorDraw();
}

void DrawScene() {
  switch (GameState) {
    case gsPlaying: return PlayFrame();
    case gsLostLife: return LostLifeScene();
    // The console shows the level undimmed and without a move step, and draws no pointer of its
    // own.
    case gsConsole:
      S().AgeParticles(FrameTime);
      S().EngineDraw();
      DropFinished();
      S().DrawParticles();
      S().GuiUpdate();
      S().GuiDraw();
      return;
    case gsLoading: return LoadingScene();
    case gsYourScore:
    case gsYourCountry: return YourScoreScene();
    case gsSendScore: return SendScoreScene();
    case gsGameOver: return GameOverScene();
    case gsStageComplete: return StageCompleteScene();
    case gsHowToPlay: return HowToPlayScene();
    case gsStory: return StoryScene();
    case gsExitToMenu: return ExitToMenuScene(false);
    case gsPause: return ExitToMenuScene(true);
    case gsEndGame: return EndGameScene();
    case gsExitScreen: return ExitScreenScene();
    case gsLogo: return LogoScene();
    case gsLevelStart: return LevelStartScene();
    case gsMainMenu:
    case gsEnterName:
    case gsHighScore:
      // The fade follows the whole menu scene so that it also covers the pointer; FinishSequence
      // opens the main menu or high scores with such a fade.
      MenuScene();
      return FadeIn();
    case gsChooseDifficulty:
    case gsChooseLevel:
      MenuScene();
      return FadeOut();
    default: return MenuScene();
  }
}

}  // namespace

std::string LevelTitle(int32_t level) {
  if (level >= 30) return W1251("Босс");
  std::string group, place;
  // The last level of a group needs its own case: for 10 the general formula would give 2-0 in
  // place of 1-10. Level 11 gives 2-1.
  if (level == 10 || level == 20) {
    group = std::to_string(level / 10);
    place = "10";
  } else {
    group = std::to_string(level / 10 + 1);
    place = std::to_string(level % 10);
  }
  return W1251("Уровень ") + group + "-" + place;
}

uint32_t LoadingPromptAlpha(uint32_t tick) {
  // Tick 0 gives 255, tick 2000 gives 55 and tick 4000 is back at 255. The cast to signed comes
  // before the subtraction, which in unsigned arithmetic would wrap below 200.
  return static_cast<uint32_t>(std::abs(static_cast<int32_t>((tick / 10) % 400) - 200) + 55);
}

void AdvancePreloadDot(double& dot, double& timer, float frameTime) {
  if (timer >= 12) {
    // Seven steps of 1.011 bring the dot to 7.077, and the next one returns it to 0, so it has
    // eight positions.
    if (dot < 7)
      dot += 1.011;
    else
      dot = 0;
    // Any excess over 12 is dropped, then this frame's time is added, so the new count starts
    // above 0.
    timer = 0;
  }
  timer += frameTime * 100.0;
}

void DeviceRender(TForm1& f) {
  try {
    // Asked on every render, so a track that has ended starts again; it comes before the checks
    // below and so does not depend on the canvas or menu.
    if (!S().MusicPlaying(f.CurrentTrack)) S().PlayMusic(f.CurrentTrack);
    // The scenes use the canvas and menu unchecked, and StateDuration indexes Durations by
    // GameState, so all three are tested here first.
    if (!f.MyCanvas || !f.GameMenu || GameState >= kScreenStateCount) return;
    DrawScene();
  } catch (const std::exception& e) {
    FatalExit(e.what());
  } catch (...) {
    FatalExit("Unknown error");
  }
}
