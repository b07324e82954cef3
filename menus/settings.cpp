// The high-score tables' defaults, and the settings file.
#include <string>

#include "menus/game_menu.h"
#include "platform/text1251.h"
#include "shell/form1.h"

void TGameMenu::ResetHighScores() {
  if (!Form1) return;
  const std::string name = W1251("Ликса");
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 10; ++row) {
      THighScoreRow& r = Form1->HighScores[row];
      r.Place[column] = std::to_string(row);
      r.Name[column] = name;
      r.Score[column] = std::to_string((11 - row) * 100);
    }
}

// Minimal versions until the settings-file issue lands: nothing is read or written, so every
// start begins from the defaults. That issue replaces both.
void TGameMenu::LoadSettings() {}
void TGameMenu::SaveSettings() {}
