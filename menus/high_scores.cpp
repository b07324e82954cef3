/*
 * Runs the high-score screen and the question that clears its tables. Keys come in through the
 * Update handlers and clicks through the button list, and both end in the same helpers, which
 * close one screen and open the other. HighScoreTab holds the tab shown, from 0 to 2; it outlives
 * a visit, so the screen reopens on the same tab, and the online link reads it too. Controls are
 * found by name, and the colour helpers skip one that is missing.
 */
#include "menus/high_scores.h"

#include <string>

#include "gui/gui_control.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "menus/web_host.h"
#include "platform/log.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// The position in this list is the tab number, which also picks the row of kTabColours and the
// value of HighScoreTab.
const char* const kTabButtons[3] = {"b_highscore_easy", "b_highscore_medium", "b_highscore_hard"};
// Per tab: the colour of the panels "hs_t_*" and of "hs_z_*".
constexpr TColor32 kTabColours[3][2] = {{0x9454A5CD, 0xF5075485}, {0x9C3A8ABB, 0xF1023F65}, {0xA2387FAA, 0xF7103452}};
constexpr TColor32 kTabTextTop = 0xFF006FDD, kTabTextBottom = 0xFF002952;

// All three glyph properties get the same index, so the tab keeps one picture whether it is
// clicked, normal or disabled.
void SetGlyphs(const std::string& button, int32_t glyph) {
  for (const char* p : {"ClickedGlyph", "NormalGlyph", "DisabledGlyph"}) SetControlProperty(button, p, glyph);
}

void SetFontColours(const std::string& button, TColor32 top, TColor32 bottom) {
  TGuiControl* c = MenuControl(button);
  if (!c) return;
  if (TGuiFont* font = c->GetFontByName("Font")) {
    font->Color1 = top;
    font->Color2 = bottom;
  }
}

void SetPanelColour(const std::string& panel, TColor32 colour) {
  TGuiControl* c = MenuControl(panel);
  if (!c) return;
  if (TGuiFill* fill = c->GetFillByName("Bkgrnd")) fill->SetAllColors(colour);
}

void Back(TGameMenu& m) {
  PlayClick(m);
  m.CloseScreen(gsHighScore);
  m.OpenScreen(gsMainMenu);
}

void ClearAnswer(TGameMenu& m, bool yes) {
  PlayClick(m);
  // The reset comes before the table screen opens, because that screen's Enter handler copies the
  // rows into the labels and would otherwise show the old ones.
  if (yes) m.ResetHighScores();
  m.CloseScreen(gsClearScores);
  m.OpenScreen(gsHighScore);
}

// A button of screen 7: nothing while a fade runs.
TMenuButton Unfaded(const char* name, void (*action)(TGameMenu&)) {
  return {name, [action](TGameMenu& m, TGuiComponent*) {
            if (!FadeRunning()) action(m);
          }};
}

}  // namespace

void TGameMenu::SelectTab(const std::string& name) {
  SetGlyphs(name, 1);
  SetFontColours(name, kTabTextTop, kTabTextBottom);
}

// The bottom colour is used for both ends, so an unselected tab has flat text where the selected
// one has a gradient.
void TGameMenu::DeselectTab(const std::string& name) {
  SetGlyphs(name, 0);
  SetFontColours(name, kTabTextBottom, kTabTextBottom);
}

void TGameMenu::OpenUrl(const std::string& text) { ShellOpen(text); }

