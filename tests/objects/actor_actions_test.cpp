// The hero's damage, death, shots, bonuses, teleports and effects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particle_system.h"
#include "menus/scene_links.h"
#include "objects/actor.h"
#include "objects/bullets.h"
#include "objects/decoration.h"
#include "objects/enemy.h"
#include "objects/hud.h"
#include "platform/random.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/hero_world.h"

namespace {

// World.Hero makes a new hero on each call, so one test can compare several. FrameTime and Form1
// are globals, and a test that depends on the frame length sets it first.
class ActorActionsTest : public ::testing::Test {
 protected:
  THeroWorld World;
  // Among equal depths the engine lists the newest first.
  TPlayerBullet* LastBullet() {
    // The first match is therefore the latest shot; the result is null when no bullet exists.
    for (TSprite* s : World.W->Engine->Sprites())
      if (auto* b = dynamic_cast<TPlayerBullet*>(s)) return b;
    return nullptr;
  }
};

// 31 - 30 leaves 1 and he is only thrown back, while 30 - 30 leaves 0 and he dies. Hurt is set in
// both cases, so Dying is what tells them apart.
TEST_F(ActorActionsTest, AHitForTheRemainingHealthKillsOneLessHurts) {
  TActor* h = World.Hero();
  h->Health = 31;
  h->Hit(30);
  EXPECT_EQ(h->Health, 1);
  EXPECT_TRUE(h->Hurt);
  EXPECT_FALSE(h->Dying);
  EXPECT_FALSE(h->InputEnabled);
  EXPECT_DOUBLE_EQ(h->VY, -10000.0 / 7);
  EXPECT_EQ(h->ImageName(), "actor_dead");

  TActor* g = World.Hero();
  g->Health = 30;
  g->Hit(30);
  EXPECT_EQ(g->Health, 0);
  EXPECT_TRUE(g->Dying);
  EXPECT_TRUE(g->Hurt);
  EXPECT_TRUE(Form1->LifeLost);
  EXPECT_EQ(g->VY, -2600);
  EXPECT_EQ(g->MoveCode, 11);
  EXPECT_EQ(g->Z(), 400);
}

TEST_F(ActorActionsTest, HurtFor200TicksThenBlinkingFor170) {
  // At this frame length one frame counts as one tick, which lets the test count frames instead of
  // ticks.
  FrameTime = 1.0f / 75;
  TActor* h = World.Hero();
  h->Hit(10);
  int frames = 0;
  // The frame limit keeps a hero who never recovers from hanging the test; the count below then
  // fails.
  while (h->Hurt && frames < 1000) {
    h->Update(FrameTime);
    ++frames;
  }
  EXPECT_EQ(frames, 201);  // 200 ticks down to 0, then the end on the next frame
  EXPECT_TRUE(h->InputEnabled);
  EXPECT_TRUE(h->Blinking);
  h->Update(FrameTime);
  EXPECT_EQ(h->Alpha, 120);  // the first blinking frame, from alpha 0
  // Starts at 1 because the frame above already blinked: 170 ticks and the closing frame make 171.
  int blinking = 1;
  while (h->Blinking && blinking < 1000) {
    h->Update(FrameTime);
    ++blinking;
    EXPECT_GE(h->Alpha, 120);
  }
  EXPECT_EQ(blinking, 171);
  EXPECT_EQ(h->Alpha, 255);
}

TEST_F(ActorActionsTest, DeathFallDriftsByTwoDrawsAndEndsBelow650) {
  // Restarts the random sequence so that both drifts are repeatable. Another draw made before or
  // between the two deaths would change the expected values.
  ResetGameRandom();
  TActor* a = World.Hero();
  a->Die();
  TActor* b = World.Hero();
  b->Die();
  EXPECT_DOUBLE_EQ(a->DeathDrift, 1.0);
  EXPECT_DOUBLE_EQ(b->DeathDrift, -1.2);

  FrameTime = 1.0f / 70;
  Form1->CameraX = 0;
  const float x = b->X;
  int frames = 0;
  // A dead sprite stays in memory until FreeDead runs, so its position can still be read after the
  // loop.
  while (!b->Dead() && frames < 1000) {
    b->Update(FrameTime);
    ++frames;
  }
  EXPECT_GT(b->Y, 650);
  EXPECT_LT(b->X, x);
  EXPECT_EQ(Form1->CameraDeltaY, 0);  // the camera stays
}

TEST_F(ActorActionsTest, FireCostsEnergyAndCoolsDown) {
  struct Case {
    // A shot costs 34 and the energy stops at 0: 35 leaves 1, 150 leaves 116, and 10 still fires
    // but leaves 0.
    int32_t energy, left;
  } cases[] = {{35, 1}, {34, 0}, {10, 0}, {150, 116}};
  for (const Case& c : cases) {
    TActor* h = World.Hero(300, 300);
    h->GiveBonus(0);
    // Set after GiveBonus, because a bonus can fill the energy itself, as bonus 2 does with 500.
    h->Energy = c.energy;
    h->Fire();
    EXPECT_EQ(h->Energy, c.left) << c.energy;
    EXPECT_EQ(h->FireCooldown, 50);
    h->Fire();  // still cooling down
    EXPECT_EQ(h->Energy, c.left) << c.energy;
  }
  // The start point and heading by facing; blue fire is kind 3.
  TActor* h = World.Hero(300, 300);
  h->GiveBonus(1);
  h->SetMoveDirection(0);
  h->Fire();
  TPlayerBullet* left = LastBullet();
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->Kind, 3);
  // Facing left the shot starts 30 pixels inside his left edge, 300 + 30, and facing right 30
  // inside the right edge. Its height is 300 + 75.
  EXPECT_EQ(left->X, 330);
  EXPECT_EQ(left->Y, 375);
  EXPECT_EQ(left->Heading, 180);
  h->FireCooldown = 0;
  h->GiveBonus(0);
  h->SetMoveDirection(3);
  h->Fire();
  TPlayerBullet* right = LastBullet();
  EXPECT_EQ(right->Kind, 0);
  EXPECT_EQ(right->X, 300 + kHeroW - 30);
  EXPECT_EQ(right->Heading, 0);
  // Held fire shoots again only after 50 ticks.
  FrameTime = 1.0f / 75;
  World.Hold(5);
  // Enough for both shots, 150 to 116 to 82. At 0 a shot would not change the energy and the loop
  // below would miss it.
  h->Energy = 150;
  int shots = 0;
  // The cooldown of 50 from the last Fire is still running, so the first shot has to wait too. Two
  // such waits fit into 101 frames, a third does not.
  for (int i = 0; i < 101; ++i) {
    const int32_t before = h->Energy;
    h->Update(FrameTime);
    if (h->Energy != before) ++shots;
  }
  EXPECT_EQ(shots, 2);
}

