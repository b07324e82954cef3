/*
 * Builds the one table that pairs the layout's button names with their click handlers. BuildTable
 * first gives each known name a handler that does nothing, then overwrites those for which a
 * screen supplies a real one. MenuButtons hands out the finished table, which is built on first
 * use and not changed afterwards.
 */
#include "menus/menu_buttons.h"

#include <string>

#include "menus/high_scores.h"
#include "menus/choose_level.h"
#include "menus/logo_story.h"
#include "menus/main_menu.h"
#include "menus/options.h"
#include "menus/player_screens.h"
#include "menus/play_screens.h"
#include "menus/score_sequence.h"

namespace {

// Buttons whose screens are not built yet: clicking them does nothing.
const char* const kButtonNames[] = {
    "b_mainmenu_startgame", "b_mainmenu_highscore", "b_mainmenu_options", "b_mainmenu_help",
    "b_mainmenu_exit", "b_mainmenu_presshere", "b_mainmenu_logo",
    "b_exit_yes", "b_exit_no",
    "b_help_back", "b_help_previous", "b_help_next",
    "b_highscore_back", "b_highscore_clear", "b_highscore_view", "b_highscore_easy", "b_highscore_medium",
    "b_highscore_hard",
    "b_clear_yes", "b_clear_no",
    "b_change_back", "b_change_delete", "b_change_create",
    "b_create_create", "b_delete_yes", "b_delete_no", "b_entername_create",
    "b_options_back", "b_options_graphics", "b_options_sound", "b_options_controls", "b_options_tips",
    "b_options_Story",
    "b_sound_back", "b_sound_musicmin", "b_sound_musicmax", "b_sound_fxmin", "b_sound_fxmax",
    "b_graphics_back", "b_graphics_fullscreen", "b_graphics_antialias", "b_graphics_vsync",
    "b_graphics_resolution_prev", "b_graphics_resolution_next",
    "b_controls_back", "b_controls_default",
    "b_exitmm_yes", "b_exitmm_no",
    "b_yourscore_next", "b_ycountry_next", "b_sendscore_yes", "b_sendscore_no",
    "b_choosedif_back", "b_choosedif_easy", "b_choosedif_medium", "b_choosedif_hard",
    "b_stagecomplete_next",
    "b_howtoplay_ok", "b_howtoplay_tips", "b_howtoplay_left", "b_howtoplay_right",
    "b_story_next", "b_story_check",
    "b_cl_back", "b_cl_page1", "b_cl_page2", "b_cl_page3",
};

// The name list decides which buttons exist; the screens only fill in handlers. A screen's button
// with an unlisted name is dropped without a message, so a new button must be added to the list as
// well. If two screens supply the same name, the later one in the list of screens wins.
std::vector<TMenuButton> BuildTable() {
  std::vector<TMenuButton> table;
  for (const char* name : kButtonNames) table.push_back({name, [](TGameMenu&, TGuiComponent*) {}});
  // Adds the 30 level buttons, from "b_cl_1_1" to "b_cl_3_10", with the page first and the place
  // second.
  for (int page = 1; page <= 3; ++page)
    for (int place = 1; place <= 10; ++place)
      table.push_back({"b_cl_" + std::to_string(page) + "_" + std::to_string(place),
                       [](TGameMenu&, TGuiComponent*) {}});
  // Each built screen puts its handlers in place of the empty ones.
  for (const auto& screen : {MainMenuButtons(), PlayScreenButtons(), ScoreSequenceButtons(), HighScoreButtons(),
                             OptionsButtons(), ChooseLevelButtons(), LogoStoryButtons(),
                             PlayerScreenButtons()})
    for (const TMenuButton& b : screen)
      for (TMenuButton& t : table)
        if (t.Name == b.Name) t.Handler = b.Handler;
  return table;
}

}  // namespace

// The table is built on the first call, so it does not depend on the order in which static objects
// are set up. The returned reference stays valid until the program ends.
const std::vector<TMenuButton>& MenuButtons() {
  static const std::vector<TMenuButton> table = BuildTable();
  return table;
}
