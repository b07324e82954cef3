// The console's values for the driver's scripts (docs/driver.md).
#include "driver/console.h"

#include <string>

#include "menus/hero_link.h"
#include "objects/actor.h"
#include "platform/driver_values.h"
#include "platform/text1251.h"
#include "shell/form1.h"

namespace {

// Exposes the console's state and the hero's flying flag to scripts as named text values. Each
// callback looks up the form or hero when it is read, so nothing stale is held between reads.
// Unregistering walks this list, so a name registered below must also stand here.
const char* const kNames[] = {"ConsoleLines", "LevelOverride", "MapOverride", "ConsoleAction", "Flying"};

// The history, newest first, joined by "|" (UTF-8).
std::string JoinedLines() {
  if (!Form1) return {};
  std::string out;
  for (size_t i = 0; i < Form1->ConsoleLines.size(); ++i) {
    // The separator precedes every line but the first: "b" then "a" gives "b|a". A "|" inside a
    // line is not escaped.
    if (i) out += '|';
    out += Cp1251ToUtf8(Form1->ConsoleLines[i]);
  }
  return out;
}

}  // namespace

void RegisterConsoleDriverValues() {
  RegisterDriverValue("ConsoleLines", JoinedLines);
  RegisterDriverValue("LevelOverride", [] { return Form1 ? std::to_string(Form1->LevelOverride) : std::string("-1"); });
  RegisterDriverValue("MapOverride", [] { return Form1 ? Cp1251ToUtf8(Form1->MapOverride) : std::string("0"); });
  RegisterDriverValue("ConsoleAction", [] { return Form1 ? std::to_string(Form1->ConsoleAction) : std::string("-1"); });
  RegisterDriverValue("Flying", [] {
    // "none" keeps a missing hero distinct from one not flying, "0".
    const TActor* hero = HeroSprite();
    return hero ? std::string(hero->Flying ? "1" : "0") : std::string("none");
  });
}

void UnregisterConsoleDriverValues() {
  for (const char* name : kNames) UnregisterDriverValue(name);
}
