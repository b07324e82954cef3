// Driver values of the pickups: what is left to collect, the exit portal and the hero's running
// bonus (score, lives and the level's end come with the settings' and screens' values).
#include "menus/driver_pickups.h"

#include <string>

#include "objects/bonus.h"
#include "objects/game_classes.h"
#include "platform/driver_values.h"
#include "shell/form1.h"

namespace {
const char* const kNames[] = {"FruitsLeft", "CrystalsLeft", "ExitPortalOpen", "Weapon"};

std::string Flag(bool v) { return v ? "1" : "0"; }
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
}

void UnregisterPickupDriverValues() {
  for (const char* name : kNames) UnregisterDriverValue(name);
}
