// The depth-ordered list, passes, the dead list, handles and collision.
#include "engine/sprite_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/recording_canvas.h"

namespace {

// Shared by all the log sprites. The fixture's Engine is destroyed after a test body ends, so its
// sprites still add "free" entries then; SetUp empties the list before the next test reads it.
std::vector<std::string> Log;

// Logs its moves and its destruction; may run an action on its first move.
class TLogSprite : public TSprite {
 public:
  // The base constructor runs first and puts the sprite in the engine's list, so a nonzero z
  // re-sorts a sprite that is already listed. Name is set by then, so any later log entry carries
  // it.
  TLogSprite(TSpriteEngine* e, const std::string& name, int z = 0) : TSprite(e) {
    SetName(name);
    SetZ(z);
  }
  ~TLogSprite() override { Log.push_back("free " + Name); }
  void DoMove(float) override {
    // The move is logged before the action runs, so this entry precedes whatever the action adds.
    Log.push_back(Name);
    if (OnFirstMove) {
      // The action is moved out and the member cleared before the call. A sprite can be visited
      // twice in one pass, and the second visit must not run it again; a moved-from std::function
      // need not be empty, hence the explicit nullptr.
      auto f = std::move(OnFirstMove);
      OnFirstMove = nullptr;
      f();
    }
  }
  void OnCollision(TSprite* other) override { Log.push_back(Name + " hit " + other->Name); }
  std::function<void()> OnFirstMove;
};

std::vector<std::string> Order(const TSpriteEngine& e) {
  std::vector<std::string> out;
  for (TSprite* s : e.Sprites()) out.push_back(s->Name);
  return out;
}

class SpriteEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Log.clear(); }
  TAsphyreImages Images;
  TRecordingCanvas Canvas;
  // Declared last, so it is destroyed first, while the Images and Canvas it may point to still
  // exist.
  TSpriteEngine Engine;
};

TEST_F(SpriteEngineTest, EqualDepthsNewestFirstAndSetZKeepsOrMovesPlace) {
  new TLogSprite(&Engine, "low", 1);
  auto* a = new TLogSprite(&Engine, "A", 5);
  new TLogSprite(&Engine, "B", 5);
  new TLogSprite(&Engine, "C", 5);
  new TLogSprite(&Engine, "high", 9);
  EXPECT_EQ(Order(Engine), (std::vector<std::string>{"low", "C", "B", "A", "high"}));

  a->SetZ(5);  // same depth: stays last among the fives
  EXPECT_EQ(Order(Engine), (std::vector<std::string>{"low", "C", "B", "A", "high"}));

  auto* d = new TLogSprite(&Engine, "D", 0);
  d->SetZ(5);  // lands before every sprite already at 5
  EXPECT_EQ(Order(Engine), (std::vector<std::string>{"low", "D", "C", "B", "A", "high"}));

  // Drawn in list order, each with a picture of its own name.
  Engine.Images = &Images;
  Engine.SetCanvas(&Canvas);
  for (TSprite* s : Engine.Sprites()) {
    Images.Add(MakeTestImage(s->Name, 8, 8));
    s->SetImageName(s->Name);
  }
  d->SetImageName("d");  // any ASCII case
  Engine.Draw();
  EXPECT_EQ(Canvas.ImagesDrawn(), (std::vector<std::string>{"low", "D", "C", "B", "A", "high"}));
}