TEST_F(ActorActionsTest, BonusesAndTheGlidePhysics) {
  auto* bar = new TBar(World.W->Engine, 1, 100, 10);
  Form1->BonusBar = bar;
  // Hidden first, so that a visible bar later can only come from GiveBonus.
  bar->SetVisible(0);
  TActor* h = World.Hero();
  h->GiveBonus(2);
  EXPECT_EQ(h->Weapon, 2);
  EXPECT_TRUE(h->Flying);
  EXPECT_EQ(h->Energy, 500);
  EXPECT_EQ(bar->MaxValue, 500);
  EXPECT_EQ(bar->Value, 500);
  EXPECT_EQ(bar->ImageName(), "bonus_bar_flyfill");
  EXPECT_EQ(bar->Visible, 1);
  // The glide physics come with the next switch into the fall.
  EXPECT_EQ(h->Gravity, 4200);
  // State 2 is the fall. Gliding cuts the gravity to a fifth, 4200 / 5 = 840, and leaving the fall
  // brings the full value back.
  h->SetAnimState(2);
  EXPECT_EQ(h->Gravity, 840);
  EXPECT_EQ(h->MaxFall, 300);
  EXPECT_EQ(h->LandingVY, 40);
  h->SetAnimState(1);
  EXPECT_EQ(h->Gravity, 4200);
  // The shell timer drains it.
  DrainGlideEnergy();
  EXPECT_EQ(h->Energy, 499);
  h->EndBonus();
  EXPECT_EQ(h->Weapon, -1);
  EXPECT_FALSE(h->Flying);
  EXPECT_EQ(bar->Visible, 0);
  h->GiveBonus(7);  // no such bonus
  EXPECT_EQ(h->Weapon, -1);
}

TEST_F(ActorActionsTest, TeleportPlacesTheCamera) {
  struct Case {
    double x, y;
    // The camera offset is added to the map position: 1000 - 630 puts him at 370 on the screen. At
    // the map's edges it stops at 0, at 800 - 3000 = -2200 and at 600 - 1000 = -400.
    double cameraX, cameraY;
    // Both are 1 while the camera can move either way. At the left edge they are 0 and 2, at the
    // right edge 2 and 0.
    int32_t right, left;
  } cases[] = {
      {1000, 100, -630, 200, 1, 1},   // near the top
      {1000, 800, -630, -400, 1, 1},  // 200 above the bottom of a 1000-px map
      {1000, 500, -630, -250, 1, 1},
      {100, 500, 0, -250, 0, 2},
      {2900, 500, -2200, -250, 2, 0},
  };
  auto* back = new TBack(World.W->Engine, "actor_stand", 1, -80);
  Form1->ParallaxBack = back;
  for (const Case& c : cases) {
    TActor* h = World.Hero();
    h->TeleportTo(c.x, c.y);
    EXPECT_EQ(Form1->CameraX, c.cameraX) << c.x << "," << c.y;
    EXPECT_EQ(Form1->CameraY, c.cameraY) << c.x << "," << c.y;
    EXPECT_EQ(h->X, float(c.x + c.cameraX));
    EXPECT_EQ(h->Y, float(c.y + c.cameraY));
    EXPECT_EQ(h->RightScroll, c.right);
    EXPECT_EQ(h->LeftScroll, c.left);
    EXPECT_FLOAT_EQ(back->X, float(2.0 * kHeroW * c.cameraX / 3000));
  }
  // No parallax layer and a map of no width: nothing to place, no division.
  back->Kill();
  // Kill only marks the layer; it is gone once FreeDead has run.
  World.W->Engine->FreeDead();
  World.W->Level->MapLoader.Info.Width = 0;
  World.Hero()->TeleportTo(100, 500);
  EXPECT_EQ(Form1->CameraX, 0);
}

