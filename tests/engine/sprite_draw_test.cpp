// What a sprite hands the canvas: culling, truncated positions, the draw modes' geometry,
// colours and late images.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sprite_engine.h"
#include "tests/support/recording_canvas.h"

namespace {

// Gives each test an engine wired to a recording canvas and two images. "bar" is 40 x 20, so a
// mix-up of width and height shows in its corners.
class SpriteDrawTest : public ::testing::Test {
 protected:
  SpriteDrawTest() {
    Images.Add(MakeTestImage("box", 32, 32, 4));
    Images.Add(MakeTestImage("bar", 40, 20, 2));
    Engine.Images = &Images;
    Engine.SetCanvas(&Canvas);
  }
  // Passing the engine to the constructor is what makes Engine.Draw() reach the sprite.
  TSprite* Make(const char* image, float x, float y) {
    auto* s = new TSprite(&Engine);
    s->SetImageName(image);
    s->X = x;
    s->Y = y;
    return s;
  }
  // The one TexMap call of the frame.
  const TDrawCall& Only() {
    // A wrong count does not end the test, so an empty list still needs something to refer to, the
    // static below. Otherwise the result points into Canvas.Calls and is not valid after a
    // clear().
    EXPECT_EQ(Canvas.Calls.size(), 1u);
    static TDrawCall none;
    return Canvas.Calls.empty() ? none : Canvas.Calls.front();
  }
  TAsphyreImages Images;
  TRecordingCanvas Canvas;
  // Declared last so that it is destroyed first, while the images and canvas it points to still
  // exist.
  TSpriteEngine Engine;
};

// Corners run top-left, top-right, bottom-right, bottom-left. The default tolerance of 0 demands
// exact values.
void ExpectCorners(const TDrawCall& c, const TPoint4& want, float tol = 0.0f) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c.Corners[i].x, want[i].x, tol) << "corner " << i;
    EXPECT_NEAR(c.Corners[i].y, want[i].y, tol) << "corner " << i;
  }
}

// The limits themselves are already outside: a sprite is drawn when x + width and y + height are
// above -50, x is below 850 and y is below 650. A world offset of 100 moves the right limit to
// 950; in mode 5 a zoom of 2 brings it to 425.
TEST_F(SpriteDrawTest, CullingAtTheEdges) {
  struct Case {
    float x, y, worldX;
    int mode;
    float zoom;
    bool drawn;
  } cases[] = {
      {-82, 100, 0, 0, 1, false},   // X + W = -50
      {-81.9f, 100, 0, 0, 1, true},
      {850, 100, 0, 0, 1, false},
      {849.9f, 100, 0, 0, 1, true},
      {100, -82, 0, 0, 1, false},
      {100, 650, 0, 0, 1, false},
      {100, 649.9f, 0, 0, 1, true},
      {949.9f, 100, 100, 0, 1, true},  // the cull rectangle follows the world offset
      {950, 100, 100, 0, 1, false},
      {425, 100, 0, 5, 2, false},  // mode 5 culls the zoomed position
      {424.9f, 100, 0, 5, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " world " << c.worldX << " mode " << c.mode);
    // A fresh engine per case keeps offset, zoom and sprites from carrying over. The canvas is
    // shared, so its calls are cleared before drawing.
    TSpriteEngine e;
    e.Images = &Images;
    e.SetCanvas(&Canvas);
    e.WorldX = c.worldX;
    e.ZoomX = e.ZoomY = c.zoom;
    auto* s = new TSprite(&e);
    s->SetImageName("box");
    s->SetDrawMode(c.mode);
    s->X = c.x;
    s->Y = c.y;
    Canvas.Calls.clear();
    e.Draw();
    EXPECT_EQ(Canvas.Calls.size(), c.drawn ? 1u : 0u);
  }
}

