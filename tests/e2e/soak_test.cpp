// Whole-program runs on fresh stand-in data: a short random-input soak over menus and play
// for a few seeds, and every level played for a while with nothing the game looks up missing.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver_run.h"

namespace {

// Seeds run as tests of their own so that ctest can run them side by side.
class RandomInput : public TDriverRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(RandomInput, OverMenusAndPlayEndsNothingAndShowsNoDialog) {
  EXPECT_EQ(Run(std::string("soak ") + GetParam() + " 1200\nprint GameState LookupMisses\n"), 0) << Out << Err;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::Values("1", "2", "77"));

// Six levels a test, each played for two seconds after its prompt. The misses add up over the
// run, so the first level that shows one is the one that lacks it.
class EveryLevel : public TDriverRun, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, FindsEveryNameItLooksUp) {
  const int first = GetParam();
  std::string script;
  for (int level = first; level < first + 6; ++level)
    script += "play " + std::to_string(level) + "\ntick 100 20\nprint CurrentLevel LookupMisses\n";
  ASSERT_EQ(Run(script), 0) << Out << Err;
  for (int level = first; level < first + 6; ++level)
    EXPECT_NE(Out.find("CurrentLevel=" + std::to_string(level) + "\nLookupMisses=\n"), std::string::npos) << Out << Err;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Values(1, 7, 13, 19, 25));

}  // namespace
