/*
 * Runs the four screens on which a player is named, picked, created or deleted. Each screen's
 * enter handler brings its panel forward and fills it, its update handler reads the keys and
 * refreshes labels and buttons before drawing, and its leave handler sends the panel back. Buttons
 * and keys end in the same click functions, so both follow the same checks. CurrentProfile links
 * the screens: leaving the player list sets it from the selected row, and deletion then acts on
 * it.
 */
#include "menus/player_screens.h"

#include <string>

#include "gui/gui_control.h"
#include "gui/gui_list_box.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "menus/profiles.h"
#include "platform/text1251.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

constexpr int kEnter = 13, kEsc = 27, kSpace = 32;

void Go(TGameMenu& m, TScreenState from, TScreenState to) {
  m.CloseScreen(from);
  m.OpenScreen(to);
}

void SetEnabled(const char* name, bool on) {
  if (TGuiControl* c = MenuControl(name)) c->SetEnabled(on);
}

TGuiListBox* PlayerList() { return dynamic_cast<TGuiListBox*>(MenuControl("players")); }

// With ProfileCount 3 the indices 0 to 2 pass, while -1 and 3 fail; with no profiles every index
// fails.
bool ValidProfile(int32_t i) { return i >= 0 && i < ProfileCount; }

// An edit emptied and focused as its screen opens.
void ClearAndFocus(const char* edit) {
  if (TGuiControl* c = MenuControl(edit)) {
    c->SetPropByName("Text", std::string());
    c->SetFocus();
  }
}

// Trimmed the same way as in CreateProfile, so a name of blanks alone counts as empty in both
// places.
std::string TypedName(const char* edit) { return TrimBlanks(LabelText(edit)); }

// Both create buttons: the click does nothing at all when no profile can be made.
bool CreateFrom(const char* edit) { return Form1 && CreateProfile(*Form1, LabelText(edit)); }

// --- change player (18) ---

void ChangeBack(TGameMenu& m) {
  PlayClick(m);
  Go(m, gsChangePlayer, gsMainMenu);
}

void EnterChangePlayer() {
  ShowInFront("scr_change");
  if (TGuiListBox* list = PlayerList()) {
    list->Items.clear();
    // Rows are added in slot order, so a row's index is also its profile's index; the hover labels
    // and LeaveChangePlayer rely on that.
    for (int32_t i = 0; i < ProfileCount && Form1; ++i) list->Items.push_back(Form1->Profiles[static_cast<size_t>(i)].Name);
    list->ItemIndex = CurrentProfile;
  }
  // Without a profile there is no player to go to the main menu with, so only creating one is
  // left.
  SetEnabled("b_change_back", ProfileCount > 0);
  SetEnabled("b_change_delete", ProfileCount > 0);
  SetEnabled("b_change_create", ProfileCount < static_cast<int32_t>(Form1 ? Form1->Profiles.size() : 10));
}

void UpdateChangePlayer(TGameMenu& m) {
  // ChangeBack doesn't look at ProfileCount itself, so the key repeats the condition that disables
  // the back button.
  if (KeyWasReleased(kEsc) && ProfileCount > 0) ChangeBack(m);
  const TGuiListBox* list = PlayerList();
  // The labels follow the hovered row and not the selected one; -1 stands for no row and blanks
  // them.
  const int32_t row = list ? list->HoverIndex : -1;
  if (ValidProfile(row) && Form1) {
    const TProfile& p = Form1->Profiles[static_cast<size_t>(row)];
    SetLabelText("player_level", W1251("Уровень: ") + std::to_string(p.Level));
    SetLabelText("player_score", W1251("Очки: ") + std::to_string(p.Score));
  } else {
    SetLabelText("player_level", "");
    SetLabelText("player_score", "");
  }
  TGameMenu::RenderAndPresent();
}

// The list's row becomes the player whichever screen follows; a row that is no profile (none
// selected, or the deleted last one) keeps the current one when it is valid, else the first.
void LeaveChangePlayer() {
  HideToBack("scr_change");
  if (!Form1) return;
  const TGuiListBox* list = PlayerList();
  const int32_t row = list ? list->ItemIndex : -1;
  if (ValidProfile(row))
    CurrentProfile = row;
  else if (!ValidProfile(CurrentProfile))
    CurrentProfile = 0;
  // Name and story setting are global copies of the chosen profile's, so they are refreshed once
  // CurrentProfile is settled.
  const TProfile& p = Form1->CurrentProfileSlot();
  PlayerName = p.Name;
  OptionStory = p.Story;
}

// --- create player (17) ---

void CreatePlayerClick(TGameMenu& m) {
  // The transition test has to come first: CreateFrom already makes the profile, so a second click
  // during the screen change would otherwise add another one.
  if (m.Transitioning || !CreateFrom("edit_name")) return;
  PlayClick(m);
  Go(m, gsCreatePlayer, gsChangePlayer);
}

void UpdateCreatePlayer(TGameMenu& m) {
  if (KeyWasReleased(kEsc)) Go(m, gsCreatePlayer, gsChangePlayer);  // no click of its own
  // Read again on each tick, so the button and the Enter key follow the text as it is typed.
  const bool named = !TypedName("edit_name").empty();
  SetEnabled("b_create_create", named);
  if (named && KeyWasReleased(kEnter)) CreatePlayerClick(m);
  TGameMenu::RenderAndPresent();
}

