/*
 * Reads a script line by line, splits it into words and turns it into injected input, clock steps,
 * main-loop passes or checks of registered values. Injected input is picked up by a later pass, so
 * a script follows key or mouse lines with tick or until before it checks their effect. Commands
 * not built in are looked up in the driver's registry. The first failure writes its line number
 * and reason to err and ends the run.
 */
#include "platform/driver_script.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <sstream>
#include <vector>

#include "platform/ascii.h"
#include "platform/clock.h"
#include "platform/driver_values.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/platform_events.h"

namespace {
struct NamedKey {
  const char* Name;
  int Code;
};
constexpr NamedKey kKeyNames[] = {
    {"back", vk::Back},       {"backspace", vk::Back}, {"tab", vk::Tab},       {"return", vk::Return},
    {"enter", vk::Return},    {"shift", vk::Shift},    {"control", vk::Control}, {"ctrl", vk::Control},
    {"alt", vk::Menu},        {"pause", vk::Pause},    {"escape", vk::Escape}, {"esc", vk::Escape},
    {"space", vk::Space},     {"pageup", vk::Prior},   {"pagedown", vk::Next}, {"end", vk::End},
    {"home", vk::Home},       {"left", vk::Left},      {"up", vk::Up},         {"right", vk::Right},
    {"down", vk::Down},       {"insert", vk::Insert},  {"delete", vk::Delete},
};

// Accepts a decimal number only when the whole text is used up and the value lies in lo..hi; out
// is untouched on failure. A number too big for long long comes back from strtoll as the type's
// limit, which the callers' narrower ranges refuse.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// The rest of the line after the first n words, one separating space removed.
std::string RestAfterWords(const std::string& line, int n) {
  size_t i = 0;
  for (int w = 0; w < n; ++w) {
    while (i < line.size() && line[i] == ' ') ++i;
    while (i < line.size() && line[i] != ' ') ++i;
  }
  // One space belongs to the command; further ones are text. With n = 1, "type", two spaces and
  // "a" give " a", so typed text can start with a space.
  if (i < line.size() && line[i] == ' ') ++i;
  return line.substr(i);
}

bool ParseButton(const std::string& s, TMouseButton& b) {
  const std::string l = LowerAscii(s);
  if (l == "left") b = TMouseButton::mbLeft;
  else if (l == "right") b = TMouseButton::mbRight;
  else if (l == "middle") b = TMouseButton::mbMiddle;
  else return false;
  return true;
}

// The character events the key itself types, as the sdl backend sends them.
void InjectKeyWithChar(int code, bool down) {
  // The key event goes in before its character, so a form sees OnKeyDown first and OnKeyPress
  // after. Other keys inject no character here; scripts use type for text.
  InjectKey(code, down);
  if (!down) return;
  if (code == vk::Back || code == vk::Tab || code == vk::Return || code == vk::Escape)
    InjectChar(static_cast<char>(code == vk::Back ? 8 : code == vk::Tab ? 9 : code == vk::Return ? 13 : 27));
}
}  // namespace

int DriverKeyCode(const std::string& name) {
  long long v = 0;
  // Numbers are tried before names: "65" and "a" both give 65, the first here and the second as a
  // letter below.
  if (ParseInt(name, 0, 255, v)) return static_cast<int>(v);
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z')) return c;
  }
  const std::string l = LowerAscii(name);
  // "f5" gives vk::F1 + 4. A lone "f" was already taken as a letter, and "f25" is out of range, so
  // it falls through to the name table and ends as -1.
  if (l.size() >= 2 && l[0] == 'f' && ParseInt(l.substr(1), 1, 24, v)) return vk::F1 + static_cast<int>(v) - 1;
  for (const NamedKey& k : kKeyNames)
    if (l == k.Name) return k.Code;
  return -1;
}

