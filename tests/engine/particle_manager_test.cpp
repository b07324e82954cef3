// The particle manager: definitions by name, spawning, the 100-system limit, the update with
// its swap-removal, tags, and handles to freed systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/particle_manager.h"
#include "platform/asdb.h"
#include "platform/random.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/temp_folder.h"
#include "tools/lib/archive_writer.h"
#include "tools/lib/standin.h"

namespace {

// Builds a definition whose numbers are easy to follow: 100 particles a second, each living one
// second, with speeds and gravity left at zero so that they stay where they appear. A duration of
// 0 makes a system that the first update removes. The pattern number doubles as a label telling
// which definition a system came from.
TParticleSettings Def(float duration, int32_t firstPattern = 0) {
  TParticleSettings s = ZeroParticleSettings();
  s.FirstPattern = firstPattern;
  s.LastPattern = -1;
  s.EmitRate = 100;
  s.Duration = duration;
  s.LifeMin = s.LifeMax = 1;
  s.ScaleStart = s.ScaleMiddle = s.ScaleEnd = 1;
  s.ColorStart = s.ColorMiddle = s.ColorEnd = 0xFFFFFFFF;
  s.MiddleTime = 0.5f;
  return s;
}
std::string Bytes(const TParticleSettings& s) { return ParticleSettingsToBytes(s); }

class ParticleManagerTest : public ::testing::Test {
 protected:
  // Resets both random sources so that no test depends on how many numbers earlier ones drew, then
  // loads one definition that outlasts every update here and one that is finished at once.
  void SetUp() override {
    ResetParticleRandom();
    ResetGameRandom();
    m.LoadFromEntries({{"long.pss", Bytes(Def(100))}, {"idle.pss", Bytes(Def(0))}});
  }
  TXParticleManager m;
};

TEST_F(ParticleManagerTest, LookupIgnoresCaseFindsTheFirstAndSkipsOtherExtensions) {
  // A manager of its own, because the two definitions already in m would shift the indexes checked
  // below.
  TXParticleManager pm;
  // The extension must be exactly ".pss" in lower case at the end of the name, although lookups
  // ignore case. So "Shine.PSS" is skipped, and patterns 2, 3 and 7 load as indexes 0, 1 and 2.
  const int n = pm.LoadFromEntries({{"Shine.PSS", Bytes(Def(1, 1))},
                                    {"Shine.pss", Bytes(Def(1, 2))},
                                    {"shine.pss", Bytes(Def(1, 3))},
                                    {"notes.txt", Bytes(Def(1, 4))},
                                    {"pss", Bytes(Def(1, 5))},
                                    {"fire.pss.bak", Bytes(Def(1, 6))},
                                    {".pss", Bytes(Def(1, 7))}});
  EXPECT_EQ(n, 3);
  // A second archive with the same name: the first one loaded stays the one found.
  EXPECT_EQ(pm.LoadFromEntries({{"SHINE.pss", Bytes(Def(1, 8))}}), 1);
  ASSERT_EQ(pm.DefinitionNames.size(), 4u);
  EXPECT_EQ(pm.DefinitionNames[0], "shine.pss");
  EXPECT_EQ(pm.DefinitionNames[1], "shine.pss");
  EXPECT_EQ(pm.DefinitionNames[3], "shine.pss");

  const struct {
    const char* name;
    int index;
  } lookups[] = {{"shine.pss", 0}, {"SHINE.PSS", 0}, {"sHiNe.pSs", 0}, {".pss", 2},
                 {"shine", -1},    {"notes.txt", -1}, {"", -1}};
  for (const auto& l : lookups) EXPECT_EQ(pm.IndexOf(l.name), l.index) << l.name;

  TXParticleSystem* sys = pm.Spawn("SHINE.pss", 1, 2);
  ASSERT_NE(sys, nullptr);
  // Three definitions are now called "shine.pss", with patterns 2, 3 and 8. Pattern 2 shows that
  // the earliest loaded one was taken.
  EXPECT_EQ(sys->Settings.FirstPattern, 2);
  EXPECT_EQ(pm.Spawn("missing.pss", 0, 0), nullptr);
  // Four definitions occupy indexes 0 to 3, so 4 is the first one past the end.
  EXPECT_EQ(pm.SpawnByIndex(4, 0, 0), nullptr);
  EXPECT_EQ(pm.SpawnTaggedByIndex(-1, 0, 0, "x"), nullptr);

  // Names are kept to 255 characters.
  const std::string longName(300, 'A');
  const int i = pm.AddDefinition(Def(1), longName);
  // The name is both cut from 300 to 255 characters and put in lower case.
  EXPECT_EQ(pm.DefinitionNames[i], std::string(255, 'a'));
}

TEST_F(ParticleManagerTest, SpawnPlacesTheSystemBeforeItStarts) {
  auto image = MakeTestImage("particles", 8, 8);
  m.Image = image.get();
  TXParticleSystem* sys = m.SpawnTagged("long.pss", 200, 100, "moveme");
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(sys->Tag, "moveme");
  EXPECT_EQ(sys->Image, image.get());
  EXPECT_EQ(sys->Capacity(), 5000);
  EXPECT_EQ(sys->EmitTimer, 0);
  m.Update(0.1f);
  // 100 particles a second for 0.1 s.
  ASSERT_EQ(sys->Count(), 10);
  for (int i = 0; i < sys->Count(); ++i) {
    EXPECT_NEAR(sys->Particle(i).X, 200, 1.01);  // no trail from (0, 0)
    EXPECT_NEAR(sys->Particle(i).Y, 100, 1.01);
  }
}

TEST_F(ParticleManagerTest, HundredSystemLimitAndAHandleReadsNoneAfterTheFree) {
  // Held through TRef, not a plain pointer, because the update below frees the system and the
  // handle must then read as empty.
  TRef<TXParticleSystem> idle = m.Spawn("idle.pss", 0, 0);
  ASSERT_TRUE(idle);
  // Counts from 1 because the idle system already holds a slot: 99 more make 100.
  for (int i = 1; i < TXParticleManager::MaxSystems; ++i) ASSERT_NE(m.Spawn("long.pss", 0, 0), nullptr);
  EXPECT_EQ(m.Count(), 100);
  EXPECT_EQ(m.Spawn("long.pss", 0, 0), nullptr);

  // Even with no time passing, a system of duration 0 counts as finished, while the 99 long ones
  // stay.
  m.Update(0);  // frees only the finished one
  EXPECT_EQ(m.Count(), 99);
  EXPECT_FALSE(idle);
  EXPECT_EQ(idle.Get(), nullptr);
  EXPECT_NE(m.Spawn("long.pss", 0, 0), nullptr);

  TRef<TXParticleSystem> any = m.SystemAt(0);
  m.Clear();
  EXPECT_EQ(m.Count(), 0);
  EXPECT_FALSE(any);
  // Clear drops the definitions along with the systems, so they must be loaded again before the
  // next spawn.
  EXPECT_EQ(m.IndexOf("long.pss"), -1);
}

// Finished systems are swapped out by the last one, which is still updated in the same pass.
TEST_F(ParticleManagerTest, SwapRemovalUpdatesEverySystemOnce) {
  // In the first case slot 3 is freed and system 5 moves into it. In the second, the 5 moved into
  // slot 3 is finished too, so the same slot has to be examined again before going on, which
  // leaves 0, 1, 2, 4. The third does this at slot 0: 5 comes in and goes, then 4 stays.
  const struct {
    std::vector<int> finished;    // which of six systems finish
    std::vector<int> orderAfter;  // the survivors' original numbers, slot by slot
  } cases[] = {
      {{3}, {0, 1, 2, 5, 4}},
      {{3, 5}, {0, 1, 2, 4}},
      {{0, 5}, {4, 1, 2, 3}},
      {{0, 1, 2, 3, 4, 5}, {}},
  };
  for (const auto& c : cases) {
    m.Clear();
    // Needed on each round, since Clear has just emptied the definitions as well.
    m.LoadFromEntries({{"long.pss", Bytes(Def(100))}, {"idle.pss", Bytes(Def(0))}});
    std::vector<TXParticleSystem*> made;
    for (int i = 0; i < 6; ++i) {
      const bool fin = std::find(c.finished.begin(), c.finished.end(), i) != c.finished.end();
      made.push_back(m.Spawn(fin ? "idle.pss" : "long.pss", float(i), 0));
    }
    m.Update(0.25f);
    ASSERT_EQ(m.Count(), static_cast<int>(c.orderAfter.size()));
    for (size_t slot = 0; slot < c.orderAfter.size(); ++slot) {
      TXParticleSystem* sys = m.SystemAt(static_cast<int>(slot));
      // Pointers in made to finished systems dangle after the update. Only survivors are looked
      // up, and those only to compare addresses.
      EXPECT_EQ(sys, made[c.orderAfter[slot]]) << "slot " << slot;
      // A system skipped by the swap would still show 0, and one visited twice 0.5.
      EXPECT_EQ(sys->EmitTimer, 0.25f) << "slot " << slot;  // updated exactly once
    }
    EXPECT_EQ(m.SystemAt(m.Count()), nullptr);
    EXPECT_EQ(m.SystemAt(-1), nullptr);
  }
}

TEST_F(ParticleManagerTest, TagsDecideWhoDrawsAndWhoMovesWithTheCamera) {
  auto image = MakeTestImage("particles", 8, 8, 8);
  m.Image = image.get();
  m.LoadFromEntries({{"p1.pss", Bytes(Def(100, 1))},
                     {"p2.pss", Bytes(Def(100, 2))},
                     {"p3.pss", Bytes(Def(100, 3))},
                     {"p4.pss", Bytes(Def(100, 4))},
                     {"p5.pss", Bytes(Def(100, 5))}});
  // "movemedontpaint" carries both effects in one string, while the misspelt "dontpint" acts like
  // an empty tag.
  const struct {
    const char* tag;
    bool painted, moved;
  } tags[] = {{"", true, false},
              {"dontpaint", false, false},
              {"moveme", true, true},
              {"movemedontpaint", false, true},
              {"dontpint", true, false}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(TagPaintedByFrame(tags[i].tag), tags[i].painted) << tags[i].tag;
    EXPECT_EQ(TagMovesWithCamera(tags[i].tag), tags[i].moved) << tags[i].tag;
    m.SpawnTagged("p" + std::to_string(i + 1) + ".pss", 100, 100, tags[i].tag);
  }
  // 100 a second for 0.01 s gives the single particle that the draw calls and Particle(0) below
  // rely on.
  m.Update(0.01f);  // one particle each
  m.MoveWithCamera(30, 0);
  TRecordingCanvas canvas;
  m.DrawSystems(canvas);
  std::vector<int> drawn;
  for (const TDrawCall& call : canvas.Calls) drawn.push_back(call.Pattern);
  // Patterns 1, 3 and 5 belong to the painted tags, in spawn order.
  EXPECT_EQ(drawn, (std::vector<int>{1, 3, 5}));
  for (int i = 0; i < 5; ++i) {
    const TXParticleSystem* sys = m.SystemAt(i);
    EXPECT_EQ(sys->X, tags[i].moved ? 130 : 100) << tags[i].tag;
    // Particles already emitted shift together with their system, from 100 to 130.
    EXPECT_NEAR(sys->Particle(0).X, tags[i].moved ? 130 : 100, 1.01) << tags[i].tag;
  }
}

TEST_F(ParticleManagerTest, LoadsTheArchivesParticleEntriesAndZeroesADamagedOne) {
  TArchiveWriter w;
  w.Add("back", 1, "not a definition");
  w.Add("fire.pss", 0, Bytes(Def(2, 7)));
  w.Add("Caps.PSS", 0, Bytes(Def(2, 8)));
  w.Add("broken.pss", 0, Bytes(Def(2, 9)));
  const std::string file = w.Build();
  const TTempFolder folder("particles");
  const std::string path = folder.Write("data.xqa", file);
  TASDb db;
  db.FileName = path;
  ASSERT_NO_THROW(db.OpenArchive());
  const int broken = db.IndexOfKey("broken.pss");
  ASSERT_GE(broken, 0);
  {
    // The block closes the stream, and so flushes the damage to disk, before the archive is loaded
    // from.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // Inside the stored data: it no longer inflates or verifies.
    f.seekp(db.Record(broken).Offset + 44 + 2);
    f.write("\xFF\xFF\xFF\xFF", 4);
  }
  TXParticleManager pm;
  testing::internal::CaptureStderr();
  // The damaged entry still counts. "back" and "Caps.PSS" do not, as neither ends in a lower-case
  // ".pss".
  EXPECT_EQ(pm.LoadFromArchive(db), 2);
  // Collected before the first ASSERT, which could otherwise return with stderr still captured.
  const std::string logged = testing::internal::GetCapturedStderr();
  ASSERT_EQ(pm.DefinitionNames.size(), 2u);
  EXPECT_EQ(pm.DefinitionNames[0], "fire.pss");
  EXPECT_EQ(pm.Definitions[0].FirstPattern, 7);
  EXPECT_EQ(pm.Definitions[0].Duration, 2);
  // The damaged entry keeps its place and name with all fields zero, so spawning it by name still
  // works.
  EXPECT_TRUE(SameParticleSettings(pm.Definitions[1], ZeroParticleSettings()));
  EXPECT_NE(logged.find(path + ": entry \"broken.pss\""), std::string::npos) << logged;
  // A system of the zeroed definition never emits and goes at the next update.
  ASSERT_NE(pm.Spawn("broken.pss", 0, 0), nullptr);
  pm.Update(0.1f);
  EXPECT_EQ(pm.Count(), 0);
}

// The stand-in data carries every effect the game spawns, each one visibly emitting.
TEST(ParticleStandin, EveryEffectLoadsAndShows) {
  TStandinData data;
  AddStandinParticles(data);
  TEntryList entries;
  for (const TStandinEntry& e : data.Archives["data/data.xqa"]) entries.push_back({e.Key, e.Data});
  TXParticleManager pm;
  auto image = MakeTestImage("particles", 16, 16);
  pm.Image = image.get();
  ASSERT_EQ(pm.LoadFromEntries(entries), static_cast<int>(entries.size()));
  for (const char* name : {"enter.pss", "blue_crush.pss", "b2.pss", "shine.pss", "fireball.pss", "airtube.pss",
                           "fire_small.pss", "table1.pss", "get_heart.pss", "electro1.pss"}) {
    TXParticleSystem* sys = pm.Spawn(name, 400, 300);
    ASSERT_NE(sys, nullptr) << name;
    // Five steps of 1/75 s are about 0.067 s, within which each effect must have something to
    // draw.
    for (int k = 0; k < 5; ++k) sys->Advance(1.0f / 75);
    TRecordingCanvas canvas;
    sys->Draw(canvas, 0, 0);
    EXPECT_GT(canvas.Calls.size(), 0u) << name;
    // The empty check keeps a failed count above from turning into a read past the end of Calls.
    EXPECT_GT(ColorA(canvas.Calls.empty() ? 0 : canvas.Calls[0].Colors[0]), 0) << name;
  }
}

}  // namespace
