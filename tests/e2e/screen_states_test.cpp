// Every screen state the game defines is entered by at least one scripted play-through
// (playthrough_test.cpp, which ctest runs first: each leaves the states it entered in
// BUILD/e2e_states/NAME.states).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "shell/game_types.h"
#include "tests/support/driver_run.h"

namespace {

// The play-throughs and what they leave.
const char* const kPlaythroughs[] = {"first_start", "hazard_game_over", "options", "exit_screen",
                                     "boss_level",  "damaged_map",      "damaged_archive", "damaged_settings"};

// States no play-through enters, and why.
const std::map<std::string, std::string> kNotEntered = {
    {"gsReserved10", "no screen has this number"},
    {"gsReserved15", "no screen has this number"},
    {"gsResumeDelay", "nothing opens it and it has no handlers"},
};

TEST(ScreenStates, EveryStateIsEnteredBySomePlaythrough) {
  std::set<std::string> entered;
  for (const char* name : kPlaythroughs) {
    const std::string text = ReadWholeFile(StatesFolder() + "/" + name + ".states");
    ASSERT_FALSE(text.empty()) << "no states from the play-through " << name << " (run e2e_playthrough_test first)";
    std::istringstream in(text);
    for (std::string state; std::getline(in, state);) entered.insert(state);
  }
  for (int s = 0; s < kScreenStateCount; ++s) {
    const std::string name = ScreenStateName(s);
    const auto why = kNotEntered.find(name);
    if (why != kNotEntered.end()) {
      EXPECT_FALSE(entered.count(name)) << name << " is entered now: take it off the list (" << why->second << ")";
      continue;
    }
    EXPECT_TRUE(entered.count(name)) << "no play-through enters " << name;
  }
}

}  // namespace