int RunDriverScript(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  int lineNo = 0;
  // Answers 1, the script's failure result, so that a caller can report and leave in one return
  // statement.
  auto fail = [&](const std::string& msg) {
    err << "line " << lineNo << ": " << msg << "\n";
    return 1;
  };
  while (std::getline(in, line)) {
    // Counted before blank lines and comments are skipped, so messages give the line's real place
    // in the script.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty() || w[0][0] == '#') continue;
    const std::string cmd = LowerAscii(w[0]);
    long long a = 0, b = 0;
    if (cmd == "tick") {
      if (w.size() != 3 || !ParseInt(w[1], 0, 10000000, a) || !ParseInt(w[2], 0, 3600000, b))
        return fail("usage: tick N M");
      // Termination ends the passes early without failing the script; later lines still run and
      // can check the final state.
      for (long long i = 0; i < a && !Application.IsTerminated(); ++i) {
        // The clock moves first, so the timers in this pass see the new time.
        HeadlessAdvanceClock(static_cast<uint32_t>(b));
        Application.ProcessOnePass();
      }
    } else if (cmd == "until") {
      // Work on other threads (the loaders) takes real time: between passes the driver waits a
      // millisecond of wall time, so a busy machine needs more wall time, not more game time.
      if (w.size() < 5 || !ParseInt(w[w.size() - 2], 1, 10000000, a) || !ParseInt(w.back(), 0, 3600000, b))
        return fail("usage: until NAME VALUE MAXTICKS M");
      std::string want;
      // Joins the words between the name and the last two numbers. "until x a b 100 16" has six
      // words, so i takes 2 and 3 and the wanted value is "a b".
      for (size_t i = 2; i + 2 < w.size(); ++i) want += (i > 2 ? " " : "") + w[i];
      std::string got;
      long long n = 0;
      for (;; ++n) {
        // Read before the first pass: a value that already matches costs no pass and no clock
        // time. With MAXTICKS 3 there are at most three passes and four reads.
        if (!ReadDriverValue(w[1], got)) return fail("no value named " + w[1]);
        if (got == want) break;
        if (n >= a || Application.IsTerminated())
          return fail("still " + w[1] + " = '" + got + "' after " + std::to_string(n) + " passes, wanted '" + want + "'");
        HeadlessAdvanceClock(static_cast<uint32_t>(b));
        Application.ProcessOnePass();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    } else if (cmd == "key") {
      // A wrong word count also becomes -1, so one test below covers it together with an unknown
      // key.
      const int code = w.size() == 3 ? DriverKeyCode(w[2]) : -1;
      const std::string dir = w.size() >= 2 ? LowerAscii(w[1]) : "";
      if (code < 0 || (dir != "down" && dir != "up")) return fail("usage: key down|up CODE");
      InjectKeyWithChar(code, dir == "down");
    } else if (cmd == "type") {
      for (char c : TypedTextToCp1251(RestAfterWords(line, 1))) InjectChar(c);
    } else if (cmd == "mouse") {
      const std::string what = w.size() >= 2 ? LowerAscii(w[1]) : "";
      // Left unset here; ParseButton has filled it whenever the branch that injects a button is
      // reached.
      TMouseButton button;
      if (what == "move" && w.size() == 4 && ParseInt(w[2], -100000, 100000, a) && ParseInt(w[3], -100000, 100000, b)) {
        InjectMouseMove(static_cast<int>(a), static_cast<int>(b));
      } else if ((what == "down" || what == "up") && w.size() == 5 && ParseButton(w[2], button) &&
                 ParseInt(w[3], -100000, 100000, a) && ParseInt(w[4], -100000, 100000, b)) {
        InjectMouseButton(button, what == "down", static_cast<int>(a), static_cast<int>(b));
      } else {
        return fail("usage: mouse move X Y | mouse down|up left|right|middle X Y");
      }
    } else if (cmd == "activate") {
      if (w.size() != 2 || !ParseInt(w[1], 0, 1, a)) return fail("usage: activate 0|1");
      InjectActivate(a == 1);
    } else if (cmd == "close") {
      InjectCloseRequest();
    } else if (cmd == "expect") {
      if (w.size() < 2) return fail("usage: expect NAME VALUE");
      // The raw rest of the line is compared, so repeated spaces count, unlike in until. With no
      // VALUE the registered value must be empty.
      const std::string want = RestAfterWords(line, 2);
      std::string got;
      if (!ReadDriverValue(w[1], got)) return fail("no value named " + w[1]);
      if (got != want) return fail("expected " + w[1] + " = '" + want + "', got '" + got + "'");
    } else if (cmd == "screenshot") {
      const std::string path = RestAfterWords(line, 1);
      if (path.empty()) return fail("usage: screenshot PATH.png");
      if (!SaveDriverScreenshot(path)) return fail("cannot save screenshot " + path);
    } else if (cmd == "print") {
      if (w.size() < 2) return fail("usage: print NAME...");
      for (size_t i = 1; i < w.size(); ++i) {
        std::string got;
        if (!ReadDriverValue(w[i], got)) return fail("no value named " + w[i]);
        out << w[i] << "=" << got << "\n";
      }
      // Flushed at once, so a reader of out gets the values before the next command runs.
      out.flush();
    } else if (TDriverCommand run; FindDriverCommand(cmd, run)) {
      TDriverCommandArgs args;
      // The command's own name is left out; w has at least one word here, so the range is valid.
      args.Words.assign(w.begin() + 1, w.end());
      args.Rest = RestAfterWords(line, 1);
      std::string error;
      // A command that fails without giving a message is still reported, as "failed".
      if (!run(args, error)) return fail(w[0] + ": " + (error.empty() ? "failed" : error));
    } else {
      return fail("unknown command '" + w[0] + "'");
    }
  }
  return 0;
}
