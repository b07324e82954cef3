// Animation traces and moving sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animated_sprite.h"
#include "tests/support/recording_canvas.h"

namespace {

// One run: SetAnim's arguments, the position to begin from and the state expected after each
// DoMove(dt). A move steps by speed x dt, so 10 and 0.1 advance one pattern.
struct Trace {
  const char* what;
  uint8_t mode;
  bool looped;
  int start, count;
  float speed, dt, pos0;
  std::vector<float> pos;       // AnimPos after each move
  std::vector<int> pattern;     // PatternIndex after each move
  bool animatingAtEnd;
};

TEST(SpriteAnimationTest, Traces) {
  // A looped run wraps only once it has passed its range: with start 4 and count 4, position 8
  // still shows and the next step, 9, returns to 4. Backward, 0.5 - 1 falls below 0 and goes to
  // the last pattern, 2. Patterns are cut toward zero, so -2.5 shows as -2.
  const Trace traces[] = {
      {"forward looped: S+N itself does not wrap", 0, true, 4, 4, 10, 0.1f, 4,
       {5, 6, 7, 8, 4, 5}, {5, 6, 7, 8, 4, 5}, true},
      {"forward once stops on the last pattern", 0, false, 0, 3, 10, 0.1f, 0,
       {1, 2, 3, 2, 2}, {1, 2, 3, 2, 2}, false},
      {"backward looped wraps below the start", 1, true, 0, 3, 1, 1, 0.5f,
       {2, 1, 0, 2}, {2, 1, 0, 2}, true},
      {"backward once stops on the start", 1, false, 2, 3, 1, 1, 3,
       {2, 2, 2}, {2, 2, 2}, false},
      {"back and forth looped turns past the ends", 2, true, 0, 4, 10, 0.25f, 0,
       {2.5f, 5.0f, 2.5f, 0.0f, -2.5f, 0.0f}, {2, 5, 2, 0, -2, 0}, true},
      // 10 x single(0.1) is a little over 1 and is added unrounded: the way back ends just below
      // the start, 1 - 10 x single(0.1), still pattern 0.
      {"back and forth once ends back at the start", 2, false, 0, 4, 10, 0.1f, 0,
       {1, 2, 3, 4, 5, 4, 3, 2, 1, -1.4901161193847656e-08f, -1.4901161193847656e-08f},
       {1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 0}, false},
  };
  for (const Trace& t : traces) {
    SCOPED_TRACE(t.what);
    TSpriteEngine e;
    auto* s = new TAnimatedSprite(&e);
    s->SetAnim("anim", t.start, t.count, t.speed, t.looped, false, true, t.mode);
    // Set after SetAnim so that a trace can begin away from its start, as 0.5 and 3 do.
    s->AnimPos = t.pos0;
    // The loop indexes pattern by the size of pos, so unequal lists must end the test here.
    ASSERT_EQ(t.pos.size(), t.pattern.size());
    for (size_t i = 0; i < t.pos.size(); ++i) {
      s->DoMove(t.dt);
      // The tolerance is four units in the last place, tight enough to tell -1.49e-08 from 0.
      EXPECT_FLOAT_EQ(s->AnimPos, t.pos[i]) << "move " << i;
      EXPECT_EQ(s->PatternIndex, t.pattern[i]) << "move " << i;
      EXPECT_EQ(s->FrameNumber, t.pattern[i]) << "move " << i;
    }
    EXPECT_EQ(s->DoAnimate != 0, t.animatingAtEnd);
    EXPECT_EQ(s->PingPongAtEnd, 0);
    EXPECT_EQ(s->PingPongAtStart, 0);
  }
}

TEST(SpriteAnimationTest, StoppedOrStillSpritesKeepTheirPattern) {
  TSpriteEngine e;
  auto* s = new TAnimatedSprite(&e);
  s->SetAnim("anim", 0, 8, 10, true, true, true, 0);
  EXPECT_EQ(s->MirrorX, 1);
  // Position 0 would never give pattern 6, so any recalculation in DoMove shows up. Moving and
  // DoAnimate are then cleared in turn, because either one alone must hold the pattern.
  s->PatternIndex = 6;
  s->Moving = 0;
  s->DoMove(0.5f);
  EXPECT_EQ(s->AnimPos, 0.0f);
  EXPECT_EQ(s->PatternIndex, 6);

  s->Moving = 1;
  s->DoAnimate = 0;
  s->DoMove(0.5f);
  EXPECT_EQ(s->PatternIndex, 6);

  // SetAnimNoMirror keeps mirror and the stopped state.
  s->SetAnimNoMirror("anim", 2, 2, 1, false, 1);
  EXPECT_EQ(s->MirrorX, 1);
  EXPECT_EQ(s->DoAnimate, 0);
  EXPECT_EQ(s->PlayMode, 1);
}

TEST(SpriteAnimationTest, NewAnimationKeepsThePositionAndWrapsIntoRange) {
  TSpriteEngine e;
  auto* s = new TAnimatedSprite(&e);
  s->SetAnim("run", 5, 4, 10, true, false, true, 0);
  s->AnimPos = 7.3f;
  s->SetAnim("jump", 0, 4, 10, true, false, true, 0);
  EXPECT_FLOAT_EQ(s->AnimPos, 7.3f);
  // 7.3 + 1 = 8.3 is past the new end, 4. The position restarts at 0; taking off one length would
  // leave 4.3.
  s->DoMove(0.1f);
  EXPECT_EQ(s->AnimPos, 0.0f);
  EXPECT_EQ(s->PatternIndex, 0);

  s->SetAnimStart(0);  // equal: nothing
  s->AnimPos = 2.5f;
  s->SetAnimStart(0);
  EXPECT_EQ(s->AnimPos, 2.5f);
  // Unlike SetAnim, which left 7.3 in place when the start went from 5 to 0, a changed start here
  // also moves the position.
  s->SetAnimStart(3);
  EXPECT_EQ(s->AnimPos, 3.0f);
}

TEST(SpriteAnimationTest, SetAnimLooksTheImageUp) {
  TAsphyreImages images;
  images.Add(MakeTestImage("walk", 16, 16, 8));
  TSpriteEngine e;
  e.Images = &images;
  auto* s = new TAnimatedSprite(&e);
  s->SetAnim("Walk", 0, 8, 10, true, false, true, 0);
  // The lookup ignores case, while the sprite keeps the name as it was given.
  EXPECT_EQ(s->Image(), images.Item(0));
  EXPECT_EQ(s->ImageName(), "Walk");
}

TEST(SpriteAnimationTest, AssignCopiesTheAnimation) {
  TSpriteEngine e;
  auto* a = new TAnimatedSprite(&e);
  a->SetAnim("x", 3, 5, 7.5f, false, false, false, 2);
  a->X = 42;
  auto* b = new TAnimatedSprite(&e);
  b->Assign(*a);
  EXPECT_EQ(b->AnimStart, 3);
  EXPECT_EQ(b->AnimPos, 3.0f);  // through SetAnimStart
  EXPECT_EQ(b->AnimCount, 5);
  EXPECT_EQ(b->AnimSpeed, 7.5f);
  EXPECT_EQ(b->Looped, 0);
  EXPECT_EQ(b->DoAnimate, 0);
  EXPECT_EQ(b->X, 42.0f);
}

TEST(PlayerSpriteTest, SpeedBoundsAndHeadings) {
  TSpriteEngine e;
  auto* s = new TPlayerSprite(&e);
  s->MinSpeed = 0;
  s->MaxSpeed = 40;
  for (auto [in, out] : {std::pair{50.0f, 40.0f}, {-5.0f, 0.0f}, {12.5f, 12.5f}}) {
    s->SetSpeed(in);
    EXPECT_EQ(s->Speed, out) << in;
  }

  struct Heading {
    int dir;
    float vx, vy;
  } headings[] = {{0, 20, 0}, {64, 0, 20}, {128, -20, 0}, {192, 0, -20}, {320, 0, 20}, {-64, 0, -20}, {32, 14.142136f, 14.142136f}};
  for (const Heading& h : headings) {
    s->Direction = h.dir;
    // SetSpeed clamps the speed and then derives the velocity from Direction, so Direction has to
    // be set first. A full turn is 256 units with y pointing down: 64 is straight down, 320 wraps
    // to 64 and -64 to 192.
    s->SetSpeed(20);
    EXPECT_NEAR(s->VelocityX, h.vx, 1e-5) << h.dir;
    EXPECT_NEAR(s->VelocityY, h.vy, 1e-5) << h.dir;
  }
  EXPECT_EQ(Cos256(0), 1.0);
  EXPECT_EQ(Sin256(64), Cos256(0));
}

TEST(PlayerSpriteTest, AccelerateDecelerateAndMove) {
  TSpriteEngine e;
  auto* s = new TPlayerSprite(&e);
  s->MinSpeed = 10;
  s->MaxSpeed = 30;
  s->Acceleration = 100;
  s->Direction = 0;
  s->SetSpeed(20);
  s->Accelerate(0.05f);
  EXPECT_FLOAT_EQ(s->Speed, 25);
  // 25 + 100 x 1 is far over the limit, so the speed stops at MaxSpeed and the velocity follows
  // the clamped value.
  s->Accelerate(1);
  EXPECT_EQ(s->Speed, 30);
  EXPECT_FLOAT_EQ(s->VelocityX, 30);
  s->Decelerate(1);
  EXPECT_EQ(s->Speed, 10);

  // Moves by the velocity as set, not recomputed from the speed.
  s->X = 100;
  s->Y = 100;
  s->VelocityX = 0;
  s->VelocityY = -30;
  // Speed is still 10 along direction 0, so a recomputed velocity would shift X by 5. The stored
  // one moves Y by -30 x 0.5 = -15.
  s->DoMove(0.5f);
  EXPECT_EQ(s->X, 100.0f);
  EXPECT_EQ(s->Y, 85.0f);
  // The step is added unrounded: 1 - 10 x single(0.1) is just below 0, not 0.
  s->Y = 1;
  s->VelocityY = -10;
  s->DoMove(0.1f);
  EXPECT_EQ(s->Y, -1.4901161193847656e-08f);
}

}  // namespace