// Thousands of sprites, created, re-depthed and freed in a mixed order: the list matches a plain
// model of the rule (insert before the first sprite whose depth is not smaller), by index and
// as a whole, however the engine stores it.
TEST_F(SpriteEngineTest, LargeListKeepsTheDepthRuleThroughEveryChange) {
  TSpriteEngine e;
  std::vector<TSprite*> model;
  auto insert = [&](TSprite* s) {
    // Mirrors the engine's rule: with depths 1, 5, 5 in the model, a new 5 goes to index 1, ahead
    // of its equals, and a 6 goes to the end.
    auto at = std::find_if(model.begin(), model.end(), [&](TSprite* o) { return o->Z() >= s->Z(); });
    model.insert(at, s);
  };
  // The fixed seed gives the same sequence on each run, so a failure can be repeated. Unsigned
  // arithmetic wraps by definition, and the shift drops the low bits, which repeat quickly in this
  // kind of generator. n must not be zero.
  uint32_t r = 12345;
  auto next = [&r](uint32_t n) {
    r = r * 1103515245u + 12345u;
    return (r >> 8) % n;
  };
  for (int i = 0; i < 3000; ++i) {
    const int z = static_cast<int>(next(7)) - 3;  // long runs of equal depths
    auto* s = new TSprite(&e);
    s->Name = std::to_string(i);
    model.erase(std::find(model.begin(), model.end(), s), model.end());
    // The depth is set before the model insert, because insert reads s->Z() to find the place.
    s->SetZ(z);
    insert(s);
    if (i % 5 == 0 && !model.empty()) {
      TSprite* moved = model[next(static_cast<uint32_t>(model.size()))];
      const int nz = static_cast<int>(next(7)) - 3;
      // Setting an equal depth keeps a sprite's place, while taking it out of the model and
      // inserting it again would move it to the front of its run. Only real changes may go through
      // both.
      if (nz != moved->Z()) {
        model.erase(std::find(model.begin(), model.end(), moved));
        moved->SetZ(nz);
        insert(moved);
      }
    }
    if (i % 7 == 0) {
      // The model cannot be empty here, since sprite i was inserted in this same round. The
      // pointer leaves the model before FreeDead destroys the sprite, so no later search reads a
      // freed Z.
      TSprite* gone = model[next(static_cast<uint32_t>(model.size()))];
      model.erase(std::find(model.begin(), model.end(), gone));
      gone->Kill();
      e.FreeDead();
    }
  }
  // Of 3000 sprites, the 429 rounds divisible by 7 free one each, so 2571 remain to compare.
  ASSERT_EQ(e.Count(), static_cast<int>(model.size()));
  EXPECT_TRUE(e.Sprites() == model);
  for (int i = 0; i < e.Count(); i += 97) EXPECT_EQ(e.SpriteAt(i), model[size_t(i)]) << i;
  EXPECT_EQ(e.SpriteAt(e.Count() - 1), model.back());
  EXPECT_EQ(e.SpriteAt(e.Count()), nullptr);
  EXPECT_EQ(e.SpriteAt(-1), nullptr);
}

// Move takes the count once and then walks by index, so where the new sprite lands decides who is
// visited. With S, B the count is 2: a sprite at -1 gives N, S, B, and index 1 is S again; at 5 it
// gives S, N, B, and index 1 is N.
TEST_F(SpriteEngineTest, SpriteCreatedDuringMoveIsVisitedByIndex) {
  struct Case {
    int newZ;
    std::vector<std::string> visited;
  } cases[] = {
      {-1, {"S", "S"}},  // inserted in front: the spawner shifts back and is visited again
      {5, {"S", "N"}},   // between: visited in this pass, the last sprite is skipped
      {20, {"S", "B"}},  // behind the count taken at the start: not visited
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newZ);
    TSpriteEngine e;
    auto* s = new TLogSprite(&e, "S", 0);
    new TLogSprite(&e, "B", 10);
    s->OnFirstMove = [&e, z = c.newZ] { new TLogSprite(&e, "N", z); };
    // The engine of the previous case was destroyed after that round's last clear, so its "free"
    // entries are still here.
    Log.clear();
    e.Move(0.01f);
    EXPECT_EQ(Log, c.visited);
    EXPECT_EQ(e.Count(), 3);
    Log.clear();
  }
}

TEST_F(SpriteEngineTest, KillOnceFreeNewestFirstAndHandlesReadNone) {
  auto* a = new TLogSprite(&Engine, "A");
  auto* b = new TLogSprite(&Engine, "B");
  new TLogSprite(&Engine, "C");
  TRef<TSprite> ha = a, hb = b;

  a->Kill();
  b->Kill();
  // A second Kill must not add a second entry, or the dead list would name one sprite twice when
  // it is freed.
  a->Kill();
  EXPECT_TRUE(a->Dead());
  ASSERT_EQ(Engine.DeadList().size(), 2u);

  // Killed sprites are still moved until freed.
  Engine.Move(0.1f);
  EXPECT_EQ(Log, (std::vector<std::string>{"C", "B", "A"}));

  Log.clear();
  Engine.FreeDead();
  // The dead list holds A, then B, and is freed from its end.
  EXPECT_EQ(Log, (std::vector<std::string>{"free B", "free A"}));
  EXPECT_TRUE(Engine.DeadList().empty());
  EXPECT_EQ(Order(Engine), (std::vector<std::string>{"C"}));
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  EXPECT_EQ(Engine.SpriteAt(1), nullptr);
  EXPECT_EQ(Engine.SpriteAt(-1), nullptr);
}

