// Clearing a level forgets the teleporters it placed, even one whose sprite the clear keeps.
#include <gtest/gtest.h>

#include "levels/game_level.h"
#include "objects/signs.h"
#include "tests/objects/pickup_fixture.h"

namespace {

class LevelClearTest : public PickupFixture {};

TEST_F(LevelClearTest, PortalSlotsAreEmptiedEvenWhenTheSpriteStays) {
  AddImage("teleport", 120, 60, 9);
  AddImage("cursor", 16, 16);
  Form1->Portals[1] = new TPortal(Engine, 201, "teleport", 100, 200, 3);
  // A sprite showing the cursor picture outlives the clear; its slot must not.
  auto* kept = new TPortal(Engine, 210, "cursor", 600, 300, 3);
  Form1->Portals[0] = kept;
  Level->Clear();
  bool stays = false;
  for (TSprite* s : Engine->Sprites()) stays = stays || s == kept;
  ASSERT_TRUE(stays);
  for (size_t i = 0; i < Form1->Portals.size(); ++i) EXPECT_FALSE(Form1->Portals[i]) << i;
}

}  // namespace
