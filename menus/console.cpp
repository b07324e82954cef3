// The developer console: a typed line runs one command, its echo and reply go into a
// five-line history, and some commands leave for another screen.
#include "menus/console.h"

#include <cstdint>
#include <string>

#include "gui/gui_control.h"
#include "menus/game_menu.h"
#include "menus/hero_link.h"
#include "menus/menu_controls.h"
#include "menus/screen_controls.h"
#include "menus/share_screen.h"
#include "objects/actor.h"
#include "platform/form.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// Runs the console screen: when key 13 is released, UpdateConsole passes the edit's text to
// ExecuteConsoleCommand, which replies with text and leaves its outcome in Form1. That outcome is
// ConsoleAction, with MapOverride or LevelOverride for a chosen start. The typed line and reply go
// into the history first, and only then does RunConsoleAction turn ConsoleAction into a screen
// change. A value of -1 keeps the console open.
constexpr const char* kEdit = "con_edit";

// A decimal int32 with an optional sign and nothing else.
bool ParseDecimal(const std::string& s, int32_t& out) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  // Refuses an empty text and a lone sign, neither of which has a digit.
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // The bound is one above INT32_MAX so that "-2147483648" still parses. Testing after each
    // digit also keeps a long input from overflowing v.
    if (v > int64_t{INT32_MAX} + 1) return false;
  }
  if (negative) v = -v;
  // An unsigned 2147483648 passed the loop and is refused here. On failure out keeps its old
  // value.
  if (v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Only a plain file name inside data\: a path would reach any file outside it.
bool MapFileExists(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of("/\\") != std::string::npos) return false;
  return FileExists(".\\data\\" + name);
}

// Labels count from 1, so ConsoleLines[0] shows in con_label1.
void ShowHistory() {
  const TForm1& f = *Form1;
  for (size_t i = 0; i < f.ConsoleLines.size(); ++i)
    SetLabelText("con_label" + std::to_string(i + 1), f.ConsoleLines[i]);
}

void ClearEdit(bool focus) {
  SetControlText(kEdit, "");
  if (focus)
    if (TGuiControl* edit = MenuControl(kEdit)) edit->SetFocus();
}

void EnterConsole() {
  Form1->ScreenTimer = 0;
  ShowInFront("scr_console");
  ShowHistory();
  ClearEdit(true);
}

void UpdateConsole(TGameMenu& menu) {
  TForm1& f = *Form1;
  if (KeyWasReleased(27) || KeyWasReleased(192)) {
    // No focus is given here because the console is about to close.
    ClearEdit(false);
    menu.CloseScreen(gsConsole);
    menu.ResumeScreen(gsPlaying);  // the level goes on as it stood
  }
  if (KeyWasReleased(13)) {
    const std::string typed = ControlText(kEdit);
    // The command works on a normalized copy, so the history echoes the line as it was typed.
    const std::string reply = menu.ExecuteConsoleCommand(typed);
    f.AddConsoleLine(typed + reply);
    ClearEdit(true);
    // The labels are refreshed before RunConsoleAction, which may close this screen.
    ShowHistory();
    menu.RunConsoleAction();
  }
  // After the exit command the window is closing and the frame timer is off.
  if (f.Timer.Enabled) TGameMenu::RenderAndPresent();
}

}  // namespace

// Turns "  level 3 " into "LEVEL 3". Blanks inside the line stay, so "NEXT  LEVEL" with two blanks
// matches no command. The unsigned cast keeps bytes above 127 from counting as trailing control
// characters where char is signed.
std::string NormalizeConsoleCommand(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  std::string c = text.substr(begin, end - begin);
  for (char& ch : c)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return c;
}