// Freeing follows the list from its end, not the order of creation: the depths sort the sprites as
// C, A, B, so B goes first. The handle is declared outside the block so that it can be read after
// the engine is gone.
TEST_F(SpriteEngineTest, DestroyingTheEngineFreesLastFirst) {
  TRef<TSprite> h;
  {
    TSpriteEngine e;
    new TLogSprite(&e, "A", 1);
    h = new TLogSprite(&e, "B", 2);
    new TLogSprite(&e, "C", 0);
    Log.clear();
  }
  EXPECT_EQ(Log, (std::vector<std::string>{"free B", "free A", "free C"}));
  EXPECT_FALSE(h);
}

TEST_F(SpriteEngineTest, SetDrawModeAboveFiveBecomesZero) {
  TSprite* s = new TSprite(&Engine);
  // The first element spells out std::pair so that the list's type can be deduced; the plain
  // braces after it then convert to that type.
  for (auto [in, out] : {std::pair{6, 0}, {5, 5}, {3, 3}, {100, 0}}) {
    s->SetDrawMode(in);
    EXPECT_EQ(s->DrawMode, out) << in;
  }
}

TEST_F(SpriteEngineTest, PatternSizesNeedTheImage) {
  Images.Add(MakeTestImage("hero", 40, 50, 7));
  Engine.Images = &Images;
  TSprite* s = new TSprite(&Engine);
  s->SetImageName("Hero");
  EXPECT_EQ(s->PatternWidth(), 40);
  EXPECT_EQ(s->PatternHeight(), 50);
  EXPECT_EQ(s->PatternCount(), 7);

  s->SetImageName("ghost");
  // Wrapping the getters as functions lets one try block check that all three fail alike when the
  // image is missing, with the error naming the image asked for.
  for (const auto& call : std::vector<std::function<int()>>{[&] { return s->PatternWidth(); },
                                                             [&] { return s->PatternHeight(); },
                                                             [&] { return s->PatternCount(); }}) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const EAssertionFailed& e) {
      EXPECT_STREQ(e.what(), "\"ghost\" not found");
      EXPECT_EQ(e.Unit, "AsphyreSprite");
    }
  }
}

// Two sprites set up for one collision mode.
struct CollisionCase {
  const char* what;
  int mode;
  std::function<void(TSprite&, TSprite&)> setup;
  bool hit;
};

