// The player screens in the whole program: the first run asks for a name, players are created,
// picked and deleted, and the next run lists the one that is left.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver_run.h"

namespace {

class PlayersDriver : public TDriverRun {};

// Keys as the player presses them; clicks on one spot are kept 600 ms apart (no double click).
std::string Press(const char* key) { return std::string("key down ") + key + "\nkey up " + key + "\ntick 12 50\n"; }

// In the stand-in layout the list "players" starts at (480, 210) on the screen, rows of 18 from
// y 211: row 0 has its middle at y 220, row 1 at 238.
TEST_F(PlayersDriver, FirstNameThenCreatePickAndDeletePlayersAndTheNextRunKeepsThem) {
  ASSERT_FALSE(Exists("Config.cfg"));
  const std::string first =
      "until GameState gsEnterName 3000 50\ntick 30 50\n"
      "expect GuiFocus edit_name1\nexpect Gui.b_entername_create.Enabled False\n"
      "type   Аня \ntick 1 50\n" +
      Press("Enter") +
      "expect GameState gsMainMenu\nexpect PlayerName Аня\nexpect ProfileCount 1\ntick 30 50\n"
      "click b_mainmenu_presshere\ntick 12 50\nexpect GameState gsChangePlayer\n"
      "expect Gui.players.Items Аня\nexpect Gui.players.ItemIndex 0\n"
      "click b_change_create\ntick 12 50\nexpect GameState gsCreatePlayer\nexpect GuiFocus edit_name\n"
      "type Bobx\n" +
      Press("Backspace") + Press("Enter") +
      "expect GameState gsChangePlayer\nexpect Gui.players.Items Аня|Bob\nexpect Gui.players.ItemIndex 1\n"
      // The pointer over the first row shows its player's figures while the second is selected.
      "mouse move 560 220\ntick 1 50\nexpect Gui.player_level.Text Уровень: 1\nexpect Gui.player_score.Text Очки: 0\n"
      "mouse move 300 500\ntick 1 50\nexpect Gui.player_level.Text \n"
      "mouse move 560 220\ntick 1 600\nmouse down left 560 220\nmouse up left 560 220\ntick 1 50\n"
      "mouse move 560 238\ntick 1 600\nmouse down left 560 238\nmouse up left 560 238\ntick 1 50\n"
      "expect Gui.players.ItemIndex 1\n"
      "click b_change_back\ntick 12 50\nexpect GameState gsMainMenu\nexpect PlayerName Bob\nexpect CurrentProfile 1\n"
      "click b_mainmenu_presshere\ntick 12 600\n"
      "click b_change_delete\ntick 12 600\nexpect Gui.delete_name.Text Bob\n"
      "click b_delete_yes\ntick 12 600\nexpect GameState gsChangePlayer\nexpect Gui.players.Items Аня\n"
      "click b_change_delete\ntick 12 600\nexpect Gui.delete_name.Text Аня\n" +
      Press("Enter") +
      "expect GameState gsChangePlayer\nexpect ProfileCount 0\nexpect Gui.players.Items \n"
      "expect Gui.b_change_back.Enabled False\nexpect Gui.b_change_delete.Enabled False\n" +
      Press("Esc") +
      "expect GameState gsChangePlayer\n"
      "click b_change_create\ntick 12 50\ntype Cid\ntick 1 50\nclick b_create_create\ntick 12 50\n"
      "expect Gui.players.Items Cid\n" +
      Press("Esc") + "expect GameState gsMainMenu\nexpect PlayerName Cid\n" + Press("Esc") +
      "expect GameState gsExitGame\n" + Press("Enter") + "expect GameState gsExitScreen\n";
  ASSERT_EQ(Run(first), 0) << Err << Out;

  ASSERT_EQ(Run("until GameState gsMainMenu 3000 50\ntick 30 50\nexpect PlayerName Cid\n"
                "click b_mainmenu_presshere\ntick 12 50\nexpect GameState gsChangePlayer\n"
                "expect Gui.players.Items Cid\n"),
            0)
      << Err << Out;
}

}  // namespace
