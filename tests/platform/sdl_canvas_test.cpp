// Pixel checks of the canvas on the headless device (SDL's software renderer).
#include "platform/backends/sdl_canvas.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/backend.h"
#include "platform/device.h"

namespace {
struct Rgba {
  int R, G, B, A;
};

// An image of solid-colour patterns of 4 x 4, laid out cols wide.
TAsphyreImage SolidPatterns(const std::vector<TColor32>& colors, int cols) {
  TAsphyreImage img;
  img.Name = "solid";
  img.PatternWidth = img.PatternHeight = img.VisibleWidth = img.VisibleHeight = 4;
  img.PatternCount = static_cast<int>(colors.size());
  TImageSheet s;
  s.Width = 4 * cols;
  // Rounds the row count up: 3 colours in 2 columns need (3 + 2 - 1) / 2 = 2 rows, an 8 x 8 sheet.
  // The cell left over stays transparent from the zero fill.
  s.Height = 4 * ((img.PatternCount + cols - 1) / cols);
  s.Rgba.assign(static_cast<size_t>(s.Width) * s.Height * 4, 0);
  for (int p = 0; p < img.PatternCount; ++p)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        // Pattern p sits at row p / cols and column p % cols of the grid. Pattern 2 in 2 columns
        // starts at pixel (0, 4), byte (4 * 8 + 0) * 4 = 128.
        uint8_t* px = &s.Rgba[(((p / cols) * 4 + y) * s.Width + (p % cols) * 4 + x) * 4];
        px[0] = ColorR(colors[p]);
        px[1] = ColorG(colors[p]);
        px[2] = ColorB(colors[p]);
        px[3] = ColorA(colors[p]);
      }
  img.Sheets.push_back(std::move(s));
  return img;
}

class CanvasPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The backend is chosen before Initialize so that the device comes up on the headless one.
    SetBackend(TBackendKind::Headless);
    ASSERT_TRUE(Device.Initialize());
  }
  // Draws one frame on a black background and keeps its pixels.
  void Frame(const std::function<void(TAsphyreCanvas&)>& draw) {
    // The stored callback refers to draw, which may be a temporary that ends with the call to
    // Frame. The device must not render again afterwards until a new callback is set.
    Device.OnRender = [&] { draw(*Device.Canvas()); };
    Device.RenderFrame(MakeColor(0, 0, 0), true);
    // ReadFrame has nothing to return until a frame has been presented.
    Device.PresentFrame();
    ASSERT_TRUE(Device.ReadFrame(Pixels));
  }
  Rgba At(int x, int y) const {
    // Rows are 800 pixels of four bytes with no padding. Nothing checks the range, so x must stay
    // within 0 to 799 and y within 0 to 599.
    const uint8_t* p = &Pixels[(static_cast<size_t>(y) * 800 + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  TAsphyreDevice Device;
  std::vector<uint8_t> Pixels;
};

TEST_F(CanvasPixels, AlphaBlendingAgainstNoBlendingAndAdditive) {
  Frame([](TAsphyreCanvas& c) {
    c.FillRect(0, 0, 800, 600, Color4(MakeColor(0, 0, 100)), fxNone);
    c.FillRect(10, 10, 20, 20, Color4(MakeColor(255, 255, 255, 128)), fxBlend);
    c.FillRect(40, 10, 20, 20, Color4(MakeColor(255, 255, 255, 128)), fxNone);
    c.FillRect(70, 10, 20, 20, Color4(MakeColor(100, 0, 100)), fxAdd);
  });
  // Copied out now, because the next Frame overwrites Pixels.
  const Rgba blended = At(20, 20), replaced = At(50, 20), added = At(80, 20);
  // The same through images and through quads of several colours, alternating the modes.
  TAsphyreImage half = SolidPatterns({MakeColor(255, 255, 255, 128)}, 1);
  // One step of blue makes the corners unequal without a visible change, so the expected values
  // stay the same as for a plain quad.
  const TColor32 w = MakeColor(255, 255, 255, 128), w2 = MakeColor(255, 255, 254, 128);
  Frame([&](TAsphyreCanvas& c) {
    // A 4 x 4 pattern scaled by 5 covers 20 x 20 pixels, the size of the filled rectangles.
    c.DrawImageEx(&half, 10, 10, 5, 5, false, 0, Color4(0xFFFFFFFF), false, false, fxBlend);
    c.DrawImageEx(&half, 40, 10, 5, 5, false, 0, Color4(0xFFFFFFFF), false, false, fxNone);
    c.FillRect(10, 40, 20, 20, {w, w2, w, w2}, fxBlend);
    c.FillRect(40, 40, 20, 20, {w, w2, w, w2}, fxNone);
  });
  // Row 20 crosses the two images and row 50 the two quads of several colours.
  for (int y : {20, 50}) {
    EXPECT_NEAR(At(20, y).R, 128, 2) << y;
    EXPECT_EQ(At(50, y).R, 255) << y;
  }
  EXPECT_NEAR(blended.R, 128, 2);
  // White at alpha 128 over blue 100 gives 100 + 77 = 177. Without blending the source replaces
  // the backdrop, and adding gives 100 + 100 = 200.
  EXPECT_NEAR(blended.B, 100 + (255 - 100) * 128 / 255, 2);
  EXPECT_EQ(replaced.R, 255);
  EXPECT_EQ(replaced.B, 255);
  EXPECT_EQ(added.R, 100);
  EXPECT_EQ(added.B, 200);
}

TEST_F(CanvasPixels, CornerColoursInterpolateAcrossTheQuad) {
  Frame([](TAsphyreCanvas& c) {
    const TColor32 black = MakeColor(0, 0, 0), white = MakeColor(255, 255, 255);
    // Corner colours run clockwise from the top left, so this quad is black on its left side and
    // white on its right.
    c.FillRect(0, 0, 200, 100, {black, white, white, black}, fxNone);
    c.FillRect(0, 200, 100, 200, {MakeColor(255, 0, 0), MakeColor(255, 0, 0), MakeColor(0, 0, 255), MakeColor(0, 0, 255)},
               fxNone);
  });
  EXPECT_LT(At(2, 50).R, 10);
  // A quarter of the way across 200 pixels, so about 255 / 4 = 64.
  EXPECT_NEAR(At(50, 50).R, 64, 4);
  EXPECT_NEAR(At(100, 50).R, 128, 4);
  EXPECT_NEAR(At(150, 50).R, 191, 4);
  EXPECT_GT(At(197, 50).R, 245);
  // Top red, bottom blue.
  const Rgba top = At(50, 202), mid = At(50, 300), bottom = At(50, 397);
  EXPECT_GT(top.R, 240);
  EXPECT_LT(top.B, 15);
  EXPECT_NEAR(mid.R, 128, 4);
  EXPECT_NEAR(mid.B, 128, 4);
  EXPECT_GT(bottom.B, 240);
}

TEST_F(CanvasPixels, PatternsOfAMultiPatternImageWithClampedIndex) {
  const TColor32 red = MakeColor(255, 0, 0), green = MakeColor(0, 255, 0), blue = MakeColor(0, 0, 255);
  TAsphyreImage img = SolidPatterns({red, green, blue}, 2);  // blue is on the second row
  Frame([&](TAsphyreCanvas& c) {
    // Each pattern is drawn 8 pixels wide in its own 20-pixel slot, with index -1 in the slot at x
    // = 10.
    for (int p = -1; p <= 4; ++p) c.DrawImageEx(&img, 10.0f + 20 * (p + 1), 10, 2, 2, false, p, Color4(0xFFFFFFFF), false, false, fxBlend);
  });
  const struct {
    int Pattern;
    TColor32 Want;
  } cases[] = {{-1, red}, {0, red}, {1, green}, {2, blue}, {3, blue}, {4, blue}};
  // Index 3 would land on the sheet's empty fourth cell if clamping went by the grid; it must go
  // by PatternCount and give the last pattern, blue.
  for (const auto& c : cases) {
    const Rgba px = At(14 + 20 * (c.Pattern + 1), 14);
    EXPECT_EQ(px.R, ColorR(c.Want)) << "pattern " << c.Pattern;
    EXPECT_EQ(px.G, ColorG(c.Want)) << "pattern " << c.Pattern;
    EXPECT_EQ(px.B, ColorB(c.Want)) << "pattern " << c.Pattern;
  }
}

TEST_F(CanvasPixels, MirrorAndFlipSwapTheSourceSides) {
  // One 4 x 4 pattern: left column red, the rest black; top row green over it.
  TAsphyreImage img = SolidPatterns({MakeColor(0, 0, 0)}, 1);
  auto& px = img.Sheets[0].Rgba;
  // Byte 0 of a pixel is red and byte 1 green. The top left pixel gets both, so the checks below
  // sample away from that corner.
  for (int y = 0; y < 4; ++y) px[(y * 4 + 0) * 4 + 0] = 255;
  for (int x = 0; x < 4; ++x) px[(0 * 4 + x) * 4 + 1] = 255;
  Frame([&](TAsphyreCanvas& c) {
    c.DrawImageEx(&img, 0, 0, 10, 10, false, 0, Color4(0xFFFFFFFF), false, false, fxNone);
    c.DrawImageEx(&img, 100, 0, 10, 10, false, 0, Color4(0xFFFFFFFF), true, false, fxNone);
    c.DrawImageEx(&img, 200, 0, 10, 10, false, 0, Color4(0xFFFFFFFF), false, true, fxNone);
  });
  // Plain: red at the left, green at the top.
  EXPECT_EQ(At(5, 20).R, 255);
  // At scale 10 each source pixel covers 10 screen pixels, so x = 35 falls in the last column.
  EXPECT_EQ(At(35, 20).R, 0);
  EXPECT_EQ(At(20, 5).G, 255);
  // Mirrored: red at the right.
  EXPECT_EQ(At(105, 20).R, 0);
  EXPECT_EQ(At(135, 20).R, 255);
  // Flipped: green at the bottom.
  EXPECT_EQ(At(220, 5).G, 0);
  EXPECT_EQ(At(220, 35).G, 255);
}

TEST_F(CanvasPixels, ClipRectangleExcludesRightAndBottomAndEmptyClipsAll) {
  Frame([](TAsphyreCanvas& c) {
    c.SetClipRect(TRect{10, 10, 20, 20});
    EXPECT_EQ(c.GetClipRect().Right, 20);
    c.FillRect(0, 0, 800, 600, Color4(MakeColor(255, 0, 0)), fxNone);
    // Left equals Right, so the rectangle has no area and the green fill must leave no trace, even
    // at its own edge.
    c.SetClipRect(TRect{100, 100, 100, 150});
    c.FillRect(0, 0, 800, 600, Color4(MakeColor(0, 255, 0)), fxNone);
  });
  EXPECT_EQ(At(10, 10).R, 255);
  // The last pixel inside; 20 is the first one outside in both directions.
  EXPECT_EQ(At(19, 19).R, 255);
  EXPECT_EQ(At(9, 15).R, 0);
  EXPECT_EQ(At(20, 15).R, 0);
  EXPECT_EQ(At(15, 20).R, 0);
  EXPECT_EQ(At(300, 300).G, 0);
  EXPECT_EQ(At(100, 120).G, 0);
}

TEST_F(CanvasPixels, EachFrameStartsWithTheWholeScreenAsClip) {
  // Leaves a clip of one pixel behind. If it carried over, the far corner would stay black in the
  // second frame.
  Frame([](TAsphyreCanvas& c) { c.SetClipRect(TRect{0, 0, 1, 1}); });
  Frame([](TAsphyreCanvas& c) { c.FillRect(0, 0, 800, 600, Color4(MakeColor(0, 0, 255)), fxNone); });
  EXPECT_EQ(At(799, 599).B, 255);
}

TEST(BlendCodes, MapToSdlModes) {
  EXPECT_EQ(BlendModeOf(fxBlend), SDL_BLENDMODE_BLEND);
  EXPECT_EQ(BlendModeOf(fxNone), SDL_BLENDMODE_NONE);
  EXPECT_EQ(BlendModeOf(fxAdd), SDL_BLENDMODE_ADD);
  // A code that matches no known effect falls back to ordinary alpha blending.
  EXPECT_EQ(BlendModeOf(0x12345), SDL_BLENDMODE_BLEND);
}
}  // namespace
