// The pause: the frozen level under a veil until a pause key is released again.
#include "menus/play_screens.h"
#include "menus/screen_controls.h"
#include "shell/form1.h"

namespace {

void UpdatePause(TGameMenu& menu) {
  TForm1& f = *Form1;
  if (f.KeysReleased[112] || f.KeysReleased[80] || f.KeysReleased[19]) {
    f.PlaySound("check");
    menu.CloseScreen(gsPause);
    SetCursorVisible(false);
    menu.ResumeScreen(gsPlaying);  // the level goes on as it was
  }
  TGameMenu::RenderAndPresent();
}

}  // namespace

TScreenHandlers PauseHandlers(TGameMenu& menu) {
  TScreenHandlers h;
  h.Enter = [] {
    SetCursorVisible(true);
    Form1->AsphyreMouse1.CloseInput();
  };
  h.Update = [&menu] { UpdatePause(menu); };
  h.Leave = [] { SetCursorVisible(false); };
  return h;
}
