// The driver plays stand-in levels with enemies and turrets: the hero falling onto an enemy
// stomps it, walking into one is hurt, a wall gun's shot hurts him once, and his red shot
// knocks an enemy out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "levels/map_loader.h"
#include "tools/lib/map_json.h"
#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {

class EnemiesE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    Program = std::string(VORPEL_BUILD_DIR) + "/game/vorpel_driver";
    ASSERT_TRUE(fs::exists(Program)) << "build vorpel_driver first: " << Program;
    char tmpl[] = "/tmp/vorpel_enemies_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    WriteStandinData(Dir, true);
  }
  void TearDown() override { fs::remove_all(Dir); }

  int Run(const std::string& script, std::string& out) {
    std::ofstream(Dir + "/script.txt") << script;
    const std::string cmd = "cd '" + Dir + "' && SDL_AUDIODRIVER=dummy VORPEL_PROGRAM_DIR='" + Dir + "' '" + Program +
                            "' script.txt >out.txt 2>&1";
    const int raw = std::system(cmd.c_str());
    std::ifstream e(Dir + "/out.txt");
    std::stringstream ss;
    ss << e.rdbuf();
    out = ss.str();
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string Program, Dir;
};

TEST_F(EnemiesE2E, FallingHeroStompsTheEnemyUnderTheStart) {
  std::string out;
  const int rc = Run(
      "play 2\n"
      "until EnemyStates 4,3 300 13\n"
      "expect HeroVY -1333.3333333333333\n"
      "expect Health 100\n"
      // The knocked-out enemy fades for about 1.2 s, then leaves.
      "tick 85 13\n"
      "expect EnemyCount 2\n"
      "until EnemyCount 1 15 13\n"
      "expect Health 100\n",
      out);
  EXPECT_EQ(rc, 0) << out;
}

TEST_F(EnemiesE2E, WalkingIntoThePatrollerHurts) {
  std::string out;
  const int rc = Run(
      "play 1 1\n"
      "until HeroInput 1 1000 13\n"
      "expect Health 100\n"
      "key down Right\n"
      "until Health 65 1000 13\n"
      "expect EnemyCount 2\n",
      out);
  EXPECT_EQ(rc, 0) << out;
}

// Level 1 without its own enemies and turrets, with a wall gun whose shot crosses the start
// point, a red fire bonus where the hero lands and a standing enemy ahead of him.
TEST_F(EnemiesE2E, WallGunHitsOnceAndARedShotKnocksAnEnemyOut) {
  TMapLoader map;
  ASSERT_TRUE(map.LoadFromFile(Dir + "/data/level1.map"));
  std::vector<TObjectInfo> objects;
  for (const TObjectInfo& o : map.Objects)
    if (o.Kind < 601 || o.Kind > 660) objects.push_back(o);
  auto add = [&](int32_t kind, double x, double y) -> TObjectInfo& {
    TObjectInfo o;
    o.Kind = kind;
    o.X = x;
    o.Y = y;
    o.Z = 6;
    objects.push_back(o);
    return objects.back();
  };
  // The hero stands at x 177..213, y 656..796 of the world; the shot leaves the muzzle at
  // (299, 780) heading up and left and meets him about 17 ticks later.
  TObjectInfo& gun = add(650, 253, 774);
  gun.RealParams = {{"ShootPeriod", 100}};
  add(530, 170, 710);
  TObjectInfo& enemy = add(601, 450, 694);
  enemy.CheckPoints = {{450, 694, {0}}};
  std::ofstream(Dir + "/data/level1.map", std::ios::binary) << WriteMap(map.Info, objects);

  std::string out;
  const int rc = Run(
      "play 1 1\n"
      "expect EnemyBulletCount 0\n"
      // The first cycle starts 2.5 s after the level's build, while the hero is still arriving.
      "until EnemyBulletCount 1 400 13\n"
      "expect Health 100\n"
      "until Health 80 60 13\n"
      // The next shot, 2.5 s later, passes through him while he is hurt or blinking.
      "tick 270 13\n"
      "expect Health 80\n"
      "expect BulletCount 0\n"
      "key down 17\n"
      "tick 1 13\n"
      "key up 17\n"
      "expect BulletCount 1\n"
      "until EnemyStates 4 60 13\n"
      "expect BulletCount 0\n",
      out);
  EXPECT_EQ(rc, 0) << out;
}

}  // namespace