std::string TGameMenu::ExecuteConsoleCommand(const std::string& text) {
  TForm1& f = *Form1;
  const std::string c = NormalizeConsoleCommand(text);
  if (c.compare(0, 3, "MAP") == 0) {
    // Skips "MAP" and one separator: "MAP CAVE" gives "CAVE". A bare "MAP" gives an empty name,
    // which MapFileExists refuses.
    const std::string name = c.size() > 4 ? c.substr(4) : std::string();
    if (!MapFileExists(name)) return "- there is no such map";
    f.MapOverride = name;
    // Action 0 leaves through gsStageComplete, with the override already stored.
    f.ConsoleAction = 0;
    return " - you will start map " + name;
  }
  // A bare "LEVEL" is five characters long and falls through to the query further down, which
  // reports the current level.
  if (c.compare(0, 5, "LEVEL") == 0 && c.size() > 5) {
    // Any 32-bit number: the level start decides what it can load, and fails as it fails.
    int32_t n = 0;
    // The number starts after one separator: "LEVEL 12" parses "12". With six characters nothing
    // is left to parse, and the command is refused.
    if (!ParseDecimal(c.size() > 6 ? c.substr(6) : std::string(), n)) return "- incorrect command";
    f.LevelOverride = n;
    f.ConsoleAction = 0;
    return " - you will start at " + std::to_string(n) + " level!";
  }
  if (c == "NEXT LEVEL") {
    f.ConsoleAction = 0;
    return {};
  }
  if (c == "GAME OVER") {
    f.ConsoleAction = 1;
    return {};
  }
  if (c == "PAUSE") {
    f.ConsoleAction = 2;
    return {};
  }
  if (c == "HOW TO PLAY") {
    f.ConsoleAction = 3;
    return {};
  }
  if (c == "ADD LIVES") {
    f.SetLives(f.GetLives() + 5);
    f.ConsoleAction = -1;
    return " - you have 5 lives more";
  }
  if (c == "ADD SCORE") {
    f.SetScore(f.GetScore() + 1000);
    f.ConsoleAction = -1;
    return " - you have 1000 points more!";
  }
  if (c == "DIFFICULTY") {
    f.ConsoleAction = -1;
    switch (Difficulty) {
      case 0: return " - current difficulty is EASY";
      case 1: return " - current difficulty is MEDIUM";
      case 2: return " - current difficulty is HARD";
      default: return {};
    }
  }
  if (c == "NAME") {
    f.ConsoleAction = -1;
    return " - your name is " + PlayerName;
  }
  if (c == "SCORE") {
    f.ConsoleAction = -1;
    return " - your score is " + std::to_string(f.GetScore());
  }
  if (c == "LIVES") {
    f.ConsoleAction = -1;
    return " - you have " + std::to_string(f.GetLives()) + " lives";
  }
  if (c == "LEVEL") {
    f.ConsoleAction = -1;
    return " - current level is " + std::to_string(CurrentLevel);
  }
  if (c == "FPS") {
    f.ConsoleAction = -1;
    return " - current FPS is " + std::to_string(f.Timer.FrameRate);
  }
  if (c == "EXIT") {
    // FormCloseQuery allows closing in gsExitScreen only once the countdown has run out, so the
    // state and the zeroed Countdown must be in place before RequestClose.
    GameState = gsExitScreen;
    if (ShareScreen) {
      ShareScreen->Active = 0;
      ShareScreen->Countdown = 0;
    }
    Application.RequestClose();
    return {};
  }
  if (c == "FLY") {
    // Without a live hero there is nothing to fly.
    TActor* hero = LiveHero();
    if (!hero) return " - flying OFF";
    hero->Flying = !hero->Flying;
    return hero->Flying ? " - flying ON" : " - flying OFF";
  }
  return "- unknown command";
}

void TGameMenu::RunConsoleAction() {
  // Indexed by ConsoleAction, so the order must match the values 0 to 3 set in
  // ExecuteConsoleCommand.
  static constexpr TScreenState kTargets[] = {gsStageComplete, gsGameOver, gsPause, gsHowToPlay};
  const int32_t action = Form1->ConsoleAction;
  if (action < 0 || action > 3) return;
  CloseScreen(gsConsole);
  OpenScreen(kTargets[action]);
  // Commands such as FLY leave ConsoleAction as it is, so without this reset they would repeat the
  // last screen change.
  Form1->ConsoleAction = -1;
}

void InstallConsoleHandlers(TGameMenu& menu) {
  TScreenHandlers& h = menu.Handlers[gsConsole];
  h.Enter = [] { EnterConsole(); };
  // The handler keeps a reference, so the menu must outlive it.
  h.Update = [&menu] { UpdateConsole(menu); };
  h.Leave = [] { HideToBack("scr_console"); };
}

const std::vector<std::string>& ConsoleControls() {
  // The label names must agree with those ShowHistory builds from its index.
  static const std::vector<std::string> names = {kEdit,        "con_label1", "con_label2",
                                                 "con_label3", "con_label4", "con_label5"};
  return names;
}
