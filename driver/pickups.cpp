// Driver values of the pickups, signs, boss and heads-up display: what is left to collect, the
// exit portal, the hero's running bonus, the boss and the radar arrow (score, lives, the
// level's end and the respawn point come with the settings' and screens' values).
#include "driver/pickups.h"

#include <charconv>
#include <string>

#include "objects/bonus.h"
#include "engine/sprite_engine.h"
#include "objects/bullets.h"
#include "objects/game_classes.h"
#include "objects/hud.h"
#include "objects/shaman.h"
#include "platform/driver_values.h"
#include "platform/numbers.h"
#include "shell/form1.h"

namespace {
const char* const kNames[] = {"FruitsLeft", "CrystalsLeft", "ExitPortalOpen", "Weapon",
                              "BossPresent", "BossHitPoints", "BossState", "BossFireballs", "RadarAngle"};

// The radar arrow of the level, if any.
const TRadarArrow* Arrow() {
  if (!Form1 || !Form1->SpriteEngine) return nullptr;
  for (const TSprite* s : Form1->SpriteEngine->Sprites())
    if (const auto* a = dynamic_cast<const TRadarArrow*>(s); a && !a->Dead()) return a;
  return nullptr;
}

std::string Flag(bool v) { return v ? "1" : "0"; }

std::string Real(double v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}
}  // namespace

void RegisterPickupDriverValues() {
  RegisterDriverValue("FruitsLeft", [] { return std::to_string(Form1 ? Form1->FruitsLeft : 0); });
  RegisterDriverValue("CrystalsLeft", [] { return std::to_string(Form1 ? Form1->CrystalsLeft : 0); });
  RegisterDriverValue("ExitPortalOpen", [] {
    const TBonus* portal = Form1 ? Form1->ExitPortal.Get() : nullptr;
    return Flag(portal && !portal->Dead() && portal->Taken);
  });
  RegisterDriverValue("Weapon", [] {
    const TActor* hero = Form1 ? Form1->Hero.Get() : nullptr;
    return std::to_string(hero ? hero->Weapon : -1);
  });
  RegisterDriverValue("BossPresent", [] { return Flag(Form1 && Form1->BossPresent); });
  RegisterDriverValue("BossHitPoints", [] {
    const TShaman* boss = Form1 ? Form1->Boss.Get() : nullptr;
    return boss ? Real(boss->HitPoints) : std::string("none");
  });
  RegisterDriverValue("BossState", [] {
    const TShaman* boss = Form1 ? Form1->Boss.Get() : nullptr;
    return boss ? std::to_string(boss->State) : std::string("none");
  });
  RegisterDriverValue("BossFireballs", [] {
    int n = 0;
    if (Form1 && Form1->SpriteEngine)
      for (const TSprite* s : Form1->SpriteEngine->Sprites())
        if (const auto* b = dynamic_cast<const TEnemyBullet*>(s); b && b->Kind == 12 && !b->Dead()) ++n;
    return std::to_string(n);
  });
  // The arrow's turn in degrees, rounded: 0 points up, 90 right.
  RegisterDriverValue("RadarAngle", [] {
    const TRadarArrow* a = Arrow();
    return a ? std::to_string(RoundHalfEven(a->Angle * 180 / 3.14159265358979323846)) : std::string("none");
  });
}

void UnregisterPickupDriverValues() {
  for (const char* name : kNames) UnregisterDriverValue(name);
}
