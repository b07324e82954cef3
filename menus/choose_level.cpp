// The choice of difficulty and of level before a game. A profile that has reached only level 1
// starts it at once; any other chooses among the levels it has reached, on three pages of ten.
// The choice fades to black; then the level group's music, and the story or the level start.
#include "menus/choose_level.h"

#include <string>

#include "gui/gui_control.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "menus/play_screens.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

int32_t ReachedLevel() { return Form1->CurrentProfileSlot().Level; }

void StartLevelGroupMusic() {
  const int track = LevelGroupTrack(CurrentLevel);
  // Track 0 starts nothing, and a track that is already playing is left to run on instead of being
  // started over.
  if (track && !Music[static_cast<size_t>(track)].Playing) Form1->PlayMusic(track);
}

void SetGlyphs(TGuiControl& button, int normal, int disabled, int clicked) {
  button.SetPropByName("NormalGlyph", normal);
  button.SetPropByName("DisabledGlyph", disabled);
  button.SetPropByName("ClickedGlyph", clicked);
}

std::string LevelButtonName(int level) {
  // Both numbers count from 1, with ten levels to a page: level 20 gives 19 / 10 + 1 = 2 and 19 %
  // 10 + 1 = 10, so "b_cl_2_10".
  return "b_cl_" + std::to_string((level - 1) / 10 + 1) + "_" + std::to_string((level - 1) % 10 + 1);
}

// --- difficulty (13) ---

void DifficultyBack(TGameMenu& m) {
  if (FadeRunning()) return;
  PlayClick(m);
  m.CloseScreen(gsChooseDifficulty);
  m.OpenScreen(gsMainMenu);
}

void ChooseDifficulty(TGameMenu& m, uint8_t difficulty) {
  // Clicks are ignored while a fade runs, so a choice already made can't be changed or made twice
  // before its screen opens.
  if (FadeRunning()) return;
  SetDifficultyRow(difficulty);
  // With only level 1 reached there is nothing to choose, so the fade starts here and
  // UpdateDifficulty opens the next screen once it ends. Otherwise the level screen opens without
  // a fade.
  if (ReachedLevel() == 1) {
    CurrentLevel = 1;
    m.StartFade(true, false, 80, 0, 100);  // the screen stays while it fades
  } else {
    m.CloseScreen(gsChooseDifficulty);
    m.OpenScreen(gsChooseLevel);
  }
}

void UpdateDifficulty(TGameMenu& m) {
  TForm1& f = *Form1;
  if (!FadeRunning() && KeyWasReleased(27)) DifficultyBack(m);
  TGameMenu::RenderAndPresent();
  // FadingOut alone is also true in the middle of the fade; the timer at 0 or below marks its end.
  // This branch finishes the start that ChooseDifficulty began, and clearing FadingOut keeps it
  // from running again on the next frame.
  if (f.FadingOut && f.FadeTimer <= 0) {
    StartLevelGroupMusic();
    PlayClick(m);
    HideToBack("scr_choosedif");
    OptionStory = f.CurrentProfileSlot().Story;
    m.OpenScreen(OptionStory ? gsStory : gsLevelStart);
    f.FadingOut = false;
  }
}

// --- level (34) ---

void ShowLevelPage(TGameMenu& m, int page) {
  // LevelPage counts from 0, while page and the control names count from 1.
  LevelPage = page - 1;
  for (int p = 1; p <= 3; ++p) {
    const std::string tab = "b_cl_page" + std::to_string(p), panel = "cl_page" + std::to_string(p);
    if (p == page) {
      m.SelectTab(tab);
      ShowInFront(panel);
    } else {
      m.DeselectTab(tab);
      if (TGuiControl* c = MenuControl(panel)) c->Hide();
    }
  }
}

void EnterChooseLevel(TGameMenu& m) {
  ShowInFront("scr_cl");
  const int32_t reached = ReachedLevel();
  // Opens on the page that holds the highest reached level: 14 gives LevelPageFor 1, so page 2.
  ShowLevelPage(m, LevelPageFor(reached) + 1);
  // Level 1 stays as the layout gives it: always open.
  for (int level = 2; level <= 30; ++level) {
    TGuiControl* b = MenuControl(LevelButtonName(level));
    if (!b) continue;
    // Each button is set both ways on every entry, because another profile may have reached fewer
    // levels than the one shown before.
    if (reached >= level) {
      SetGlyphs(*b, 0, 1, 0);
      b->SetEnabled(true);
    } else {
      SetGlyphs(*b, 2, 2, 2);
      b->SetEnabled(false);
    }
  }
}

