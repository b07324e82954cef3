// The stand-in campaign: between them the thirty maps use every kind of map object the level
// creates, and every level is finished by a scripted route through the whole program.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "levels/kind_table.h"
#include "levels/map_loader.h"
#include "objects/enemy.h"
#include "objects/tile_shapes.h"
#include "tests/support/driver_run.h"

namespace {

// Each level's map objects by kind, read back from the maps the generator wrote.
struct TCampaign {
  std::map<int, std::multiset<int32_t>> Kinds;  // level -> kinds
  std::map<int, std::set<std::string>> Images;  // level -> pictures the map names
};

const TCampaign& Campaign() {
  static const TCampaign campaign = [] {
    TCampaign c;
    if (StandinFolder().empty()) throw std::runtime_error("the generator did not write the stand-in data");
    for (int level = 1; level <= 30; ++level) {
      const std::string name = "data/level" + std::to_string(level) + ".map";
      TMapLoader map;
      map.LoadFromData(ReadWholeFile(StandinFolder() + "/" + name), name);
      for (const TObjectInfo& o : map.Objects) {
        c.Kinds[level].insert(o.Kind);
        if (!o.ImageName.empty()) c.Images[level].insert(o.ImageName);
      }
    }
    return c;
  }();
  return campaign;
}

// The levels that hold a kind.
std::set<int> LevelsWith(int32_t kind) {
  std::set<int> levels;
  for (const auto& [level, kinds] : Campaign().Kinds)
    if (kinds.count(kind)) levels.insert(level);
  return levels;
}

TEST(StandinCampaign, UsesEveryKindOfMapObject) {
  std::vector<int32_t> wanted;
  // Every terrain shape of every tileset.
  for (int32_t k = 0; k < 4000; ++k)
    if (FindTileShape(k) && !IsFreeTileKind(k)) wanted.push_back(k);
  // Jump pads, the eyed, lidded, animated and machine decorations, the spider, a plain one.
  for (int32_t k : {25, 30, 1030, 2030, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 416, 417,
                    418, 419, 420, 421, 422, 423, 424, 425, 426, 430, 431})
    wanted.push_back(k);
  // Ladders, tubes, both kinds of platform, fruit, crystals, bonuses, the exit, signs, hazards,
  // turrets.
  for (int32_t k : {333, 334, 335, 590, 580, 550, 510, 530, 531, 532, 533, 534, 800, 801, 802}) wanted.push_back(k);
  for (int32_t k = 570; k <= 579; ++k) wanted.push_back(k);
  for (int32_t k = 300; k <= 305; ++k) wanted.push_back(k);
  for (int32_t k = 500; k <= 512; ++k)
    if (k != 510) wanted.push_back(k);
  for (int32_t k = 701; k <= 706; ++k) wanted.push_back(k);
  for (int32_t k = 650; k <= 656; ++k) wanted.push_back(k);
  // Every enemy code that has pictures.
  for (int32_t k = 601; k <= 630; ++k)
    if (!TEnemy::Family(k).empty()) wanted.push_back(k);

  for (int32_t k : wanted) EXPECT_FALSE(LevelsWith(k).empty()) << "no level has kind " << k;
  EXPECT_EQ(LevelsWith(627), std::set<int>{30}) << "the boss is on level 30 only";
}

TEST(StandinCampaign, EveryLevelIsCompleteAndShowsSeveralKinds) {
  for (int level = 1; level <= 30; ++level) {
    const auto& kinds = Campaign().Kinds.at(level);
    EXPECT_EQ(kinds.count(999), 1u) << "level " << level << ": one start point";
    if (level < 30) {
      EXPECT_EQ(kinds.count(550), 1u) << "level " << level << ": one exit portal";
      EXPECT_GE(kinds.count(510), 2u) << "level " << level << ": crystals to open it";
    }
    std::set<TMapKindClass> classes;
    for (int32_t k : kinds) classes.insert(MapKindClass(k));
    EXPECT_GE(classes.size(), 6u) << "level " << level << " shows few kinds";
  }
}

// A teleporter sends to the slot in its tens: each level's teleporters have their targets or
// send nowhere (an empty slot sends nothing), and no two share a slot.
TEST(StandinCampaign, TeleportersComeInPairsWithTheirOwnSlots) {
  for (const auto& [level, kinds] : Campaign().Kinds) {
    std::set<int> own, targets;
    for (int32_t k : kinds)
      if (MapKindClass(k) == TMapKindClass::Portal) {
        EXPECT_TRUE(own.insert((k - 200) % 10).second) << "level " << level << " slot of " << k;
        targets.insert((k - 200) / 10);
      }
    if (own.empty()) continue;
    EXPECT_GE(own.size(), 2u) << "level " << level;
    bool leads = false;
    for (int t : targets) leads = leads || own.count(t);
    EXPECT_TRUE(leads) << "level " << level << ": no teleporter leads to another";
  }
}

// Each level played from its prompt by the driver's route: Right held, a jump when stuck or
// when a crystal or an enemy is ahead, steering onto it in the air, until the level is
// complete. Five levels a test so that ctest runs them side by side.
class EveryLevelFinishes : public TDriverRun, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevelFinishes, ByTheRoute) {
  const int first = GetParam();
  std::string script;
  for (int level = first; level < first + 5 && level < 30; ++level)
    script += "play " + std::to_string(level) + " 1\nroute 3000\nprint CurrentLevel RouteTicks LookupMisses\n";
  ASSERT_EQ(Run(script), 0) << Out << Err;
  for (int level = first; level < first + 5 && level < 30; ++level)
    EXPECT_NE(Out.find("CurrentLevel=" + std::to_string(level) + "\n"), std::string::npos) << Out;
  EXPECT_EQ(LastPrinted(Out, "LookupMisses"), "") << Out;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelFinishes, ::testing::Values(1, 6, 11, 16, 21, 26));

}  // namespace
