/*
 * Measures and draws text with a small font built in code, and looks fonts up in a list. A
 * recording canvas takes the place of the screen: a drawn glyph becomes an entry in Calls, in
 * drawing order, with its pattern, corners, source rectangle and colours. Characters map to glyphs
 * by their distance from FirstChar, so 'B' is pattern 1 here.
 */
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include "tests/support/recording_canvas.h"

namespace {
// Characters 'A', 'B', 'C' of widths 4, 6, 2 and heights 8, 10, 8 in 8 x 10 cells.
std::unique_ptr<TAsphyreFont> TestFont() {
  auto f = std::make_unique<TAsphyreFont>();
  f->Name = "Small";
  f->FirstChar = 'A';
  f->Glyphs = {{4, 8}, {6, 10}, {2, 8}};
  f->GlyphImage = MakeTestImage("glyphs", 8, 10, 3);
  return f;
}

TEST(BitmapFont, WidthAndHeightFollowGlyphsSpacingAndScale) {
  auto f = TestFont();
  struct Case {
    const char* Text;
    int GlyphSpacing;
    double Spacing, Scale;
    int Width, Height;
  } cases[] = {
      {"ABC", 0, 0, 1, 12, 10},  {"ABC", 1, 0, 1, 15, 10}, {"ABC", 1, 0.5, 2, 33, 20},
      {"AC", 0, 0, 1.5, 9, 12},  {"A?z", 0, 0, 1, 4, 8},   {"", 0, 0, 1, 0, 0},
  };
  // Both spacings count once for each known glyph, the last included, before scaling: the third
  // case is (4 + 6 + 2 + 3 * 1 + 3 * 0.5) * 2 = 33. Characters outside the font add nothing.
  for (const Case& c : cases) {
    f->GlyphSpacing = c.GlyphSpacing;
    f->Spacing = c.Spacing;
    f->Scale = c.Scale;
    EXPECT_EQ(f->TextWidth(c.Text), c.Width) << c.Text << " scale " << c.Scale;
    EXPECT_EQ(f->TextHeight(c.Text), c.Height) << c.Text << " scale " << c.Scale;
  }
}

TEST(BitmapFont, GradientTextDrawsEachKnownGlyphWithTopAndBottomColours) {
  auto f = TestFont();
  f->GlyphSpacing = 1;
  TRecordingCanvas canvas;
  // The literal is split because \xFFA would be read as one hex escape.
  f->DrawTextGradient(canvas, "B\xFF" "A", 10, 20, 0xFF0000FF, 0xFFFF0000);
  ASSERT_EQ(canvas.Calls.size(), 2u);  // the character outside the font is skipped
  const TDrawCall& b = canvas.Calls[0];
  const TDrawCall& a = canvas.Calls[1];
  EXPECT_EQ(b.Pattern, 1);
  EXPECT_EQ(a.Pattern, 0);
  EXPECT_FLOAT_EQ(b.Corners[0].x, 10);
  // Corner 2 is the bottom right: 10 + 6 across and 20 + 10 down.
  EXPECT_FLOAT_EQ(b.Corners[2].x, 16);
  EXPECT_FLOAT_EQ(b.Corners[2].y, 30);
  EXPECT_FLOAT_EQ(a.Corners[0].x, 17);  // 6 + 1 further on
  EXPECT_TRUE(a.HasSrc);
  EXPECT_EQ(a.Src.Right, 4);
  EXPECT_EQ(a.Src.Bottom, 8);
  EXPECT_EQ(a.Colors, (TColor4{0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000}));
}

TEST(BitmapFont, ShadowIsDrawnFirstInBlackAtTheTextsAlpha) {
  auto f = TestFont();
  // Flag 4 asks for the shadow, which adds a draw call one pixel to the right.
  f->StyleFlags = 4;
  TRecordingCanvas canvas;
  f->TextOut(canvas, "A", 0, 0, 0x80FFFFFF);
  ASSERT_EQ(canvas.Calls.size(), 2u);
  EXPECT_EQ(canvas.Calls[0].Colors[0], 0x80000000u);
  EXPECT_FLOAT_EQ(canvas.Calls[0].Corners[0].x, 1);
  EXPECT_EQ(canvas.Calls[1].Colors[0], 0x80FFFFFFu);
  EXPECT_FLOAT_EQ(canvas.Calls[1].Corners[0].x, 0);
}

TEST(FontList, IndexAndNameLookup) {
  TAsphyreFonts fonts;
  TAsphyreFont* f = fonts.Add(TestFont());
  EXPECT_EQ(fonts.FontAt(0), f);
  EXPECT_EQ(fonts.FontAt(1), nullptr);
  EXPECT_EQ(fonts.FontAt(-1), nullptr);
  EXPECT_EQ(fonts.FindFont("SMALL"), f);
  EXPECT_EQ(fonts.FindFont("big"), nullptr);
}
}  // namespace
