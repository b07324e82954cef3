// EnemyCount: the live enemies; EnemyStates: their states in engine order, joined by ",";
// EnemyPositions: their world positions "x,y" in the same order, joined by "|";
// BulletCount and EnemyBulletCount: the live shots of the hero and of everyone else.
#include "driver/enemies.h"

#include <charconv>
#include <string>

#include "engine/sprite_engine.h"
#include "objects/bullets.h"
#include "objects/enemy.h"
#include "platform/driver_values.h"
#include "shell/form1.h"

namespace {

std::string Real(double v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

template <class T, class F>
void ForEachLive(F f) {
  if (!Form1 || !Form1->SpriteEngine) return;
  for (TSprite* s : Form1->SpriteEngine->Sprites())
    if (auto* e = dynamic_cast<T*>(s); e && !e->Dead()) f(*e);
}

template <class F>
void ForEachEnemy(F f) {
  ForEachLive<TEnemy>(f);
}

template <class T>
std::string LiveCount() {
  int n = 0;
  ForEachLive<T>([&](T&) { ++n; });
  return std::to_string(n);
}

}  // namespace

void RegisterEnemyDriverValues() {
  RegisterDriverValue("EnemyCount", [] { return LiveCount<TEnemy>(); });
  RegisterDriverValue("BulletCount", [] { return LiveCount<TPlayerBullet>(); });
  RegisterDriverValue("EnemyBulletCount", [] { return LiveCount<TEnemyBullet>(); });
  RegisterDriverValue("EnemyStates", [] {
    std::string out;
    ForEachEnemy([&](TEnemy& e) { out += (out.empty() ? "" : ",") + std::to_string(e.State); });
    return out;
  });
  RegisterDriverValue("EnemyPositions", [] {
    std::string out;
    bool first = true;
    ForEachEnemy([&](TEnemy& e) {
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
  UnregisterDriverValue("BulletCount");
  UnregisterDriverValue("EnemyBulletCount");
}