void ShowHighScoreTab(TGameMenu& menu, int t) {
  // A tab out of range, or no form, leaves HighScoreTab and the controls as they were.
  if (t < 0 || t > 2 || !Form1) return;
  HighScoreTab = static_cast<uint8_t>(t);
  for (int i = 0; i < 3; ++i) {
    if (i == t)
      menu.SelectTab(kTabButtons[i]);
    else
      menu.DeselectTab(kTabButtons[i]);
  }
  // Tables count from 1 while tabs count from 0, so tab 2 reads Name[3] and Score[3]. The rows
  // also run from 1 to 10, matching the label names "name1" to "name10".
  const int d = t + 1;
  for (int row = 1; row <= 10; ++row) {
    SetLabelText("name" + std::to_string(row), Form1->HighScores[row].Name[d]);
    SetLabelText("score" + std::to_string(row), Form1->HighScores[row].Score[d]);
  }
  for (int k = 1; k <= 3; ++k) {
    SetPanelColour("hs_t_" + std::to_string(k), kTabColours[t][0]);
    SetPanelColour("hs_z_" + std::to_string(k), kTabColours[t][1]);
  }
}

void InstallHighScoreHandlers(TGameMenu& menu) {
  TGameMenu* m = &menu;
  // The handlers are stored in the menu itself, so the pointer they capture lives as long as they
  // do.
  menu.Handlers[gsHighScore] = {[m] {
                                  if (TGuiControl* back = MenuControl("scr_back")) {
                                    back->Show();
                                    back->SendToBack();
                                  }
                                  ShowInFront("scr_highscore");
                                  // A tab kept from an earlier visit that is out of range shows easy.
                                  ShowHighScoreTab(*m, HighScoreTab <= 2 ? HighScoreTab : 0);
                                },
                                [m] {
                                  if (!FadeRunning() && KeyWasReleased(27)) Back(*m);
                                  // This handler ends the fade-in itself, dropping the flag once
                                  // the timer has run down to 0 or below.
                                  if (Form1 && Form1->FadingIn && Form1->FadeTimer <= 0) Form1->FadingIn = false;
                                  TGameMenu::RenderAndPresent();
                                },
                                [] { HideToBack("scr_highscore"); }};
  menu.Handlers[gsClearScores] = {[] { ShowInFront("scr_clear"); },
                                  [m] {
                                    // Key 27 is tested first, so releasing it in the same tick as
                                    // 13 or 32 answers no and keeps the tables.
                                    if (KeyWasReleased(27))
                                      ClearAnswer(*m, false);
                                    else if (KeyWasReleased(13) || KeyWasReleased(32))
                                      ClearAnswer(*m, true);
                                    TGameMenu::RenderAndPresent();
                                  },
                                  [] { HideToBack("scr_clear"); }};
}

std::vector<TMenuButton> HighScoreButtons() {
  std::vector<TMenuButton> buttons;
  for (int t = 0; t < 3; ++t)
    buttons.push_back({kTabButtons[t], [t](TGameMenu& m, TGuiComponent*) {
                         // The fade test is repeated here because Unfaded takes a plain function
                         // pointer, and a lambda that captures t cannot become one.
                         if (FadeRunning()) return;
                         PlayClick(m);
                         ShowHighScoreTab(m, t);
                       }});
  buttons.push_back(Unfaded("b_highscore_back", Back));
  buttons.push_back(Unfaded("b_highscore_clear", [](TGameMenu& m) {
    PlayClick(m);
    m.CloseScreen(gsHighScore);
    m.OpenScreen(gsClearScores);
  }));
  buttons.push_back(Unfaded("b_highscore_view", [](TGameMenu& m) {
    PlayClick(m);
    const std::string host = PublisherWebHost();
    if (host.empty()) {
      LogLine("online table: no web host set (VORPEL_WEB_HOST); nothing opened");
      return;
    }
    // The type sent is the tab number counted from 0, so the hard table asks for type=2.
    m.OpenUrl(host + "/cgi/version.pl?prg=Quillo&show&type=" + std::to_string(HighScoreTab));
  }));
  // The two answers have no fade test, just as the keys of that screen have none.
  buttons.push_back({"b_clear_yes", [](TGameMenu& m, TGuiComponent*) { ClearAnswer(m, true); }});
  buttons.push_back({"b_clear_no", [](TGameMenu& m, TGuiComponent*) { ClearAnswer(m, false); }});
  return buttons;
}