TEST_F(SpriteDrawTest, PositionsTruncateTowardZero) {
  // The negative values tell truncation from rounding down, which would give -1 and -2.
  for (auto [x, want] : {std::pair{10.7f, 10.0f}, {-0.7f, 0.0f}, {-1.5f, -1.0f}}) {
    Canvas.Calls.clear();
    TSprite* s = Make("box", x, 5.9f);
    Engine.Draw();
    ExpectCorners(Only(), BoxCorners(want, 5, 32, 32));
    // The sprite has to be gone before the next pass adds its own, or Only() would find two calls.
    s->Kill();
    Engine.FreeDead();
  }
  // Offsets, shifts and the world offset are added before truncation.
  TSprite* s = Make("box", 10.25f, 20);
  s->OffsetX = 0.5f;
  s->ShiftX = 0.5f;
  s->OffsetY = -3;
  s->ShiftY = 1;
  Engine.WorldX = 1;
  Engine.WorldY = -0.5f;
  Canvas.Calls.clear();
  Engine.Draw();
  // x is 10.25 + 0.5 + 0.5 - 1 = 10.25, cut to 10; cutting each term first would give 9. y is 20 -
  // 3 + 1 + 0.5 = 18.5, cut to 18.
  ExpectCorners(Only(), BoxCorners(10, 18, 32, 32));
  // ... unrounded: (1 - 2^-24) + 2^-25 is below 1 and truncates to 0 (as a single sum it is a
  // tie that rounds to 1).
  s->Kill();
  Engine.FreeDead();
  s = Make("box", 1 - 0x1p-24f, 20);
  s->OffsetX = 0x1p-25f;
  // With the offset left at 1, the rounded and the unrounded sum would both truncate to 0 and the
  // case would prove nothing.
  Engine.WorldX = 0;
  Engine.WorldY = 0;
  Canvas.Calls.clear();
  Engine.Draw();
  ExpectCorners(Only(), BoxCorners(0, 20, 32, 32));
}

TEST_F(SpriteDrawTest, ModeZeroScalesMirrorsAndTints) {
  TSprite* s = Make("bar", 100, 50);
  s->ScaleX = 2.0f;
  s->ScaleY = 0.5f;
  s->MirrorX = 1;
  s->FlipY = 1;
  s->SetRed(10);
  s->SetGreen(20);
  s->SetBlue(30);
  s->SetAlpha(40);
  s->DrawFx = 1;
  s->SetPatternIndex(1);
  Engine.Draw();
  const TDrawCall& c = Only();
  // The unscaled centre is (120, 60) and the scaled size 80 x 10, so the left edge is 120 - 40 =
  // 80 and the top 60 - 5 = 55.
  ExpectCorners(c, BoxCorners(80, 55, 80, 10));  // kept centred on the unscaled 40 x 20
  // Alpha is the top byte, then blue, green and red: 40, 30, 20, 10 are 0x28, 0x1E, 0x14, 0x0A.
  EXPECT_EQ(c.Colors, Color4(0x281E140Au));
  EXPECT_TRUE(c.Mirror);
  EXPECT_TRUE(c.Flip);
  EXPECT_EQ(c.Fx, 1u);
  EXPECT_EQ(c.Pattern, 1);

  s->ScaleFromCenter = 0;
  s->SetDrawMode(2);
  // Mode 2 takes these four colours in place of the tint set above.
  s->VertexColors = {1, 2, 3, 4};
  Canvas.Calls.clear();
  Engine.Draw();
  ExpectCorners(Only(), BoxCorners(100, 50, 80, 10));
  EXPECT_EQ(Only().Colors, (TColor4{1, 2, 3, 4}));
}

TEST_F(SpriteDrawTest, ModeOneRotatesAboutTheCentreAtThePosition) {
  TSprite* s = Make("bar", 100.8f, 50);
  s->SetDrawMode(1);
  s->Angle = static_cast<float>(M_PI / 2);  // a quarter turn clockwise
  Engine.Draw();
  // The position is truncated to 100 before the turn and is the box's centre, not its corner. The
  // turn goes through floating-point sine and cosine, hence the small tolerance.
  const TDrawCall& c = Only();
  // The 40 x 20 box centred on (100, 50): top-left goes to the top-right of the turned box.
  ExpectCorners(c, {TPoint2{110, 30}, TPoint2{110, 70}, TPoint2{90, 70}, TPoint2{90, 30}}, 1e-4f);
  EXPECT_EQ(c.Colors, Color4(0xFFFFFFFFu));

  s->Angle = 0;
  s->ScaleX = 0.5f;
  Canvas.Calls.clear();
  Engine.Draw();
  ExpectCorners(Only(), BoxCorners(90, 40, 20, 20), 1e-4f);
}

