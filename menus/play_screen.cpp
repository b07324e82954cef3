// The running level: its build and fade from black, the hero's arrival, the menu and debug keys
// of play, and the flags of the play frame turned into screen changes.
#include <algorithm>

#include "engine/particle_manager.h"
#include "levels/game_level.h"
#include "levels/game_procedures.h"
#include "menus/hero_link.h"
#include "menus/play_screens.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

bool Released(int key) { return Form1->KeysReleased[static_cast<size_t>(key)]; }

void EnterPlaying(TGameMenu& menu) {
  TForm1& f = *Form1;
  f.AsphyreMouse1.OpenInput();
  if (f.GameLevel) f.GameLevel->Build();
  HeroSetInput(false);
  HeroSetVisible(false);
  f.ArrivalTimer = 1.0;
  f.ArrivalRunning = false;
  f.Timer1.Enabled = true;
  f.ScreenTimer = 0;
  menu.StartFade(false, true, 0, 50, 100);
  TProfile& p = f.CurrentProfileSlot();
  p.Level = std::max(p.Level, CurrentLevel);
}

// The menu and debug keys and the play frame's flags; false when the tick ends at once.
bool PlayKeysAndFlags(TGameMenu& menu) {
  TForm1& f = *Form1;
  if (!f.ArrivalRunning && f.HowToPlayPending) {
    f.AdvanceScreenTimer();
    if (f.ScreenTimer > 0) {
      f.HowToPlayPending = false;
      menu.OpenScreen(gsHowToPlay);
      return false;
    }
  }
  UpdateHintFade();
  HeroLeaveAirTube();
  if (Released(27)) {
    f.PlaySound("check");
    menu.OpenScreen(gsExitToMenu);
  }
  if (ConsoleEnabled) {
    if (Released(35)) HeroHit(100);
    if (Released(13)) {
      menu.OpenScreen(gsGameOver);
      f.SetScore(Difficulty == 0 ? 560 : Difficulty == 1 ? 260 : 760);
    }
    if (Released(90)) menu.OpenScreen(gsStageComplete);
    if (Released(192)) {
      f.PlaySound("check");
      menu.OpenScreen(gsConsole);
    }
  }
  if (Released(112) || Released(80) || Released(19)) {
    f.PlaySound("check");
    menu.OpenScreen(gsPause);
  }
  if (f.GameOver || f.LevelComplete) HeroStopWalking();
  if (f.GameOver) {
    menu.SetTransitionActive(false);  // the change happens at once
    menu.OpenScreen(gsGameOver);
  }
  if (f.LifeLost) menu.OpenScreen(gsLostLife);
  if (f.LevelComplete) {
    if (CurrentLevel < 30) {
      menu.OpenScreen(gsStageComplete);
    } else if (f.BossDefeatDelay > 0) {
      f.BossDefeatDelay -= 1;  // ticks, whatever the frame time
    } else {
      menu.OpenScreen(gsStageComplete);
    }
  }
  return true;
}

void UpdatePlaying(TGameMenu& menu) {
  TForm1& f = *Form1;
  if (f.FadingIn) {
    if (f.FadeTimer <= 0) {
      f.FadingIn = false;
      f.ArrivalRunning = true;
      f.PlaySound("startlevel");
      float x = 0, y = 0;
      if (ParticleManager && HeroCentre(x, y)) ParticleManager->SpawnTagged("enter.pss", x, y, "dontpint");
    }
  } else if (!PlayKeysAndFlags(menu)) {
    return;  // the how-to-play overlay opened: no frame this tick
  }
  if (f.ArrivalRunning) {
    if (f.ArrivalTimer > 0.2 && f.ArrivalTimer - FrameTime <= 0.2) HeroSetVisible(true);
    if (f.ArrivalTimer <= 0) {
      HeroSetInput(true);
      f.ArrivalRunning = false;
    } else {
      f.ArrivalTimer -= FrameTime;
    }
  }
  TGameMenu::RenderAndPresent();
}

}  // namespace

TScreenHandlers PlayingHandlers(TGameMenu& menu) {
  TScreenHandlers h;
  h.Enter = [&menu] { EnterPlaying(menu); };
  h.Update = [&menu] { UpdatePlaying(menu); };
  // The only way this runs is a screen change in the one tick while the running level opens
  // (right after a resume): clearing the level then would leave a game with no level and no
  // hero, so it stays standing as it does for every other way out of play. The stage complete
  // screen clears it itself before the next level.
  h.Leave = [] {};
  return h;
}
