// Driver values of the menus' controls and the hint panel: ShownScore, HintAlpha, HintShown,
// GuiHover, GuiFocus (the end of the focus chain), Gui.NAME.PROP (a property through the
// control's table, text in UTF-8, line breaks as "|"); the command `hint KIND` / `hint off`.
#include "driver/gui.h"

#include <charconv>
#include <string>

#include "gui/gui_base.h"
#include "levels/game_procedures.h"
#include "platform/driver_values.h"
#include "platform/text1251.h"
#include "shell/form1.h"

namespace {

// UnregisterGuiDriver walks this list, so a plain value registered below needs its name here too.
const char* const kNames[] = {"ShownScore", "HintAlpha", "HintShown", "GuiHover", "GuiFocus"};
const char kPrefix[] = "Gui.";

// A template, so that a float is formatted as a float: 0.1f gives "0.1", where widening it to
// double first would give "0.10000000149011612".
template <class T>
std::string Shortest(T v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : "?";
}

TGuiBase* Gui() { return Form1 ? Form1->GuiBase : nullptr; }

std::string NameOf(const TGuiControl* c) { return c ? Cp1251ToUtf8(c->Name) : std::string(); }

// Follows FocusIndex down from the root until GetControl finds no child; the control reached there
// is the answer. With nothing focused that is the root itself, and without a GUI it is null, which
// NameOf turns into an empty string.
const TGuiControl* FocusEnd() {
  TGuiBase* g = Gui();
  if (!g) return nullptr;
  const TGuiControl* c = g->Root();
  while (const TGuiControl* next = c->GetControl(c->FocusIndex)) c = next;
  return c;
}

// "NAME.PROP": the property's value through the control's table.
bool ReadProperty(const std::string& rest, std::string& value) {
  // Splitting at the last dot lets a control's name contain dots: "a.b.Text" is property "Text" of
  // control "a.b".
  const size_t dot = rest.rfind('.');
  TGuiBase* g = Gui();
  if (dot == std::string::npos || !g) return false;
  TGuiControl* c = g->FindControl(Utf8ToCp1251(rest.substr(0, dot)));
  if (!c) return false;
  const int i = c->IndexOfProperty(rest.substr(dot + 1));
  if (i < 0) return false;
  std::string text = c->GetProperty(c->Properties()[static_cast<size_t>(i)].ID).ToString();
  std::string joined;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\r' || text[k] == '\n') {
      // A CR LF pair counts as one break, so "a\r\nb" becomes "a|b", while two line feeds in a row
      // give "||".
      if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
      joined += '|';
    } else {
      joined += text[k];
    }
  }
  // Converted only after the loop, which compares single bytes of the CP1251 text.
  value = Cp1251ToUtf8(joined);
  return true;
}

bool HintCommand(const TDriverCommandArgs& args, std::string& error) {
  if (args.Words.size() != 1) {
    error = "hint: KIND or off";
    return false;
  }
  if (args.Words[0] == "off") {
    HideHint();
    return true;
  }
  int kind = 0;
  const std::string& w = args.Words[0];
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), kind);
  // The whole word has to be a number: "12x" stops at the "x" and is refused, and so is "+1",
  // since from_chars takes no plus sign. "-1" passes.
  if (ec != std::errc() || p != w.data() + w.size()) {
    error = "hint: bad kind \"" + w + "\"";
    return false;
  }
  // As a hint sign does: the panel in front, then its texts.
  if (TGuiBase* g = Gui())
    if (TGuiControl* panel = g->FindControl("scr_question")) {
      panel->Show();
      panel->BringToFront();
    }
  // Runs even when the GUI or the panel was not found.
  ShowHint(kind);
  return true;
}

}  // namespace

void RegisterGuiDriver() {
  RegisterDriverValue("ShownScore", [] { return Shortest(Form1 ? Form1->ShownScore : 0.0f); });
  RegisterDriverValue("HintAlpha", [] { return Shortest(Form1 ? Form1->HintAlpha : 0.0); });
  RegisterDriverValue("HintShown", [] { return std::string(Form1 && Form1->HintShown ? "1" : "0"); });
  RegisterDriverValue("GuiHover", [] {
    TGuiBase* g = Gui();
    return NameOf(g ? g->Root()->Hover.Get() : nullptr);
  });
  RegisterDriverValue("GuiFocus", [] { return NameOf(FocusEnd()); });
  RegisterDriverValuePrefix(kPrefix, ReadProperty);
  RegisterDriverCommand("hint", HintCommand);
}

void UnregisterGuiDriver() {
  for (const char* name : kNames) UnregisterDriverValue(name);
  UnregisterDriverValuePrefix(kPrefix);
  UnregisterDriverCommand("hint");
}
