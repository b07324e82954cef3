// The end of the game: the closing picture, its caption fading away after a key or a click, a
// last wait, then the score sequence.
#include "menus/play_screens.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

void EnterEndGame(TGameMenu& menu) {
  TForm1& f = *Form1;
  f.ScreenTimer = 0;
  f.AsphyreMouse1.OpenInput();
  f.AsphyreMouse1.ClearOnUpdate = true;
  menu.StartFade(false, true, 0, 80, 100);
  f.GameFinished = true;
  f.PressEndAlpha = 255;
  f.EndPhase = 0;
  f.EndWait = 200;
  f.KeysDown.fill(false);  // keys held from the last level do not count
}

void UpdateEndGame(TGameMenu& menu) {
  TForm1& f = *Form1;
  const double dt = FrameTime;
  f.AdvanceScreenTimer();
  if (f.FadeTimer <= 0) f.FadingIn = false;
  if (!f.FadingIn) {
    bool any = f.AsphyreMouse1.ButtonReleased(1) || f.AsphyreMouse1.ButtonReleased(0);
    for (bool down : f.KeysDown) any = any || down;
    if (any) f.EndPhase = 1;
    if (f.EndPhase == 1) {
      if (f.PressEndAlpha > 0) {
        f.PressEndAlpha -= 150 * dt;
      } else {
        f.PressEndAlpha = 0;
        f.EndPhase = 2;
      }
    }
    if (f.EndPhase == 2) {
      if (f.EndWait > 0) {
        f.EndWait -= 75 * dt;
      } else {
        f.AsphyreMouse1.CloseInput();
        menu.OpenScreen(gsYourScore);
      }
    }
  }
  TGameMenu::RenderAndPresent();
}

}  // namespace

TScreenHandlers EndGameHandlers(TGameMenu& menu) {
  TScreenHandlers h;
  h.Enter = [&menu] { EnterEndGame(menu); };
  h.Update = [&menu] { UpdateEndGame(menu); };
  return h;
}
