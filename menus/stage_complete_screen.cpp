// The stage complete panel over the frozen level: the score counted up, the fruit line with the
// all-fruits bonus, the button to go on, and the fade to black into the next level (or, after
// the boss level, the end of the game).
#include <cstdlib>
#include <string>

#include "engine/particle_manager.h"
#include "levels/game_level.h"
#include "menus/hero_link.h"
#include "menus/play_screens.h"
#include "menus/screen_controls.h"
#include "gui/gui_control.h"
#include "platform/text1251.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// The count-up's pace and pauses, compared with the timers as decimals (not as singles).
constexpr double kTallyStepTime = 0.02;
constexpr double kPanelDelay = 0.1, kBossPanelDelay = 0.2, kPause = 0.2, kBossPause = 0.3;

void Spawn(const char* name, float x, float y) {
  if (ParticleManager) ParticleManager->Spawn(name, x, y);
}

// The number a label shows; its leading digits, 0 when it shows none.
int64_t ShownNumber(const std::string& name) {
  return std::strtoll(ControlText(name).c_str(), nullptr, 10);
}

// Called on every frame once the opening pause is over. The visibility test lets the rest run only
// on the first of those calls, so the panel is not raised and the mouse input not closed again
// each time.
void ShowPanel() {
  TGuiControl* panel = FindScreenControl("scr_stagecomplete");
  if (!panel || panel->Visible()) return;
  panel->SetVisible(true);
  panel->BringToFront();
  SetCursorVisible(true);
  Form1->AsphyreMouse1.CloseInput();
}

void SetFruitLabelLook(TColor32 colour, int wordLeft, int countLeft) {
  if (TGuiControl* c = FindScreenControl("sc_fruits")) {
    c->Font.Color1 = c->Font.Color2 = colour;
    c->SetLeft(countLeft);
  }
  if (TGuiControl* c = FindScreenControl("word_fruits")) c->SetLeft(wordLeft);
}

// The fruit line (once) and, with every fruit collected, the all-fruits bonus.
void ShowFruits() {
  TForm1& f = *Form1;
  SetControlText("word_fruits", W1251("Фрукты:"));
  // With 20 fruits in the level and 3 left this reads "17/20".
  const std::string count = std::to_string(f.FruitsTotal - f.FruitsLeft) + "/" + std::to_string(f.FruitsTotal);
  if (f.FruitsLeft > 0) {
    SetFruitLabelLook(0xF9004FA5, 91, 188);
    SetControlText("sc_fruits", count);
    return;
  }
  SetFruitLabelLook(0xFD0411C7, 66, 163);
  SetControlText("sc_fruits", count + W1251(" ОТЛИЧНО!"));
  const int32_t before = f.GetScore();
  f.ShownScore = static_cast<float>(before + f.AllFruitsBonus);
  f.SetScore(before + f.AllFruitsBonus);
  // An extra life is due when the bonus carries the score over a multiple of 10000: 9800 + 500 =
  // 10300 turns the quotient from 0 to 1. One life is given even if several multiples are passed.
  if (f.GetScore() / 10000 > before / 10000) {
    f.SetLives(f.GetLives() + 1);
    Spawn("b2.pss", 80, 70);
  }
  // The label takes the raised score at once. Left behind, it would make the next TallyStep find
  // shown < score and start counting again.
  if (f.AllFruitsBonus > 0) {
    SetControlText("sc_score", std::to_string(f.GetScore()));
    Spawn("addbonus_right.pss", 370, 420);
    Spawn("addbonus_left.pss", 370, 420);
  }
  f.AllFruitsBonus = 0;
}

// One step of the count-up; its timers advance by the frame time once per step.
void TallyStep(float dt) {
  TForm1& f = *Form1;
  if (ControlText("word_score").empty()) {
    SetControlText("word_score", W1251("Очки:"));
    SetControlText("sc_score", "0");
  }
  f.TallyStep = static_cast<float>(f.TallyStep - kTallyStepTime);
  const int64_t shown = ShownNumber("sc_score"), score = f.GetScore();
  if (shown < score) {
    SetControlText("sc_score", std::to_string(shown + TallyIncrement(score - shown)));
    return;
  }
  if (f.TallyTimer2 <= kPause) {
    f.TallyTimer2 += dt;
    return;
  }
  if (ControlText("word_fruits").empty()) ShowFruits();
  f.TallyTimer3 += dt;
  if (f.TallyTimer3 > kPause) SetControlVisible("b_stagecomplete_next", true);
}