// --- delete player (19) ---

void DeleteYes(TGameMenu& m) {
  // After a deletion CurrentProfile may already select a neighbour. With players A, B and C and B
  // deleted, index 1 is C, so a second click during the screen change would delete C too.
  if (m.Transitioning) return;
  PlayClick(m);
  if (Form1) DeleteCurrentProfile(*Form1);
  Go(m, gsDeletePlayer, gsChangePlayer);
}

void DeleteNo(TGameMenu& m) {
  PlayClick(m);
  Go(m, gsDeletePlayer, gsChangePlayer);
}

void EnterDeletePlayer() {
  // The name shown is the one DeleteYes would remove, since both go by CurrentProfile.
  SetLabelText("delete_name", ValidProfile(CurrentProfile) && Form1 ? Form1->CurrentProfileSlot().Name : "");
  ShowInFront("scr_delete");
}

void UpdateDeletePlayer(TGameMenu& m) {
  // Esc is tested first, so when it is released in the same tick as Enter or Space nothing is
  // deleted.
  if (KeyWasReleased(kEsc))
    DeleteNo(m);
  else if (KeyWasReleased(kEnter) || KeyWasReleased(kSpace))
    DeleteYes(m);
  TGameMenu::RenderAndPresent();
}

// --- enter name (1), the first run's only way on ---

void EnterNameClick(TGameMenu& m) {
  if (m.Transitioning || !CreateFrom("edit_name1")) return;
  PlayClick(m);
  Go(m, gsEnterName, gsMainMenu);
}

void EnterEnterName() {
  // The backdrop goes to the back before the panel is raised, which keeps the name entry above it.
  if (TGuiControl* back = MenuControl("scr_back")) {
    back->Show();
    back->SendToBack();
  }
  ShowInFront("scr_entername");
  ClearAndFocus("edit_name1");
}

void UpdateEnterName(TGameMenu& m) {
  // Until the fade is over neither the button state nor the Enter key is handled, but frames are
  // still drawn below.
  if (!FadeRunning()) {
    const bool named = !TypedName("edit_name1").empty();
    SetEnabled("b_entername_create", named);
    if (named && KeyWasReleased(kEnter)) EnterNameClick(m);
  }
  // The fade-in flag isn't cleared by the timer running out, so this screen drops it once
  // FadeTimer reaches 0.
  if (Form1 && Form1->FadingIn && Form1->FadeTimer <= 0) Form1->FadingIn = false;
  TGameMenu::RenderAndPresent();
}

}  // namespace

void InstallPlayerScreenHandlers(TGameMenu& menu) {
  TGameMenu* m = &menu;
  // Each entry lists enter, update and leave in that order; the lambdas keep a pointer to the same
  // menu that stores them.
  menu.Handlers[gsEnterName] = {EnterEnterName, [m] { UpdateEnterName(*m); }, [] { HideToBack("scr_entername"); }};
  menu.Handlers[gsChangePlayer] = {EnterChangePlayer, [m] { UpdateChangePlayer(*m); }, LeaveChangePlayer};
  menu.Handlers[gsCreatePlayer] = {[] {
                                     ShowInFront("scr_create");
                                     ClearAndFocus("edit_name");
                                   },
                                   [m] { UpdateCreatePlayer(*m); }, [] { HideToBack("scr_create"); }};
  menu.Handlers[gsDeletePlayer] = {EnterDeletePlayer, [m] { UpdateDeletePlayer(*m); }, [] { HideToBack("scr_delete"); }};
}

std::vector<TMenuButton> PlayerScreenButtons() {
  return {
      {"b_change_back", [](TGameMenu& m, TGuiComponent*) { ChangeBack(m); }},
      {"b_change_delete",
       [](TGameMenu& m, TGuiComponent*) {
         // Nothing is deleted yet: this only opens the question, and DeleteYes does the work.
         PlayClick(m);
         Go(m, gsChangePlayer, gsDeletePlayer);
       }},
      {"b_change_create",
       [](TGameMenu& m, TGuiComponent*) {
         PlayClick(m);
         Go(m, gsChangePlayer, gsCreatePlayer);
       }},
      {"b_create_create", [](TGameMenu& m, TGuiComponent*) { CreatePlayerClick(m); }},
      {"b_delete_yes", [](TGameMenu& m, TGuiComponent*) { DeleteYes(m); }},
      {"b_delete_no", [](TGameMenu& m, TGuiComponent*) { DeleteNo(m); }},
      {"b_entername_create", [](TGameMenu& m, TGuiComponent*) { EnterNameClick(m); }},
  };
}

// The list is built on the first call and kept, so the returned reference stays valid. Its names
// have to match the strings looked up in the functions above.
const std::vector<TPlayerScreenControl>& PlayerScreenControls() {
  static const std::vector<TPlayerScreenControl> controls = {
      {"players", "TGuiListBox"},    {"edit_name", "TGuiEdit"},     {"edit_name1", "TGuiEdit"},
      {"player_level", "TGuiLabel"}, {"player_score", "TGuiLabel"}, {"delete_name", "TGuiLabel"},
  };
  return controls;
}
