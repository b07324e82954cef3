/*
 * Checks how TAsphyreImages finds images by name and by index, what it returns on a miss, and that
 * pointers handed out by Add survive later growth of the list.
 */
#include "platform/images.h"

#include <gtest/gtest.h>

#include "tests/support/recording_canvas.h"

TEST(ImageList, LookupIgnoresAsciiCaseAndTakesTheFirstMatch) {
  TAsphyreImages list;
  TAsphyreImage* first = list.Add(MakeTestImage("Hero", 8, 8));
  list.Add(MakeTestImage("tiles", 8, 8));
  // Differs from the first name in case alone, so the lookup of "hero" has two candidates and must
  // return the earlier one.
  TAsphyreImage* second = list.Add(MakeTestImage("HERO", 8, 8));
  EXPECT_EQ(list.ImageByName("hero"), first);
  EXPECT_EQ(list.IndexOf("TILES"), 1);
  EXPECT_EQ(list.ImageByName("missing"), nullptr);
  EXPECT_EQ(list.IndexOf("missing"), -1);
  list.RemoveLast();
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.ImageByName("Hero"), first);
  EXPECT_NE(first, second);
  // Handles stay valid across appends.
  for (int i = 0; i < 100; ++i) list.Add(MakeTestImage("x" + std::to_string(i), 4, 4));
  EXPECT_EQ(list.Item(0), first);
  EXPECT_EQ(list.Item(-1), nullptr);
  EXPECT_EQ(list.Item(list.Count()), nullptr);
}