void UpdateTally(float dt) {
  TForm1& f = *Form1;
  f.AdvanceScreenTimer();
  if (f.ScreenTimer <= kPanelDelay) return;
  ShowPanel();
  if (f.TallyTimer1 <= kPause) {
    f.TallyTimer1 += dt;
    return;
  }
  f.TallyStep += dt;
  while (f.TallyStep > kTallyStepTime) TallyStep(dt);
}

// The boss level shows no count-up, only its own pauses before the button.
void UpdateBossPanel(float dt) {
  TForm1& f = *Form1;
  f.AdvanceScreenTimer();
  if (f.ScreenTimer <= kBossPanelDelay) {
    f.TallyTimer1 += dt;
    return;
  }
  ShowPanel();
  if (f.TallyTimer2 <= kBossPause)
    f.TallyTimer2 += dt;
  else if (f.TallyTimer3 <= kPause)
    f.TallyTimer3 += dt;
  else
    SetControlVisible("b_stagecomplete_next", true);
}

void EnterStageComplete() {
  TForm1& f = *Form1;
  f.TallyStep = f.TallyTimer1 = f.TallyTimer2 = f.TallyTimer3 = 0;
  HeroSetInput(false);
  f.ScreenTimer = 0;
  SetCursorVisible(true);
  f.CurrentProfileSlot().Score = f.GetScore();  // before this level's all-fruits bonus
  // Empty labels are the start state of the count-up: TallyStep begins at "0" when "word_score" is
  // empty and calls ShowFruits when "word_fruits" is. Without this the next level would show the
  // old texts and skip both.
  for (const char* label : {"word_score", "word_fruits", "sc_score", "sc_fruits"}) SetControlText(label, "");
  SetControlText("scompl_1", CurrentLevel < 30 ? W1251("Уровень Пройден") : W1251("Поздравляем!"));
  f.PlaySound("stagecomplete");
}

void LeaveStageComplete() {
  SetControlVisible("b_stagecomplete_next", false);
  HideToBack("scr_stagecomplete");
}

void UpdateStageComplete(TGameMenu& menu) {
  TForm1& f = *Form1;
  if (CurrentLevel < 30)
    UpdateTally(FrameTime);
  else
    UpdateBossPanel(FrameTime);
  // Enter and Space have two uses: while the button is hidden they jump to the full score, and
  // once it is visible they act as a click on it.
  if (f.KeysReleased[13] || f.KeysReleased[32]) {
    if (ControlVisible("b_stagecomplete_next"))
      StageCompleteNextClick(menu);
    else
      SetControlText("sc_score", std::to_string(f.GetScore()));
  }
  TGameMenu::RenderAndPresent();
  // The fade begun by StageCompleteNextClick is over when its timer has run down. The flag is
  // cleared first, so the change of level happens once per fade.
  if (f.FadingOut && f.FadeTimer <= 0) {
    f.FadingOut = false;
    LeaveStageComplete();
    if (f.GameLevel) f.GameLevel->Clear();
    if (CurrentLevel < 30) {
      // -1 means no override. Any other value names the next level, and is reset so that it counts
      // for one change only.
      if (f.LevelOverride == -1) {
        CurrentLevel += 1;
      } else {
        CurrentLevel = f.LevelOverride;
        f.LevelOverride = -1;
      }
      menu.OpenScreen(gsLevelStart);
    } else {
      menu.OpenScreen(gsEndGame);
    }
  }
}

}  // namespace

// The largest power of ten not above the remaining amount, at most 10000000, so the count never
// overshoots. For 1234 the steps are 1000, then 2 x 100, 3 x 10 and 4 x 1: ten steps, or 0.2 s.
int32_t TallyIncrement(int64_t remaining) {
  int32_t step = 1;
  for (int64_t bound = 10; step < 10000000 && remaining >= bound; bound *= 10) step *= 10;
  return step;
}

void StageCompleteNextClick(TGameMenu& menu) {
  // A timer of 100 falling by 50 a second gives a fade of 2 seconds. A second click must not call
  // StartFade again, as that would set the timer back to 100.
  if (!Form1->FadingOut) menu.StartFade(true, false, 50, 0, 100);
}

std::vector<TMenuButton> PlayScreenButtons() {
  return {{"b_stagecomplete_next", [](TGameMenu& m, TGuiComponent*) { StageCompleteNextClick(m); }}};
}

TScreenHandlers StageCompleteHandlers(TGameMenu& menu) {
  TScreenHandlers h;
  h.Enter = [] { EnterStageComplete(); };
  // The handler keeps a reference to the menu, which must outlive it.
  h.Update = [&menu] { UpdateStageComplete(menu); };
  h.Leave = [] { LeaveStageComplete(); };
  return h;
}