// Circles and rectangles need a real overlap: radii 4 and 6 reach 10, so a centre at 10 misses and
// one at 9.9 hits, and rectangles that share x = 10 miss. Quads count contact as a hit, and also
// one quad lying wholly inside the other, where no edges cross.
TEST_F(SpriteEngineTest, CollisionShapes) {
  const CollisionCase cases[] = {
      {"circles touching", 0,
       [](TSprite& a, TSprite& b) {
         a.CollideRadius = 4, b.CollideRadius = 6, b.CollideCenterX = 10;
       },
       false},
      {"circles overlapping", 0,
       [](TSprite& a, TSprite& b) {
         a.CollideRadius = 4, b.CollideRadius = 6, b.CollideCenterX = 9.9f;
       },
       true},
      {"rectangles sharing an edge", 1,
       [](TSprite& a, TSprite& b) {
         a.CollideRect = {0, 0, 10, 10}, b.CollideRect = {10, 0, 20, 10};
       },
       false},
      {"rectangles overlapping", 1,
       [](TSprite& a, TSprite& b) {
         a.CollideRect = {0, 0, 10, 10}, b.CollideRect = {9, 9, 20, 20};
       },
       true},
      {"quad corner on an edge", 2,
       [](TSprite& a, TSprite& b) {
         a.CollideQuad = QuadBox(0, 0, 10, 10), b.CollideQuad = QuadBox(10, 5, 10, 10);
       },
       true},
      {"quad inside", 2,
       [](TSprite& a, TSprite& b) {
         a.CollideQuad = QuadBox(0, 0, 10, 10), b.CollideQuad = QuadBox(2, 2, 3, 3);
       },
       true},
      {"quads apart", 2,
       [](TSprite& a, TSprite& b) {
         a.CollideQuad = QuadBox(0, 0, 10, 10), b.CollideQuad = QuadBox(10.5f, 0, 10, 10);
       },
       false},
      {"unknown mode", 3, [](TSprite&, TSprite&) {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TSpriteEngine e;
    auto* a = new TLogSprite(&e, "a");
    auto* b = new TLogSprite(&e, "b");
    a->CanCollide = b->CanCollide = 1;
    a->CollideMode = static_cast<uint8_t>(c.mode);
    // A value that is neither 0 nor 1 shows whether Collide writes to the other sprite's flag at
    // all.
    b->Collided = 7;
    c.setup(*a, *b);
    Log.clear();
    a->Collide(b);
    EXPECT_EQ(a->Collided, c.hit ? 1 : 0);
    EXPECT_EQ(b->Collided, 7);  // the other's flag is untouched
    const std::vector<std::string> calls = c.hit ? std::vector<std::string>{"a hit b", "b hit a"}
                                                 : std::vector<std::string>{};
    EXPECT_EQ(Log, calls);
    Log.clear();
    // TestCollision must give the same answer as Collide without calling either OnCollision.
    EXPECT_EQ(a->TestCollision(b), c.hit);
    EXPECT_TRUE(Log.empty());
  }
}

TEST_F(SpriteEngineTest, CollisionSkipsSpritesThatCannotCollideOrAreDead) {
  auto make = [&](const char* n) {
    auto* s = new TLogSprite(&Engine, n);
    s->CanCollide = 1;
    s->CollideRadius = 5;
    return s;
  };
  TLogSprite* c = make("c");
  TLogSprite* b = make("b");
  TLogSprite* a = make("a");  // list: a, b, c
  Engine.Collision();
  // Three sprites make three pairs, each tested once in list order, and both partners are told,
  // the earlier one first.
  EXPECT_EQ(Log, (std::vector<std::string>{"a hit b", "b hit a", "a hit c", "c hit a", "b hit c", "c hit b"}));

  Log.clear();
  b->CanCollide = 0;
  c->Kill();
  Engine.Collision();
  EXPECT_TRUE(Log.empty());
  // The flag reads 0 after a pass without hits, although a hit both others in the pass before.
  EXPECT_EQ(a->Collided, 0);

  // CollideAll runs from the last position down, skipping itself.
  b->CanCollide = 1;
  Log.clear();
  b->CollideAll();
  // From the end down, c is passed over because it is dead, b because it is the caller, which
  // leaves a.
  EXPECT_EQ(Log, (std::vector<std::string>{"b hit a", "a hit b"}));
}

TEST_F(SpriteEngineTest, AssignCopiesFieldsAndKeepsTheListSound) {
  Images.Add(MakeTestImage("pic", 8, 8));
  Engine.Images = &Images;
  auto* src = new TLogSprite(&Engine, "src", 3);
  src->SetImageName("pic");
  src->X = 12.5f;
  src->Alpha = 9;
  src->CollideQuad = QuadBox(1, 2, 3, 4);
  auto* dst = new TLogSprite(&Engine, "dst", 0);
  new TLogSprite(&Engine, "mid", 1);
  // Assign also takes over the depth, so dst has to move within the list: dst, mid, src becomes
  // mid, dst, src.
  dst->Assign(*src);
  EXPECT_EQ(dst->Name, "src");
  EXPECT_EQ(dst->X, 12.5f);
  EXPECT_EQ(dst->Alpha, 9);
  EXPECT_EQ(dst->CollideQuad, QuadBox(1, 2, 3, 4));
  EXPECT_EQ(dst->Image(), src->Image());
  EXPECT_EQ(dst->Z(), 3);
  EXPECT_EQ(Engine.SpriteAt(1), dst);  // re-sorted behind "mid", before the older src
  EXPECT_EQ(Engine.SpriteAt(2), src);

  src->Kill();
  dst->Assign(*src);
  // The dead state is copied too, and dst must then enter the dead list as well, or FreeDead would
  // not reach it.
  EXPECT_TRUE(dst->Dead());
  EXPECT_EQ(Engine.DeadList().size(), 2u);
}

}  // namespace