TEST_F(SpriteDrawTest, ModesThreeAndFourUseTheDrawQuad) {
  TSprite* s = Make("box", 300, 300);  // position only culls
  s->SetDrawMode(3);
  s->DrawQuad = TQuad{0.5f, 0.5f, 100.9f, 0, 100, 50.7f, -0.7f, 50};
  s->OffsetX = 2;
  s->ShiftY = 1;
  Engine.WorldX = 1;
  s->SetAlpha(128);
  Engine.Draw();
  // Each corner gets +2 - 1 in x and +1 in y before it is truncated: (-0.7, 50) becomes (0.3, 51)
  // and is drawn at (0, 51).
  ExpectCorners(Only(), {TPoint2{1, 1}, TPoint2{101, 1}, TPoint2{101, 51}, TPoint2{0, 51}});
  EXPECT_EQ(Only().Colors, Color4(0x80FFFFFFu));

  s->SetDrawMode(4);
  s->VertexColors = {5, 6, 7, 8};
  Canvas.Calls.clear();
  Engine.Draw();
  EXPECT_EQ(Only().Colors, (TColor4{5, 6, 7, 8}));
}

TEST_F(SpriteDrawTest, ModeFiveZoomsPositionAndSizeFromTheCorner) {
  TSprite* s = Make("bar", 10.3f, 20);
  s->SetDrawMode(5);
  s->OffsetX = 1;
  // Scaling leaves the corner where it is, although mode 0 centres by default. The world offset is
  // subtracted after the zoom; zooming it too would put x at 14.
  s->ScaleX = 1.5f;
  Engine.ZoomX = 2.0f;
  Engine.ZoomY = 0.5f;
  Engine.WorldX = 4;
  Engine.Draw();
  // x: Trunc((10.3 + 1) * 2 - 4) = 18; y: 20 * 0.5 = 10; size 40*1.5*2 by 20*0.5.
  ExpectCorners(Only(), BoxCorners(18, 10, 120, 10));
}

TEST_F(SpriteDrawTest, HiddenUnnamedAndMissingImagesDrawNothing) {
  TSprite* hidden = Make("box", 10, 10);
  hidden->SetVisible(0);
  new TSprite(&Engine);  // no image name
  TSprite* late = Make("late", 10, 10);
  EXPECT_EQ(late->Image(), nullptr);
  Engine.Draw();
  EXPECT_TRUE(Canvas.Calls.empty());

  // An image that arrives later is found on the next frame.
  Images.Add(MakeTestImage("LATE", 16, 16));
  // The sprite kept its name while the lookup failed, and the match ignores case.
  Engine.Draw();
  EXPECT_EQ(Canvas.ImagesDrawn(), std::vector<std::string>{"LATE"});
  EXPECT_NE(late->Image(), nullptr);
}

TEST_F(SpriteDrawTest, ImageRemovedFromTheListIsNotKept) {
  Images.Add(MakeTestImage("level", 16, 16));
  TSprite* s = Make("level", 10, 10);
  Engine.Draw();
  EXPECT_EQ(Canvas.Calls.size(), 1u);

  Images.RemoveLast();
  // The image is already gone before another Draw(), so the sprite must not hold on to a pointer
  // into the list.
  EXPECT_EQ(s->Image(), nullptr);
  Canvas.Calls.clear();
  Engine.Draw();
  EXPECT_TRUE(Canvas.Calls.empty());

  TAsphyreImage* again = Images.Add(MakeTestImage("level", 20, 20));
  Engine.Draw();
  EXPECT_EQ(s->Image(), again);
  // The new image has another size, so the corners show that it is the one drawn.
  ExpectCorners(Only(), BoxCorners(10, 10, 20, 20));
}

TEST_F(SpriteDrawTest, ImageModeZeroAppendsTheFrameNumber) {
  Images.Add(MakeTestImage("tile3", 16, 16));
  TSprite* s = Make("tile", 10, 10);
  s->ImageMode = 0;
  s->FrameNumber = 3;
  Engine.Draw();
  EXPECT_EQ(Canvas.ImagesDrawn(), std::vector<std::string>{"tile3"});
  // The name looked up is now "tile4". Nothing is drawn, rather than tile3 staying on from the
  // last frame.
  s->FrameNumber = 4;  // no such image
  Canvas.Calls.clear();
  Engine.Draw();
  EXPECT_TRUE(Canvas.Calls.empty());
}

}  // namespace
