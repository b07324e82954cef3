// The score sequence after a game: the final score counted up, the player's country, and the
// question whether to send the score online; then the score goes into the local table and the
// high scores or the main menu open with a fade from black.
#include "menus/score_sequence.h"

#include <cstdlib>
#include <string>

#include "gui/gui_control.h"
#include "levels/game_level.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "menus/play_screens.h"
#include "menus/scene_links.h"
#include "menus/screen_controls.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// Seconds of frame time per count-up step; a decimal, not the single nearest to it.
constexpr double kCountUpStepTime = 0.02;

// Whether this visit of the send screen has had its answer: a second Enter during the fade is
// no second "yes".
bool Answered = false;

void CountUpStep() {
  const int64_t shown = std::strtoll(ControlText("yourscore").c_str(), nullptr, 10), score = Form1->GetScore();
  if (shown >= score) {
    SetControlVisible("b_yourscore_next", true);
    return;
  }
  SetControlText("yourscore", std::to_string(shown + TallyIncrement(score - shown)));
}

void YourScoreNext(TGameMenu& m) {
  PlayClick(m);
  m.CloseScreen(gsYourScore);
  m.OpenScreen(gsYourCountry);
}

void EnterYourScore() {
  TForm1& f = *Form1;
  ShowMenuCursor(true);
  f.AsphyreMouse1.CloseInput();
  f.ScreenTimer = 0;
  f.TallyStep = 0;
  SetControlText("yourscore", "0");
  SetControlVisible("b_yourscore_next", false);
  ShowInFront("scr_yourscoreis");
}

void UpdateYourScore(TGameMenu& m) {
  TForm1& f = *Form1;
  f.AdvanceScreenTimer();
  f.TallyStep += FrameTime;
  while (f.TallyStep > kCountUpStepTime) {
    f.TallyStep = static_cast<float>(f.TallyStep - kCountUpStepTime);
    CountUpStep();
  }
  if (KeyWasReleased(13) || KeyWasReleased(32)) {
    if (ControlVisible("b_yourscore_next"))
      YourScoreNext(m);
    else
      SetControlText("yourscore", std::to_string(f.GetScore()));
  }
  TGameMenu::RenderAndPresent();
}

bool HasNonBlank(const std::string& text) { return text.find_first_not_of(' ') != std::string::npos; }

void YourCountryNext(TGameMenu& m) {
  PlayClick(m);
  m.CloseScreen(gsYourCountry);
  m.OpenScreen(gsSendScore);
}

void EnterYourCountry() {
  ShowInFront("scr_ycountry");
  SetControlText("e_ycountry", Country);
  if (TGuiControl* next = MenuControl("b_ycountry_next")) {
    next->SetEnabled(false);
    next->SetVisible(true);
  }
  if (TGuiControl* edit = MenuControl("e_ycountry")) edit->SetFocus();
}

void UpdateYourCountry(TGameMenu& m) {
  const bool filled = HasNonBlank(ControlText("e_ycountry"));
  if (TGuiControl* next = MenuControl("b_ycountry_next")) next->SetEnabled(filled);
  if (filled && KeyWasReleased(13)) YourCountryNext(m);
  TGameMenu::RenderAndPresent();
}

void LeaveYourCountry() {
  if (MenuControl("e_ycountry")) Country = ControlText("e_ycountry");  // as typed
  HideToBack("scr_ycountry");
}

// Yes and no both fade to black; yes then sends the score, which blocks meanwhile.
void SendScoreAnswer(TGameMenu& m, bool yes) {
  if (Form1->FadingOut || Answered) return;
  Answered = true;
  m.StartFade(true, false, 70, 0, 100);
  if (yes) m.SubmitScoreOnline();
}

void FinishSequence(TGameMenu& m) {
  TForm1& f = *Form1;
  // While a transition runs the fade stays done and the finish is tried again next tick.
  if (m.Transitioning) return;
  f.FadingOut = false;
  if (!SceneServices().MusicPlaying(0)) SceneServices().PlayMusic(0);
  PlayClick(m);
  HideToBack("scr_sendscore");
  if (!f.GameFinished && f.GameLevel) f.GameLevel->Clear();
  if (m.InsertHighScore()) {
    HighScoreTab = Difficulty;
    m.OpenScreen(gsHighScore);
  } else {
    m.OpenScreen(gsMainMenu);
  }
  m.StartFade(false, true, 0, 80, 100);
}

void UpdateSendScore(TGameMenu& m) {
  TForm1& f = *Form1;
  TGameMenu::RenderAndPresent();
  if (!f.FadingOut) {
    if (KeyWasReleased(27))
      SendScoreAnswer(m, false);
    else if (KeyWasReleased(13) || KeyWasReleased(32))
      SendScoreAnswer(m, true);
  } else if (f.FadeTimer <= 0) {
    FinishSequence(m);
  }
}

}  // namespace

std::vector<TMenuButton> ScoreSequenceButtons() {
  return {
      {"b_yourscore_next", [](TGameMenu& m, TGuiComponent*) { YourScoreNext(m); }},
      {"b_ycountry_next", [](TGameMenu& m, TGuiComponent*) { YourCountryNext(m); }},
      {"b_sendscore_yes", [](TGameMenu& m, TGuiComponent*) { SendScoreAnswer(m, true); }},
      {"b_sendscore_no", [](TGameMenu& m, TGuiComponent*) { SendScoreAnswer(m, false); }},
  };
}

void InstallScoreSequenceHandlers(TGameMenu& menu) {
  TGameMenu* m = &menu;
  menu.Handlers[gsYourScore] = {[] { EnterYourScore(); }, [m] { UpdateYourScore(*m); },
                                [] { HideToBack("scr_yourscoreis"); }};
  menu.Handlers[gsYourCountry] = {[] { EnterYourCountry(); }, [m] { UpdateYourCountry(*m); },
                                  [] { LeaveYourCountry(); }};
  menu.Handlers[gsSendScore] = {[] {
                                  Answered = false;
                                  ShowInFront("scr_sendscore");
                                },
                                [m] { UpdateSendScore(*m); }, [] { HideToBack("scr_sendscore"); }};
}
