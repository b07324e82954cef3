// The level start (group picture, title and pictures while the level's archive loads, then the
// prompt and the fade into play) and the lost life (the level runs on while the hero falls,
// then a life is taken and a new hero stands at the respawn point).
#include "engine/particle_manager.h"
#include "engine/sprite_engine.h"
#include "levels/camera_placement.h"
#include "levels/game_level.h"
#include "menus/hero_link.h"
#include "menus/play_screens.h"
#include "menus/screen_controls.h"
#include "objects/decoration.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

bool AnyKeyDown() {
  for (bool down : Form1->KeysDown)
    if (down) return true;
  return false;
}

void EnterLevelStart(TGameMenu& menu) {
  TForm1& f = *Form1;
  f.ScreenTimer = 0;
  GameState = gsLevelStart;  // before StartLevel, which reads it
  HideToBack("scr_back");
  SetCursorVisible(true);
  LevelLoaded = false;
  PressAnyKeyPrompt = false;
  f.AsphyreMouse1.OpenInput();
  f.AsphyreMouse1.ClearOnUpdate = true;
  StartLevel();
  SetCursorVisible(true);
  // The music goes on across the levels of one group.
  const int track = LevelGroupTrack(CurrentLevel);
  if (track && !Music[static_cast<size_t>(track)].Playing) f.PlayMusic(track);
  menu.StartFade(false, true, 0, 50, 100);
}

void LeaveLevelStart() { Form1->AsphyreMouse1.CloseInput(); }

void UpdateLevelStart(TGameMenu& menu) {
  TForm1& f = *Form1;
  f.AdvanceScreenTimer();
  TGameMenu::RenderAndPresent();
  if (!f.FadingIn && !f.FadingOut) {
    if (LevelLoaded) PressAnyKeyPrompt = true;
    const bool clicked = f.AsphyreMouse1.ButtonReleased(1) || f.AsphyreMouse1.ButtonReleased(0);
    if (PressAnyKeyPrompt && (AnyKeyDown() || clicked)) menu.StartFade(true, false, 50, 0, 100);
  }
  if (f.FadingIn && f.FadeTimer <= 0) f.FadingIn = false;
  if (f.FadingOut && f.FadeTimer <= 0) {
    f.FadingOut = false;
    LeaveLevelStart();  // directly, not through a closing
    menu.OpenScreen(gsPlaying);
  }
}

void UpdateLostLife(TGameMenu& menu) {
  TForm1& f = *Form1;
  if (menu.TransitionTime > 0.6 && !f.HeroAlive) {
    f.PlaySound("lostlife");
    f.SetLives(f.GetLives() - 1);
    f.LifeLost = false;
    menu.CloseScreen(gsLostLife);
    if (f.GetLives() <= 0) f.GameOver = true;
    menu.ResumeScreen(gsPlaying);
  }
  TGameMenu::RenderAndPresent();
}

// The new hero at the respawn point, with the camera placed for him.
void Respawn() {
  TForm1& f = *Form1;
  if (f.GetLives() <= 0) return;  // the game-over screen follows
  const TMapInfo* info = f.GameLevel ? &f.GameLevel->MapLoader.Info : nullptr;
  const int32_t width = info ? info->Width : 0, height = info ? info->Height : 0;
  const TCameraPlacement c = PlaceCamera(f.RespawnX, f.RespawnY, width, height);
  f.CameraX = c.CameraX;
  f.CameraY = c.CameraY;
  CreateHeroAt(f.RespawnX + f.CameraX, f.RespawnY + f.CameraY, f.RespawnZ, c.RightScroll, c.LeftScroll);
  // A level without a parallax layer, or a map of no width, leaves the layer alone.
  TSprite* parallax = f.ParallaxBack.Get();
  const TAsphyreImage* img = parallax ? parallax->Image() : nullptr;
  if (img && width != 0) parallax->SetX(static_cast<float>(2.0 * img->PatternWidth * f.CameraX / width));
  HeroAttachParticles("blue_crush.pss");
  HeroAttachParticles("enter.pss");
}

}  // namespace

int LevelGroupTrack(int32_t level) {
  if (level >= 1 && level <= 10) return 1;
  if (level >= 11 && level <= 20) return 2;
  if (level >= 21 && level <= 30) return 3;
  return 0;
}

TScreenHandlers LevelStartHandlers(TGameMenu& menu) {
  TScreenHandlers h;
  h.Enter = [&menu] { EnterLevelStart(menu); };
  h.Update = [&menu] { UpdateLevelStart(menu); };
  h.Leave = [] { LeaveLevelStart(); };
  return h;
}

TScreenHandlers LostLifeHandlers(TGameMenu& menu) {
  TScreenHandlers h;
  h.Enter = [] { Form1->ScreenTimer = 0; };
  h.Update = [&menu] { UpdateLostLife(menu); };
  h.Leave = [] { Respawn(); };
  return h;
}
