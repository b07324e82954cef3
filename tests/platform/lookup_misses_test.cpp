#include "platform/lookup_misses.h"

#include <gtest/gtest.h>

#include "engine/particle_manager.h"
#include "platform/fonts.h"
#include "platform/images.h"
#include "tests/support/recording_canvas.h"

// Every lookup that finds nothing is listed once, by kind, and a lookup that finds its name
// adds nothing: the whole-program runs rely on both to tell a complete data set.
TEST(LookupMisses, ListsEachNameNotFoundOnceByKind) {
  ClearLookupMisses();
  TAsphyreImages images;
  images.Add(MakeTestImage("Hero", 8, 8));
  TAsphyreFonts fonts;
  TXParticleManager particles;
  EXPECT_NE(images.ImageByName("HERO"), nullptr);
  EXPECT_TRUE(LookupMisses().empty());
  images.ImageByName("Door_Open");
  images.IndexOf("door_open");
  fonts.FindFont("Big");
  particles.Spawn("Smoke", 0, 0);
  EXPECT_EQ(LookupMisses(), (std::vector<std::string>{"font:big", "image:door_open", "particle:smoke"}));
  ClearLookupMisses();
  EXPECT_TRUE(LookupMisses().empty());
}