void ChooseLevelBack(TGameMenu& m) {
  if (FadeRunning()) return;
  PlayClick(m);
  m.CloseScreen(gsChooseLevel);
  m.OpenScreen(gsChooseDifficulty);
}

void ChooseLevel(TGameMenu& m, int level) {
  if (FadeRunning()) return;
  // Set before the fade, since UpdateChooseLevel reads CurrentLevel at its end to pick the music
  // and the next screen.
  CurrentLevel = level;
  m.StartFade(true, false, 70, 0, 100);
}

void UpdateChooseLevel(TGameMenu& m) {
  TForm1& f = *Form1;
  if (!FadeRunning() && KeyWasReleased(27)) ChooseLevelBack(m);
  TGameMenu::RenderAndPresent();
  if (f.FadingOut && f.FadeTimer <= 0) {
    f.FadingOut = false;
    StartLevelGroupMusic();
    PlayClick(m);
    HideToBack("scr_cl");
    OptionStory = f.CurrentProfileSlot().Story;
    // From this screen the story is shown only before level 1; a later level goes straight to its
    // start even when the profile has the story on.
    m.OpenScreen(OptionStory && CurrentLevel == 1 ? gsStory : gsLevelStart);
  }
}

}  // namespace

void SetDifficultyRow(uint8_t difficulty) {
  struct TRow {
    double Factor, Weapon, Contact;
  };
  static constexpr TRow kRows[3] = {{0.8, 10, 25}, {1.0, 20, 35}, {1.2, 25, 50}};
  const uint8_t d = difficulty < 3 ? difficulty : 1;
  Difficulty = d;
  Form1->DifficultyFactor = kRows[d].Factor;
  Form1->WeaponDamage = kRows[d].Weapon;
  Form1->ContactDamage = kRows[d].Contact;
}

// The bounds belong to the lower page: 10 gives 0, 11 and 20 give 1, 21 gives 2.
int32_t LevelPageFor(int32_t reachedLevel) { return reachedLevel > 20 ? 2 : reachedLevel > 10 ? 1 : 0; }

std::vector<TMenuButton> ChooseLevelButtons() {
  std::vector<TMenuButton> b = {
      {"b_choosedif_back", [](TGameMenu& m, TGuiComponent*) { DifficultyBack(m); }},
      {"b_choosedif_easy", [](TGameMenu& m, TGuiComponent*) { ChooseDifficulty(m, 0); }},
      {"b_choosedif_medium", [](TGameMenu& m, TGuiComponent*) { ChooseDifficulty(m, 1); }},
      {"b_choosedif_hard", [](TGameMenu& m, TGuiComponent*) { ChooseDifficulty(m, 2); }},
      {"b_cl_back", [](TGameMenu& m, TGuiComponent*) { ChooseLevelBack(m); }},
  };
  for (int page = 1; page <= 3; ++page)
    b.push_back({"b_cl_page" + std::to_string(page), [page](TGameMenu& m, TGuiComponent*) { ShowLevelPage(m, page); }});
  // The level is captured by value, so each handler keeps its own number after the loop has moved
  // on.
  for (int level = 1; level <= 30; ++level)
    b.push_back({LevelButtonName(level), [level](TGameMenu& m, TGuiComponent*) { ChooseLevel(m, level); }});
  return b;
}

void InstallChooseLevelHandlers(TGameMenu& menu) {
  // The handlers keep this pointer, so the menu must stay at the same address for as long as they
  // can be called.
  TGameMenu* m = &menu;
  menu.Handlers[gsChooseDifficulty] = {[] { ShowInFront("scr_choosedif"); }, [m] { UpdateDifficulty(*m); },
                                       [] { HideToBack("scr_choosedif"); }};
  menu.Handlers[gsChooseLevel] = {[m] { EnterChooseLevel(*m); }, [m] { UpdateChooseLevel(*m); },
                                  [] { HideToBack("scr_cl"); }};
}
