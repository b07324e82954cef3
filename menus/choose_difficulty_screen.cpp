// The choice of difficulty.
#include "menus/choose_screens.h"

#include "shell/form1.h"
#include "shell/globals.h"

void SetDifficultyRow(uint8_t difficulty) {
  struct TRow {
    double Factor, Weapon, Contact;
  };
  static constexpr TRow kRows[3] = {{0.8, 10, 25}, {1.0, 20, 35}, {1.2, 25, 50}};
  // An out-of-range value takes the middle row: 7 gives Difficulty 1, factor 1.0, weapon 20 and
  // contact 35, never an index past kRows.
  const uint8_t d = difficulty < 3 ? difficulty : 1;
  Difficulty = d;
  Form1->DifficultyFactor = kRows[d].Factor;
  Form1->WeaponDamage = kRows[d].Weapon;
  Form1->ContactDamage = kRows[d].Contact;
}
