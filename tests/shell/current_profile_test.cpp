/*
 * Tests that CurrentProfileSlot follows the global CurrentProfile, falls back to slot 0 for an
 * index outside 0 to 9, and gives access to the form's own slot rather than a copy.
 */
#include <gtest/gtest.h>

#include <climits>

#include "shell/form1.h"
#include "shell/globals.h"

namespace {

TEST(CurrentProfile, IndexOutsideTheSlotsReadsSlotZero) {
  ResetGlobals();
  TForm1 form;
  for (int i = 0; i < 10; ++i) form.Profiles[i].Name = "p" + std::to_string(i);
  const struct {
    int32_t Index;
    const char* Expected;
  } cases[] = {{0, "p0"}, {9, "p9"}, {4, "p4"}, {10, "p0"}, {-1, "p0"}, {INT32_MIN, "p0"}};
  for (const auto& c : cases) {
    CurrentProfile = c.Index;
    EXPECT_EQ(form.CurrentProfileSlot().Name, c.Expected) << c.Index;
    EXPECT_EQ(static_cast<const TForm1&>(form).CurrentProfileSlot().Name, c.Expected);
  }
  CurrentProfile = 3;
  form.CurrentProfileSlot().Score = 77;  // writes go to the real slot
  EXPECT_EQ(form.Profiles[3].Score, 77);
  // The global outlives the form, so the index 3 must not leak into later tests.
  ResetGlobals();
}

}  // namespace
