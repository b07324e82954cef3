// EnemyCount: the live enemies; EnemyStates: their states in engine order, joined by ",";
// EnemyPositions: their world positions "x,y" in the same order, joined by "|".
#include "menus/driver_enemies.h"

#include <charconv>
#include <string>

#include "engine/sprite_engine.h"
#include "objects/enemy.h"
#include "platform/driver_values.h"
#include "shell/form1.h"

namespace {

// Each driver value walks the engine's sprites through ForEachEnemy, so all three share one filter
// and order, and the nth state belongs to the nth position while the sprites stay unchanged. Real
// writes a coordinate in the shortest form that reads back as the same double.
std::string Real(double v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

// Without a form or engine f is never called, giving a count of 0 and empty lists.
template <class F>
void ForEachEnemy(F f) {
  if (!Form1 || !Form1->SpriteEngine) return;
  for (TSprite* s : Form1->SpriteEngine->Sprites())
    if (auto* e = dynamic_cast<TEnemy*>(s); e && !e->Dead()) f(*e);
}

}  // namespace

void RegisterEnemyDriverValues() {
  RegisterDriverValue("EnemyCount", [] {
    int n = 0;
    ForEachEnemy([&](TEnemy&) { ++n; });
    return std::to_string(n);
  });
  RegisterDriverValue("EnemyStates", [] {
    std::string out;
    // A number is never empty text, so an empty out marks the first enemy: states 2 and 5 give
    // "2,5".
    ForEachEnemy([&](TEnemy& e) { out += (out.empty() ? "" : ",") + std::to_string(e.State); });
    return out;
  });
  RegisterDriverValue("EnemyPositions", [] {
    std::string out;
    bool first = true;
    ForEachEnemy([&](TEnemy& e) {
      // Two enemies at (1.5, 2) and (3, 4) give "1.5,2|3,4".
      if (!first) out += "|";
      first = false;
      out += Real(e.WorldX) + "," + Real(e.WorldY);
    });
    return out;
  });
}

void UnregisterEnemyDriverValues() {
  UnregisterDriverValue("EnemyCount");
  UnregisterDriverValue("EnemyStates");
  UnregisterDriverValue("EnemyPositions");
}
