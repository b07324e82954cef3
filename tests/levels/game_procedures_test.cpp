#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/game_level.h"
#include "levels/game_procedures.h"
#include "platform/text1251.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/form_scope.h"
#include "tests/support/recording_canvas.h"

namespace {

class GameProcedures : public ::testing::Test {
 protected:
  void SetUp() override {
    Form1->MyCanvas = &Canvas;
    Form1->SetScore(0);
    Form1->SetLives(1);
    // Fonts 0 to 15 with 6 x 10 glyphs; the heads-up display uses 6 and 15.
    for (int i = 0; i < 16; ++i) Form1->Fonts.Add(MakeTestFont("font" + std::to_string(i), 6, 10));
    SetHintTexts = [this](const std::array<std::string, 5>& lines) { Texts = lines; };
    ApplyHintFade = [this] { Applied.push_back(Form1->HintAlpha); };
  }
  // Both hooks captured this fixture, which is destroyed after the test, so they are emptied here;
  // a later call would otherwise reach a dead object.
  void TearDown() override {
    SetHintTexts = nullptr;
    ApplyHintFade = nullptr;
  }
  // Texts drawn with a font, as (x, y, glyph count) from the first glyph of each text.
  struct TText {
    std::string Font;
    float X, Y;
    int Glyphs;
  };
  // Every TexMap call counts, whatever its image. A glyph joins the current text when it has the
  // same font image and starts exactly 6 past the previous glyph, so "3/7" at x = 741, 747 and 753
  // becomes one entry with 3 glyphs.
  std::vector<TText> Texts6And15() const {
    std::vector<TText> out;
    float nextX = -1e9f;
    for (const TDrawCall& c : Canvas.Calls) {
      if (c.Op != "TexMap") continue;
      if (!out.empty() && out.back().Font == c.Image && c.Corners[0].x == nextX)
        ++out.back().Glyphs;
      else
        out.push_back({c.Image, c.Corners[0].x, c.Corners[0].y, 1});
      nextX = c.Corners[0].x + 6;
    }
    return out;
  }
  // Form1->MyCanvas points here. Members are destroyed in reverse order, so the canvas outlives
  // Scope.
  TRecordingCanvas Canvas;
  TFormScope Scope;
  std::array<std::string, 5> Texts;
  std::vector<double> Applied;
};

TEST_F(GameProcedures, HintFadesInOverFortyEightFramesAndOut) {
  FrameTime = 1.0f / 70;
  ShowHint(0);
  EXPECT_TRUE(Form1->HintShown);
  EXPECT_EQ(Texts[0], "");
  EXPECT_EQ(Texts[1], W1251("Собирай фрукты и ягоды, чтобы,  набрать больше"));
  EXPECT_EQ(Texts[3], W1251("получать дополнительную жизнь!"));
  EXPECT_EQ(Texts[4], "");
  int frames = 0;
  while (Form1->HintAlpha < 255 && frames < 100) {
    UpdateHintFade();
    ++frames;
  }
  EXPECT_EQ(frames, 48);
  EXPECT_NEAR(Applied.front(), 375.0 / 70, 1e-6);
  EXPECT_EQ(Applied.back(), 255);
  HideHint();
  for (int i = 0; i < 48; ++i) UpdateHintFade();
  EXPECT_EQ(Form1->HintAlpha, 0);
  // An unknown kind opens the panel with the last texts: the labels are not written at all.
  const std::array<std::string, 5> last = Texts;
  int writes = 0;
  SetHintTexts = [&](const std::array<std::string, 5>& lines) {
    Texts = lines;
    ++writes;
  };
  HideHint();
  ShowHint(25);
  EXPECT_TRUE(Form1->HintShown);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(Texts, last);
  ShowHint(-1);
  EXPECT_EQ(writes, 0);
  std::array<std::string, 5> five;
  ASSERT_TRUE(HintTexts(5, five));
  EXPECT_EQ(five[2], W1251("поймают тебя, то, потеряв одну жизнь, ты "));
  EXPECT_FALSE(HintTexts(19, five));
}

TEST_F(GameProcedures, ShownScoreCountsUpAndDropsAtOnce) {
  FrameTime = 0.02f;
  Form1->SetScore(1000);
  int frames = 0;
  while (Form1->ShownScore < 1000 && frames < 10000) {
    DrawHud();
    ++frames;
  }
  EXPECT_NEAR(frames * 0.02, 13.3, 0.05);  // 75 points a second
  // At 1.5 points a frame the 667th step reaches 1000.5 unless it is limited, so one more call is
  // allowed to settle on exactly 1000.
  DrawHud();
  EXPECT_EQ(Form1->ShownScore, 1000);
  Form1->SetScore(10);
  DrawHud();
  EXPECT_EQ(Form1->ShownScore, 10);
}

// The shown score after some frames, each step added to the stored single and rounded once;
// the figures come from exact arithmetic with the frame time as the tick computes it.
TEST_F(GameProcedures, ShownScoreStepsRoundOnceAndCompareTheScoreExactly) {
  const float kCap = 0.0142857f, k7ms = 0.007f;
  struct Case {
    const char* what;
    float dt, start;
    int32_t score, frames;
    float expect;
  };
  const Case cases[] = {
      // 70 capped frames are a little under 1 s.
      {"capped frames", kCap, 0, 987654321, 70, 74.99989318847656f},
      {"7 ms frames", k7ms, 0, 987654321, 1000, 524.9963989257812f},
      // 1 + 75 x single(0.007) lies just under the midpoint of two singles; the product rounded
      // to a single first would land on it and round up.
      {"one rounding", k7ms, 1, 10, 1, 1.524999976158142f},
      // Above 2^24 a single cannot hold the score: 16777217 is above 16777216 and the step is
      // added (then the sum, over 16777217, drops back to the score as a single).
      {"score above 2^24", kCap, 16777216, 16777217, 1, 16777218},
      {"score above 2^24, then back", kCap, 16777216, 16777217, 2, 16777216},
      {"score below drops at once", kCap, 500.5f, 100, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameTime = c.dt;
    Form1->SetScore(c.score);
    Form1->ShownScore = c.start;
    for (int i = 0; i < c.frames; ++i) DrawHud();
    EXPECT_EQ(Form1->ShownScore, c.expect);
  }
}

TEST_F(GameProcedures, HudNumbersAndTheCrystalCounter) {
  Form1->SetScore(100);
  Form1->SetLives(3);
  Form1->CrystalsTotal = 7;
  Form1->CrystalsLeft = 4;
  GameState = gsPlaying;
  CurrentLevel = 5;
  Form1->ShownScore = 12.5f;
  FrameTime = 0;
  DrawHud();  // the score is above: 12.5 stays and is drawn as "12"
  auto t = Texts6And15();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].Font, "font6");
  EXPECT_EQ(t[0].Glyphs, 2);
  // Texts are centred: two glyphs of 6 are 12 wide, so the first starts 6 left of x = 400. The
  // one-glyph and three-glyph texts below shift by 3 and 9.
  EXPECT_EQ(t[0].X, 400 - 6);
  EXPECT_EQ(t[0].Y, 20);
  EXPECT_EQ(t[1].X, 65 - 3);
  EXPECT_EQ(t[1].Y, 65);
  EXPECT_EQ(t[2].Font, "font15");
  EXPECT_EQ(t[2].Glyphs, 3);  // "3/7"
  EXPECT_EQ(t[2].X, 750 - 9);
  EXPECT_EQ(t[2].Y, 85 - 5);
  EXPECT_EQ(Canvas.Calls[0].Colors[0], 0xFF1FFBFCu);
  // No score on the stage-complete screen; no crystals at level 30.
  Canvas.Calls.clear();
  GameState = gsStageComplete;
  CurrentLevel = 30;
  DrawHud();
  t = Texts6And15();
  ASSERT_EQ(t.size(), 1u);
  // The text that remains is the lives count, still centred on x = 65.
  EXPECT_EQ(t[0].X, 65 - 3);
}

TEST_F(GameProcedures, LevelPicturesByName) {
  Form1->Images.Add(MakeTestImage("5-1", 20, 20));
  Form1->Images.Add(MakeTestImage("1-2", 20, 20));
  for (int level : {5, 1, 31}) {
    Canvas.Calls.clear();
    CurrentLevel = level;
    DrawLevelPictures();
    const std::vector<std::string> want =
        level == 5 ? std::vector<std::string>{"5-1"} : level == 1 ? std::vector<std::string>{"1-2"} : std::vector<std::string>{};
    EXPECT_EQ(Canvas.ImagesDrawn(), want) << level;  // "1-1" is not in the list
  }
  CurrentLevel = 1;
  Canvas.Calls.clear();
  DrawLevelPictures();
  EXPECT_EQ(Canvas.Calls.at(0).Corners[0].x, 412);
  EXPECT_EQ(Canvas.Calls.at(0).Corners[0].y, 230);
}

}  // namespace
