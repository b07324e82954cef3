/*
 * Lets a script read and change the game's settings, scores and key list, and click menu controls
 * by name. One table maps each name to a reader and an optional writer; registration rebuilds it,
 * publishes the readers as driver values, and the "set" command looks up the writers in the same
 * table. Entries for globals hold references to them, while entries for the form look it up at
 * each call and refuse writes without it. Registration also installs the save hook chosen by an
 * environment variable, and removal clears it.
 */
#include "driver/settings.h"

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "gui/gui_control.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "platform/device.h"
#include "platform/driver_values.h"
#include "platform/input.h"
#include "platform/numbers.h"
#include "platform/system.h"
#include "platform/text1251.h"
#include "platform/textfile.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// A null Write marks the value as read only; Set tests for that before calling it.
struct TDriverSetting {
  std::function<std::string()> Read;
  std::function<bool(const std::string&)> Write;  // false: the value is refused
};

// Accepts a whole 32-bit number or nothing. "12x" fails because stoll stops after two characters,
// 3000000000 fits a long long but fails the range check, and an empty or far too long text makes
// stoll throw, which also ends as nullopt.
std::optional<int32_t> Number(const std::string& text) {
  try {
    size_t used = 0;
    const long long v = std::stoll(text, &used);
    if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Both closures keep a reference to the variable itself, so it has to outlive the table entry; a
// local must not be passed. A refused text leaves the variable as it was.
TDriverSetting IntSetting(int32_t& v) {
  return {[&v] { return std::to_string(v); },
          [&v](const std::string& t) {
            const auto n = Number(t);
            if (n) v = *n;
            return n.has_value();
          }};
}

// Only the exact lower-case words are taken; "1" or "True" is refused.
TDriverSetting BoolSetting(bool& v) {
  return {[&v] { return std::string(v ? "true" : "false"); },
          [&v](const std::string& t) {
            if (t != "true" && t != "false") return false;
            v = t == "true";
            return true;
          }};
}

// The variable holds CP1251 and the driver speaks UTF-8, hence a conversion each way. No text is
// refused, not even an empty one.
TDriverSetting TextSetting(std::string& v) {
  return {[&v] { return Cp1251ToUtf8(v); },
          [&v](const std::string& t) {
            v = Utf8ToCp1251(t);
            return true;
          }};
}

// Form1's fields exist only while the game runs.
TDriverSetting FormInt(std::function<int32_t&(TForm1&)> field) {
  // The field is picked from the form at each call, so the table never holds a reference into a
  // form that may since have gone.
  return {[field] { return Form1 ? std::to_string(field(*Form1)) : std::string(); },
          [field](const std::string& t) {
            const auto n = Number(t);
            if (!n || !Form1) return false;
            field(*Form1) = *n;
            return true;
          }};
}

// "name score": the name is everything before the last blank.
TDriverSetting HighScoreSetting(int column, int row) {
  return {[column, row] {
            if (!Form1) return std::string();
            // The indexes are not checked here; BuildSettings passes columns 1 to 3 and rows 1 to
            // 10.
            const THighScoreRow& r = Form1->HighScores[row];
            return Cp1251ToUtf8(r.Name[column]) + " " + r.Score[column];
          },
          [column, row](const std::string& t) {
            const size_t blank = t.rfind(' ');
            // The test for a missing blank has to come before substr. "Anna Maria 500" gives the
            // name "Anna Maria" and the score "500"; the score is checked as a number but stored
            // as text, so "007" keeps its zeros.
            if (!Form1 || blank == std::string::npos || !Number(t.substr(blank + 1))) return false;
            Form1->HighScores[row].Name[column] = Utf8ToCp1251(t.substr(0, blank));
            Form1->HighScores[row].Score[column] = t.substr(blank + 1);
            return true;
          }};
}

std::map<std::string, TDriverSetting>& Settings() {
  static std::map<std::string, TDriverSetting> table;
  return table;
}

void BuildSettings() {
  auto& s = Settings();
  // The table is static and outlives removal, so each registration starts it afresh.
  s.clear();
  s["MusicVolume"] = IntSetting(MusicVolume);
  s["EffectsVolume"] = IntSetting(EffectsVolume);
  s["Country"] = TextSetting(Country);
  s["PlayerName"] = TextSetting(PlayerName);
  s["ProfileCount"] = IntSetting(ProfileCount);
  s["CurrentProfile"] = IntSetting(CurrentProfile);
  s["OptionStory"] = BoolSetting(OptionStory);
  s["OptionTips"] = BoolSetting(OptionTips);
  s["CurrentLevel"] = IntSetting(CurrentLevel);
  s["HelpPage"] = FormInt([](TForm1& f) -> int32_t& { return f.HelpPage; });
  s["Score"] = {[] { return Form1 ? std::to_string(Form1->GetScore()) : std::string(); },
                [](const std::string& t) {
                  const auto n = Number(t);
                  if (!n || !Form1) return false;
                  Form1->SetScore(*n);
                  return true;
                }};
  s["Lives"] = {[] { return Form1 ? std::to_string(Form1->GetLives()) : std::string(); },
                [](const std::string& t) {
                  const auto n = Number(t);
                  if (!n || !Form1) return false;
                  Form1->SetLives(*n);
                  return true;
                }};
  s["OptionFullscreen"] = BoolSetting(OptionFullscreen);
  s["OptionAntialias"] = BoolSetting(OptionAntialias);
  s["OptionVSync"] = BoolSetting(OptionVSync);
  s["DisplayModeIndex"] = IntSetting(DisplayModeIndex);
  s["HighScoreTab"] = {[] { return std::to_string(HighScoreTab); },
                       [](const std::string& t) {
                         const auto n = Number(t);
                         // Checked before the cast to uint8_t, which would otherwise turn 256 into
                         // a valid-looking 0.
                         if (!n || *n < 0 || *n > 2) return false;
                         HighScoreTab = static_cast<uint8_t>(*n);
                         return true;
                       }};
  // The rows the high-score screen shows, "name score" each, joined by "|".
  s["HighScoreShown"] = {[] {
                           std::string out;
                           for (int row = 1; row <= 10; ++row) {
                             if (row > 1) out += "|";
                             out += Cp1251ToUtf8(LabelText("name" + std::to_string(row))) + " " +
                                    LabelText("score" + std::to_string(row));
                           }
                           return out;
                         },
                         nullptr};
  s["Keys"] = {[] {
                 std::string out;
                 // Bounded by the array's size as well as KeyCount, so a larger count cannot read
                 // past the end.
                 for (int i = 0; i < KeyCount && i < static_cast<int>(Keys.size()); ++i)
                   out += (i ? " " : "") + std::to_string(Keys[i]);
                 return out;
               },
               nullptr};
  // The last link or file the game asked the shell to open.
  s["LastShellOpen"] = {[] {
                          const auto& opens = CapturedShellOpens();
                          // Each captured call is itself a list, and its last item is the answer;
                          // no calls, or an empty last one, gives an empty string.
                          return opens.empty() || opens.back().empty() ? std::string() : opens.back().back();
                        },
                        nullptr};
  // The names run from "HighScore.1.1" to "HighScore.3.10", column first and then row.
  for (int d = 1; d <= 3; ++d)
    for (int r = 1; r <= 10; ++r)
      s["HighScore." + std::to_string(d) + "." + std::to_string(r)] = HighScoreSetting(d, r);
}

// Press and release the left button at the centre of the named control.
bool Click(const TDriverCommandArgs& args, std::string& error) {
  if (args.Words.size() != 1) {
    error = "usage: click NAME";
    return false;
  }
  TGuiControl* c = MenuControl(args.Words[0]);
  if (!c) {
    error = "no control '" + args.Words[0] + "'";
    return false;
  }
  const TRect r = c->GetScreenRect();
  // Dividing by 2.0 keeps the half until after scaling: edges 100 and 201 at a scale of 2 give
  // 301, where whole-number division would give 300.
  const int x = RoundHalfEven((r.Left + r.Right) / 2.0 * DeviceScaleX);
  const int y = RoundHalfEven((r.Top + r.Bottom) / 2.0 * DeviceScaleY);
  // The move comes first so that the pointer is already at the control when the press arrives.
  // Success means that the events were injected, not that the control reacted.
  InjectMouseMove(x, y);
  InjectMouseButton(TMouseButton::mbLeft, true, x, y);
  InjectMouseButton(TMouseButton::mbLeft, false, x, y);
  return true;
}

bool Set(const TDriverCommandArgs& args, std::string& error) {
  // Splits at the first blank, so the value may contain blanks itself. Without a blank the whole
  // text is the name and the value is empty, which empties a text setting and is refused by a
  // number.
  const size_t blank = args.Rest.find(' ');
  const std::string name = args.Rest.substr(0, blank);
  const std::string value = blank == std::string::npos ? "" : args.Rest.substr(blank + 1);
  const auto it = Settings().find(name);
  if (it == Settings().end()) {
    error = "no value '" + name + "' to set";
    return false;
  }
  if (!it->second.Write) {
    error = name + " is read only";
    return false;
  }
  if (!it->second.Write(value)) {
    error = "'" + value + "' is not a value of " + name;
    return false;
  }
  return true;
}

// VORPEL_TEST_SAVE_ABORT: "exit" ends the process while "Config.cfg" is saved, once the new
// file is flushed and before it replaces the old one; "fail" makes the save fail.
void SetSaveAbort() {
  const char* v = std::getenv("VORPEL_TEST_SAVE_ABORT");
  const std::string how = v ? v : "";
  if (how == "exit") {
    // _exit skips destructors and exit handlers, so no clean-up code can complete the save; the
    // process ends with status 3.
    TGameMenu::SaveSettingsHook = [](TTextFile& file) { file.BeforeReplace = [] { _exit(3); }; };
  } else if (how == "fail") {
    TGameMenu::SaveSettingsHook = [](TTextFile&) { throw EInOutError("cannot write 'Config.cfg': test failure"); };
  } else {
    // Any other value, or none, clears a hook left by an earlier registration.
    TGameMenu::SaveSettingsHook = nullptr;
  }
}

}  // namespace

void RegisterSettingsDriver() {
  SetSaveAbort();
  BuildSettings();
  for (const auto& [name, setting] : Settings()) RegisterDriverValue(name, setting.Read);
  RegisterDriverCommand("click", Click);
  RegisterDriverCommand("set", Set);
}

void UnregisterSettingsDriver() {
  TGameMenu::SaveSettingsHook = nullptr;
  // The table still holds the registered names here, because only BuildSettings clears it.
  for (const auto& entry : Settings()) UnregisterDriverValue(entry.first);
  UnregisterDriverCommand("click");
  UnregisterDriverCommand("set");
}