TEST_F(ActorActionsTest, TeleportDepartureThenArrivalGivesTheInputBack) {
  FrameTime = 1.0f / 75;
  TActor* h = World.Hero();
  // These four lines put him into the departure by hand; the updates below must do the rest.
  h->TeleportTarget = {1000, 500};
  h->Teleporting = true;
  h->InputEnabled = false;
  h->SetAnimState(9);
  int frames = 0;
  while (!h->Arriving && frames < 200) h->Update(FrameTime), ++frames;
  // Stops here if the first loop ended at its limit, since the second loop would then be skipped.
  // The frame count runs on, so 400 covers both halves.
  ASSERT_TRUE(h->Arriving);
  EXPECT_EQ(h->PatternIndex, 7);
  // The target 1000 with the camera at -630, as in the table of the test above.
  EXPECT_EQ(h->X, 370);
  while (h->Arriving && frames < 400) h->Update(FrameTime), ++frames;
  EXPECT_FALSE(h->Arriving);
  EXPECT_TRUE(h->InputEnabled);
  EXPECT_EQ(h->AnimState, 0);
}

TEST_F(ActorActionsTest, EffectsThatEndedOrWereFreedAreDropped) {
  TActor* h = World.Hero();
  auto* running = new TXParticleSystem(4);
  // Makes this system count as still running; the finished one keeps its initial timer and counts
  // as ended.
  running->EmitTimer = 0;
  auto* finished = new TXParticleSystem(4);
  auto* freed = new TXParticleSystem(4);
  h->Effects = {freed, running, finished};
  delete freed;
  h->DoDraw();
  ASSERT_EQ(h->Effects.size(), 1u);
  EXPECT_EQ(h->Effects[0].Get(), running);
  // DoDraw only drops its handles and deletes no system, so the test frees the two that are left.
  delete running;
  delete finished;
}

TEST_F(ActorActionsTest, PlayAndLostLifeFramesAfterTheHeroIsFreed) {
  TActor* h = World.Hero();
  h->GiveBonus(2);
  h->Kill();
  EXPECT_FALSE(Form1->HeroAlive);
  EXPECT_EQ(h->Weapon, -1);
  World.W->Engine->FreeDead();
  EXPECT_FALSE(Form1->Hero);
  // Whatever sets HeroAlive again, the handle is checked.
  Form1->HeroAlive = true;
  for (TScreenState s : {gsPlaying, gsLostLife}) {
    GameState = s;
    // Nothing is compared here: the test passes if both calls return without using the freed hero.
    SceneServices().HeroUpdate(FrameTime);
    DrainGlideEnergy();
  }
}

TEST_F(ActorActionsTest, FireKicksAStunnedEnemyInsteadOfShooting) {
  for (const char* s : {"_go", "_at", "_stand", "_konf"}) World.W->AddImage(TEnemy::Family(601) + s, 140, 110, 10);
  TObjectInfo o;
  o.Kind = 601;
  o.X = 300, o.Y = 300, o.Z = 4;
  o.CheckPoints = {{300, 300, {}}};
  auto* far = new TEnemy(World.W->Engine, World.W->AddObject(o));
  auto* near = new TEnemy(World.W->Engine, World.W->AddObject(o));
  TActor* h = World.Hero(300, 300);
  h->GiveBonus(0);
  h->Energy = 150;
  for (TEnemy* e : {far, near}) {
    e->SetX(320);
    e->SetY(320);
    e->Stunned = 1;
    e->HitQuad = QuadBox(h->Quad.X1 + 10, h->Quad.Y1 + 10, 40, 40);  // overlapping his quad
  }
  // Only the position changes, 550 - 300 = 250 away, while his hit quad still overlaps the hero.
  // The distance alone must rule him out.
  far->SetX(550);  // 200 away or more: out of reach
  h->FindKickableEnemy();
  ASSERT_TRUE(h->KickFound);
  EXPECT_EQ(World.W->Engine->SpriteAt(h->KickTarget), near);
  World.Hold(5);
  h->HandleInput();
  EXPECT_EQ(near->State, 4);  // knocked out
  EXPECT_NE(far->State, 4);
  // A shot would have cost 34.
  EXPECT_EQ(h->Energy, 150);  // no shot
  // Not stunned or not kickable: nothing to kick.
  near->Stunned = 0;
  // The search must also clear the result of the earlier one, which had found this same enemy.
  h->FindKickableEnemy();
  EXPECT_FALSE(h->KickFound);
}

}  // namespace
