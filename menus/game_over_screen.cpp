// Game over: the panel over the frozen level after a second, then the score sequence by a key
// or by itself after five seconds.
#include "menus/hero_link.h"
#include "menus/play_screens.h"
#include "menus/screen_controls.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

void EnterGameOver() {
  TForm1& f = *Form1;
  f.ScreenTimer = 0;
  HeroSetInput(false);
  SetCursorVisible(true);
  if (!Music[0].Playing) f.PlayMusic(0);
  f.PlaySound("gameover");
  f.Timer1.Enabled = false;
  GameState = gsGameOver;
}

void UpdateGameOver(TGameMenu& menu) {
  TForm1& f = *Form1;
  f.AdvanceScreenTimer();
  if (f.ScreenTimer > 1) ShowInFront("scr_gameover");
  const bool key = f.KeysReleased[13] || f.KeysReleased[32] || f.KeysReleased[27];
  if ((f.ScreenTimer > 1 && key) || (f.ScreenTimer > 5 && !menu.Transitioning)) {
    menu.CloseScreen(gsGameOver);
    menu.OpenScreen(gsYourScore);
  }
  TGameMenu::RenderAndPresent();
}

}  // namespace

TScreenHandlers GameOverHandlers(TGameMenu& menu) {
  TScreenHandlers h;
  h.Enter = [] { EnterGameOver(); };
  h.Update = [&menu] { UpdateGameOver(menu); };
  h.Leave = [] { HideToBack("scr_gameover"); };
  return h;
}
