// Creating and deleting player profiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/profiles.h"
#include "platform/text1251.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

class Profiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    // Distinct values from 30 to 35 let a test tell a copy of the default keys from the zeros of
    // an unused slot.
    for (size_t k = 0; k < DefaultKeys.size(); ++k) DefaultKeys[k] = static_cast<int32_t>(30 + k);
  }
  void TearDown() override { ResetGlobals(); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Slots past ProfileCount are left out, so comparing this list also checks the count.
    for (int32_t i = 0; i < ProfileCount; ++i) names.push_back(form.Profiles[static_cast<size_t>(i)].Name);
    return names;
  }
  void Make(std::initializer_list<const char*> names) {
    for (const char* n : names) ASSERT_TRUE(CreateProfile(form, n)) << n;
  }

  TForm1 form;
};

TEST_F(Profiles, BlanksAroundANameAreDroppedAndANewProfileStartsFresh) {
  // Only spaces are trimmed: "\tTab\t " loses its final space but keeps both tabs, and the space
  // inside " a b " stays.
  const struct {
    std::string Typed, Stored;
  } cases[] = {{W1251("  Аня "), W1251("Аня")}, {"Bob", "Bob"}, {" a b ", "a b"}, {"\tTab\t ", "\tTab\t"}};
  for (const auto& c : cases) {
    // The cases share one form, so the slots run from 0 to 3 and a new profile must land just past
    // the previous one.
    const int32_t slot = ProfileCount;
    // Cleared first, so the true values checked below must come from CreateProfile.
    OptionTips = OptionStory = false;
    ASSERT_TRUE(CreateProfile(form, c.Typed)) << c.Typed;
    const TProfile& p = form.Profiles[static_cast<size_t>(slot)];
    EXPECT_EQ(p.Name, c.Stored);
    EXPECT_EQ(PlayerName, c.Stored);
    EXPECT_EQ(CurrentProfile, slot);
    EXPECT_EQ(ProfileCount, slot + 1);
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.Score, 0);
    EXPECT_TRUE(p.Story);
    EXPECT_EQ(p.HintMask, 0x0FFFFFFFu);
    EXPECT_EQ(p.Keys, (std::array<int32_t, 6>{30, 31, 32, 33, 34, 35}));
    EXPECT_TRUE(OptionTips);
    EXPECT_TRUE(OptionStory);
  }
  // Nothing but blanks: no profile, nothing else touched.
  OptionTips = OptionStory = false;
  for (const char* blank : {"", " ", "    "}) EXPECT_FALSE(CreateProfile(form, blank));
  EXPECT_EQ(ProfileCount, 4);
  EXPECT_EQ(CurrentProfile, 3);
  EXPECT_EQ(PlayerName, "\tTab\t");
  EXPECT_FALSE(OptionTips || OptionStory);
}

TEST_F(Profiles, TenProfilesAtMost) {
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(CreateProfile(form, "p" + std::to_string(i)));
  EXPECT_FALSE(CreateProfile(form, "eleventh"));
  EXPECT_EQ(ProfileCount, 10);
  EXPECT_EQ(CurrentProfile, 9);
  EXPECT_EQ(PlayerName, "p9");
  EXPECT_EQ(form.Profiles[9].Name, "p9");
}

TEST_F(Profiles, DeletingTheOnlyTheLastAndTheFirst) {
  const struct {
    std::vector<const char*> Before;
    int32_t Current;
    std::vector<std::string> After;
    // The index stays where it was, so the next profile moves under it: deleting index 1 of A, B,
    // C leaves 1 on C. Deleting index 2 has no next profile, so the selection steps back to 1.
    int32_t NewCurrent;
    const char* NewName;
  } cases[] = {
      {{"A"}, 0, {}, 0, ""},
      {{"A", "B", "C"}, 2, {"A", "B"}, 1, "B"},
      {{"A", "B", "C"}, 0, {"B", "C"}, 0, "B"},
      {{"A", "B", "C"}, 1, {"A", "C"}, 1, "C"},
  };
  for (const auto& c : cases) {
    ResetGlobals();
    form.Profiles = {};
    for (const char* n : c.Before) ASSERT_TRUE(CreateProfile(form, n));
    form.Profiles[static_cast<size_t>(c.Before.size() - 1)].Score = 500;  // moves with its profile
    CurrentProfile = c.Current;
    DeleteCurrentProfile(form);
    EXPECT_EQ(Names(), c.After) << c.Current;
    EXPECT_EQ(CurrentProfile, c.NewCurrent);
    EXPECT_EQ(PlayerName, c.NewName);
    // When the marked last profile is the one deleted, its score goes with it. Otherwise it shifts
    // down, as C does from slot 2 to slot 1.
    if (c.Current < static_cast<int32_t>(c.Before.size()) - 1) {
      EXPECT_EQ(form.Profiles[static_cast<size_t>(ProfileCount - 1)].Score, 500);
    }
    // The freed slot is blank again.
    const TProfile& freed = form.Profiles[static_cast<size_t>(ProfileCount)];
    EXPECT_EQ(freed.Name, "");
    EXPECT_EQ(freed.Level, 1);
    EXPECT_EQ(freed.Score, 0);
    EXPECT_TRUE(freed.Story);
    EXPECT_EQ(freed.HintMask, 0x0FFFFFFFu);
    // A freed slot has zero keys, unlike a new profile, which receives the default keys.
    EXPECT_EQ(freed.Keys, (std::array<int32_t, 6>{}));
  }
  // With no profile, or a selection that is none, nothing happens.
  ResetGlobals();
  form.Profiles = {};
  DeleteCurrentProfile(form);
  EXPECT_EQ(ProfileCount, 0);
  Make({"A", "B"});
  // With two profiles the valid indices are 0 and 1, so -1 and 2 are the nearest bad ones; 10 and
  // 11 lie past the ten-profile limit.
  for (int32_t bad : {-1, 2, 10, 11}) {
    CurrentProfile = bad;
    DeleteCurrentProfile(form);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"})) << bad;
  }
}

}  // namespace
