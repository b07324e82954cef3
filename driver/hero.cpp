/*
 * Answers questions about the hero from one table that pairs a value's name with a function
 * reading it from a TActor. Registration wraps each reader in a lambda that looks the hero up at
 * the moment of reading and gives "none" if there is none, so the readers themselves need no null
 * check. HeroAlive stands outside the table because it reads a flag of the form and gives "0" or
 * "1" even without a hero.
 */
#include "driver/hero.h"

#include <charconv>
#include <functional>
#include <string>

#include "objects/actor.h"
#include "platform/driver_values.h"
#include "shell/form1.h"

namespace {

std::string Real(double v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

struct THeroValue {
  const char* Name;
  std::function<std::string(const TActor&)> Read;
};

// A new row is enough to add a value: registering and unregistering both walk this table.
const THeroValue kValues[] = {
    {"HeroX", [](const TActor& h) { return Real(h.X); }},
    {"HeroY", [](const TActor& h) { return Real(h.Y); }},
    {"HeroVY", [](const TActor& h) { return Real(h.VY); }},
    {"HeroVerticalState", [](const TActor& h) { return std::to_string(h.VerticalState); }},
    {"HeroMoveCode", [](const TActor& h) { return std::to_string(h.MoveCode); }},
    {"HeroAnimState", [](const TActor& h) { return std::to_string(h.AnimState); }},
    {"HeroImage", [](const TActor& h) { return h.ImageName(); }},
    {"Health", [](const TActor& h) { return std::to_string(h.Health); }},
    {"HeroOnStairs", [](const TActor& h) { return std::to_string(int(h.OnStairs)); }},
    {"HeroClimbing", [](const TActor& h) { return std::to_string(int(h.Climbing)); }},
    {"HeroOnMovingPanel", [](const TActor& h) { return std::to_string(int(h.OnMovingPanel)); }},
};

}  // namespace

void RegisterHeroDriverValues() {
  for (const THeroValue& v : kValues)
    RegisterDriverValue(v.Name, [read = v.Read] {
      const TActor* hero = Form1 ? Form1->Hero.Get() : nullptr;
      return hero ? read(*hero) : std::string("none");
    });
  RegisterDriverValue("HeroAlive", [] { return std::string(Form1 && Form1->HeroAlive ? "1" : "0"); });
}

void UnregisterHeroDriverValues() {
  for (const THeroValue& v : kValues) UnregisterDriverValue(v.Name);
  UnregisterDriverValue("HeroAlive");
}
