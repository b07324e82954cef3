#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/gui_base.h"
#include "gui/gui_button.h"
#include "gui/gui_check_box.h"
#include "gui/gui_form.h"
#include "gui/gui_gauge.h"
#include "gui/gui_label.h"
#include "gui/gui_registry.h"
#include "tests/support/gui_fixture.h"
#include "tools/lib/layout_json.h"

namespace {

// One run of glyphs drawn side by side: where the text starts and how many glyphs it has.
struct TTextRun {
  float X, Y;
  int Glyphs;
};

// Text is measured as 6 pixels a character, the width of the fixture font's glyphs.
struct Controls : GuiFixture {
  std::unique_ptr<TGuiControl> Root = std::make_unique<TGuiControl>(nullptr);

  void SetUp() override {
    GuiFixture::SetUp();
    Root->SetBoundsRect({0, 0, 800, 600});
  }
  std::vector<TTextRun> Runs() const {
    std::vector<TTextRun> runs;
    float nextX = -1e9f, y = -1e9f;
    for (const TDrawCall& c : Canvas.Calls) {
      if (c.Op != "TexMap" || c.Image != "font") continue;
      const float x = c.Corners[0].x;
      if (!runs.empty() && x == nextX && c.Corners[0].y == y)
        ++runs.back().Glyphs;
      else
        runs.push_back({x, c.Corners[0].y, 1});
      nextX = x + 6;
      y = c.Corners[0].y;
    }
    return runs;
  }
  std::vector<TDrawCall> Calls(const std::string& op, const std::string& image = "") const {
    std::vector<TDrawCall> out;
    for (const TDrawCall& c : Canvas.Calls)
      if (c.Op == op && (image.empty() || c.Image == image)) out.push_back(c);
    return out;
  }
  void Redraw() {
    Canvas.Calls.clear();
    Root->Draw();
  }
};

TEST_F(Controls, ButtonPictureCaptionAndOrnaments) {
  Images.Add(MakeTestImage("pic", 90, 24, 3));
  Images.Add(MakeTestImage("orn", 10, 8, 2));
  auto* b = new TGuiButton(Root.get());
  b->SetBoundsRect({100, 50, 190, 74});
  b->Caption = "ab";
  b->ClickedGlyph = 2;
  b->SetPropByName("GlyphSpacer", TGuiVariant("1"));
  EXPECT_EQ(b->OrnamentImage, 1);
  struct Case {
    int font, image;
    bool over, pressed;
    float offset;
    int picture;  // -1: none
    float textX, textY;  // -1: no caption
    int ornament;
  };
  const Case cases[] = {
      {0, 0, false, false, 0.0f, 0, 139, 57, 0},
      {0, 0, true, false, 3.0f, 1, 139, 57, 1},
      {0, 0, true, true, -0.5f, 2, 140, 58, 1},  // pressed beats hover, caption one pixel off
      {0, 2, false, false, 0.0f, -1, 139, 57, 0},  // the image count itself names no picture
      {5, 0, false, false, 0.0f, -1, -1, -1, 0},   // no font: ornaments only
  };
  for (const Case& c : cases) {
    b->Font.FontIndex = c.font;
    b->ImageIndex = c.image;
    b->MouseOver = c.over;
    b->Pressed = c.pressed;
    b->OrnamentOffset = c.offset;
    Redraw();
    const auto pics = Calls("TexMap", "pic");
    if (c.picture < 0) {
      EXPECT_TRUE(pics.empty());
    } else {
      ASSERT_EQ(pics.size(), 1u);
      EXPECT_EQ(pics[0].Pattern, c.picture);
      EXPECT_EQ(pics[0].Corners[2].x, 190);
    }
    const auto runs = Runs();
    if (c.textX < 0) {
      EXPECT_TRUE(runs.empty());
    } else {
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_EQ(runs[0].X, c.textX);
      EXPECT_EQ(runs[0].Y, c.textY);
    }
    const auto orn = Calls("TexMap", "orn");
    ASSERT_EQ(orn.size(), 2u);
    EXPECT_EQ(orn[0].Pattern, c.ornament);
    EXPECT_FLOAT_EQ(orn[0].Corners[0].x, 95 - c.offset);
    EXPECT_FLOAT_EQ(orn[1].Corners[0].x, 185 + c.offset);
    EXPECT_FLOAT_EQ(orn[0].Corners[0].y, 58);
    EXPECT_FALSE(orn[0].Mirror);
    EXPECT_TRUE(orn[1].Mirror);
    EXPECT_EQ(ColorA(orn[0].Colors[0]), ColorA(b->Bkgrnd.Colors[0]));
    // The picture is clipped to the button; the ornaments may leave it, to the screen's edge.
    TRect clip{};
    for (const TDrawCall& d : Canvas.Calls) {
      if (d.Op == "SetClipRect") clip = d.Clip;
      if (d.Op == "TexMap" && d.Image != "font") {
        EXPECT_EQ(clip.Right, d.Image == "orn" ? 800 : 190) << d.Image;
      }
    }
  }
}

TEST_F(Controls, DisabledControlsDrawTheirTextInTheDisabledFont) {
  Images.Add(MakeTestImage("pic", 90, 24, 3));
  const struct {
    const char *cls, *text;
  } cases[] = {{"TGuiButton", "Caption"},      {"TGuiLabel", "Text"}, {"TGuiCheckBox", "Caption"},
               {"TGuiRadioButton", "Caption"}, {"TGuiGauge", "Caption"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    TGuiControl* control = GuiRegistry().CreateControl(c.cls, Root.get());
    control->SetBoundsRect({100, 100, 300, 140});
    control->SetPropByName(c.text, TGuiVariant(std::string("ab")));
    control->Font.Color1 = 0xFF000011;
    control->Font.Color2 = 0xFF000012;
    control->DisabledFont.Color1 = 0xFF000021;
    control->DisabledFont.Color2 = 0xFF000022;
    for (bool enabled : {true, false}) {
      control->SetEnabled(enabled);
      Redraw();
      const auto glyphs = Calls("TexMap", "font");
      ASSERT_FALSE(glyphs.empty()) << enabled;
      for (const TDrawCall& g : glyphs) {
        EXPECT_EQ(g.Colors[0], enabled ? 0xFF000011u : 0xFF000021u);
        EXPECT_EQ(g.Colors[3], enabled ? 0xFF000012u : 0xFF000022u);
      }
    }
    delete control;
  }
  // A disabled button under the pointer keeps its hover picture.
  auto* b = new TGuiButton(Root.get());
  b->SetBoundsRect({100, 50, 190, 74});
  b->ImageIndex = 0;
  b->SetEnabled(false);
  b->MouseOver = true;
  Redraw();
  const auto pics = Calls("TexMap", "pic");
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_EQ(pics[0].Pattern, b->DisabledGlyph);
  EXPECT_NE(b->DisabledGlyph, b->NormalGlyph);
}

TEST_F(Controls, APressBringsItsFormToTheFrontWithTheActiveCaption) {
  TGuiTaskbar root;
  auto* a = new TGuiForm(&root);
  a->SetBoundsRect({0, 0, 300, 200});
  auto* b = new TGuiForm(&root);
  b->SetBoundsRect({400, 0, 700, 200});
  auto* button = new TGuiButton(b);
  button->SetBoundsRect({10, 30, 100, 54});
  a->CaptActive.SetAllColors(0xFF0000AA);
  b->CaptActive.SetAllColors(0xFF0000BB);
  b->CaptUnactive.SetAllColors(0xFF0000CC);
  auto barColour = [&] {
    Canvas.Calls.clear();
    b->Draw();
    return Calls("FillQuad").at(0).Colors[0];
  };
  EXPECT_EQ(barColour(), 0xFF0000CCu);  // the root's focus is on a
  root.DoMouseEvent({450, 40}, meDown, mbtLeft, 0);
  EXPECT_EQ(root.GetControl(0), b);
  EXPECT_TRUE(button->IsFocused());
  EXPECT_TRUE(button->Pressed);
  EXPECT_EQ(barColour(), 0xFF0000BBu);
  root.DoMouseEvent({450, 40}, meUp, mbtLeft, 0);
  EXPECT_FALSE(button->Pressed);
  // A form is never hit: a point over its empty part finds nothing.
  EXPECT_EQ(root.FindControlAt({600, 150}), nullptr);
}

TEST_F(Controls, FormPictureCoversTheClientAreaTintedByItsBackground) {
  Images.Add(MakeTestImage("back", 16, 16));
  auto* f = new TGuiForm(Root.get());
  f->SetBoundsRect({10, 20, 110, 120});
  f->ImageIndex = 0;
  f->Bkgrnd.Shown = false;
  f->Bkgrnd.SetAllColors(0x80FFFFFF);
  for (int capt : {20, 0}) {
    f->CaptSize = capt;
    Redraw();
    const auto pics = Calls("TexMap", "back");
    ASSERT_EQ(pics.size(), 1u);
    // With a bar the client area starts one pixel above its bottom; the shadow strip stays out.
    EXPECT_EQ(pics[0].Corners[0].y, capt ? 39 : 20);
    EXPECT_EQ(pics[0].Corners[2].x, 106);
    EXPECT_EQ(pics[0].Corners[2].y, 116);
    EXPECT_EQ(pics[0].Colors[0], 0x80FFFFFFu);
  }
}

TEST_F(Controls, LabelSingleLineAlignments) {
  auto* l = new TGuiLabel(Root.get());
  l->SetBoundsRect({100, 0, 166, 20});
  l->SetText("abcdefghij");  // 60 pixels, six less than the label
  struct Case {
    uint8_t align;
    float x;
  };
  for (const Case c : {Case{0, 104}, Case{1, 102}, Case{2, 103}}) {
    l->Alignment = c.align;
    Redraw();
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0].X, c.x) << int(c.align);
    EXPECT_EQ(Runs()[0].Y, 5);
  }
  // Justified: the gaps share what the words leave of the width less 8.
  l->SetBoundsRect({0, 0, 100, 20});
  l->SetText("aa  bb\rcc");
  l->Alignment = 3;
  Redraw();
  ASSERT_EQ(Runs().size(), 3u);
  EXPECT_EQ(Runs()[0].X, 4);
  EXPECT_EQ(Runs()[1].X, 44);
  EXPECT_EQ(Runs()[2].X, 84);
  // Other alignments draw no text, but the background and border still appear.
  l->Alignment = 5;
  l->Bkgrnd.Shown = l->Border.Shown = true;
  Redraw();
  EXPECT_TRUE(Runs().empty());
  EXPECT_EQ(Calls("FillQuad").size(), 1u);
  EXPECT_EQ(Calls("Line").size(), 4u);
}

TEST_F(Controls, LabelWrapsJustifiesAndBreaksAtLineFeeds) {
  auto* l = new TGuiLabel(Root.get());
  l->WordWrap = true;
  l->LineSpacing = 2;
  struct Case {
    const char* text;
    int width;
    uint8_t align;
    std::vector<float> xs, ys;
    std::vector<int> glyphs;
  };
  const Case cases[] = {
      // The first line is justified, the last one is not.
      {"aa bb cc dd", 60, 3, {4, 24, 44, 4}, {0, 0, 0, 12}, {2, 2, 2, 2}},
      // A word with a line feed ends its line (the feed has no glyph); that line is not justified.
      {"aa b\nb cc", 100, 3, {4, 4}, {0, 12}, {5, 2}},
      // A line feed in the first word of a line does not end it.
      {"a\na bb", 100, 0, {4}, {0}, {5}},
      {"aa bb", 100, 1, {66}, {0}, {5}},
      {"aa bb", 101, 2, {35.5f}, {0}, {5}},  // centred on a real x: (101 - 30) / 2
      // A first word wider than the label ends the drawing.
      {"abcdefghijk bb", 60, 0, {}, {}, {}},
  };
  for (const Case& c : cases) {
    l->SetBoundsRect({0, 0, c.width, 100});
    l->Alignment = c.align;
    l->SetText(c.text);
    Redraw();
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), c.xs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_FLOAT_EQ(runs[i].X, c.xs[i]) << c.text << " " << i;
      EXPECT_FLOAT_EQ(runs[i].Y, c.ys[i]) << c.text << " " << i;
      EXPECT_EQ(runs[i].Glyphs, c.glyphs[i]) << c.text << " " << i;
    }
  }
  // Lines stop once the next would start at or below the bottom edge.
  l->SetBoundsRect({0, 0, 60, 24});
  l->Alignment = 0;
  l->SetText("aaaa bbbb cccc dddd");
  Redraw();
  EXPECT_EQ(Runs().size(), 2u);
}

TEST_F(Controls, ProgressiveLabelRevealsEverySecondUpdate) {
  auto* l = new TGuiLabel(Root.get());
  l->SetBoundsRect({0, 0, 200, 20});
  l->Progressive = true;
  l->SetText("ab c");
  EXPECT_TRUE(l->Words.empty());
  std::vector<std::vector<std::string>> seen;
  for (int i = 0; i < 12; ++i) {
    l->Update();
    if (i % 2 == 1) seen.push_back(l->Words);
  }
  using W = std::vector<std::string>;
  EXPECT_EQ(seen, (std::vector<W>{{"a"}, {"ab"}, {"ab"}, {"ab", "c"}, {"ab", "c"}, {"ab", "c"}}));
  EXPECT_EQ(l->RevealCount, 6);  // grows on past the text
  // A single left-aligned line shows the whole text at once.
  l->SetText("ab c");
  Redraw();
  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_EQ(Runs()[0].Glyphs, 4);
}

TEST_F(Controls, GaugeBarWithinAndBeyondItsBounds) {
  auto* g = new TGuiGauge(Root.get());
  g->SetBoundsRect({0, 0, 102, 20});  // 100 pixels of travel
  g->Caption = "";
  struct Case {
    int32_t theta, min, max;
    float right;  // right edge of the bar's fill, -1 for no bar
  };
  const Case cases[] = {
      {-5, 0, 100, -1},
      {50, 0, 100, 51},
      {150, 0, 100, 102},                   // longer than the gauge: cut at the clip
      {10, 10, 10, -1},                     // equal bounds
      {1 << 30, 0, 2147483647, 51},         // the product needs 64 bits
  };
  for (const Case& c : cases) {
    g->Theta = c.theta;
    g->MinValue = c.min;
    g->MaxValue = c.max;
    Redraw();
    float right = -1;
    for (const TDrawCall& d : Calls("FillQuad"))
      if (d.Colors == g->Selected.Colors) right = d.Corners[2].x;
    EXPECT_EQ(right, c.right) << c.theta;
    ASSERT_EQ(Runs().size(), 1u) << c.theta;  // the text is always there
    EXPECT_EQ(Runs()[0].Glyphs, static_cast<int>(std::to_string(c.theta).size()));
  }
  g->Caption = "Vol";
  EXPECT_EQ(g->GaugeText(), std::to_string(g->Theta).insert(0, "Vol: "));
}

TEST_F(Controls, CheckBoxPlacementAndClicks) {
  auto* cb = new TGuiCheckBox(Root.get());
  EXPECT_TRUE(cb->Checked);
  for (int h : {20, 10}) {
    cb->SetBoundsRect({10, 10, 110, 10 + h});
    Redraw();
    const int c = h == 20 ? 3 : -1;
    EXPECT_EQ(Calls("FillQuad").at(0).Corners[0].x, 10 + c);
    EXPECT_EQ(Calls("FillQuad").at(0).Corners[0].y, 10 + c);
  }
  int changes = 0;
  cb->OnChange = [&](TGuiComponent*) { ++changes; };
  cb->SetBoundsRect({10, 10, 110, 30});
  cb->DoMouseEvent({20, 20}, meDown, mbtLeft, 0);
  EXPECT_TRUE(cb->Pressed);
  cb->DoMouseEvent({200, 20}, meUp, mbtLeft, 0);
  EXPECT_FALSE(cb->Pressed);
  EXPECT_TRUE(cb->Checked);
  EXPECT_EQ(changes, 0);
  cb->DoMouseEvent({20, 20}, meDown, mbtLeft, 0);
  cb->DoMouseEvent({110, 30}, meUp, mbtLeft, 0);  // the edge counts as inside
  EXPECT_FALSE(cb->Checked);
  EXPECT_EQ(changes, 1);
}

TEST_F(Controls, RadioGroupsStayUnderTheirParent) {
  TGuiControl p1(Root.get()), p2(Root.get());
  auto* a = new TGuiRadioButton(&p1);
  auto* b = new TGuiRadioButton(&p1);
  auto* other = new TGuiRadioButton(&p1);
  other->GroupIndex = 1;
  auto* cousin = new TGuiRadioButton(&p2);
  EXPECT_FALSE(a->Checked);
  std::vector<std::string> log;
  auto watch = [&log](TGuiRadioButton* r, const char* n) { r->OnChange = [&log, n](TGuiComponent*) { log.push_back(n); }; };
  a->SetChecked(true);
  other->SetChecked(true);
  cousin->SetChecked(true);
  watch(a, "a");
  watch(b, "b");
  watch(other, "other");
  watch(cousin, "cousin");
  b->SetBoundsRect({0, 0, 120, 15});
  b->DoMouseEvent({5, 5}, meDown, mbtLeft, 0);
  b->DoMouseEvent({5, 5}, meUp, mbtLeft, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(b->Checked && !a->Checked && other->Checked && cousin->Checked);
  // Clicking a checked button again, even released outside, changes nothing.
  log.clear();
  b->DoMouseEvent({5, 5}, meDown, mbtLeft, 0);
  b->DoMouseEvent({500, 5}, meUp, mbtLeft, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(b->Checked);
}

TEST_F(Controls, LayoutCreatesEveryClassWithItsDefaults) {
  TLayoutFile layout;
  for (const char* cls : {"TGuiForm", "TGuiLabel", "TGuiRadioButton", "TGuiCheckBox", "TGuiButton", "TGuiGauge",
                          "TGuiPaint", "tguibuttonedit"})
    layout.Controls.push_back(LayoutNode(cls, {LayoutText("Name", cls)}));
  ASSERT_NO_THROW(LoadGuiFromMemory(Root.get(), WriteLayoutBinary(layout), "t"));
  struct Case {
    const char* name;
    const char* title;
    int width, height;
  };
  for (const Case c : {Case{"TGuiForm", "TGuiForm", 300, 200}, Case{"TGuiLabel", "TGuiLabel", 100, 20},
                       Case{"TGuiRadioButton", "TGuiRadioButton", 120, 15}, Case{"TGuiCheckBox", "TGuiCheckBox", 100, 15},
                       Case{"TGuiButton", "TGuiButton", 90, 24}, Case{"TGuiGauge", "TGuiGauge", 120, 20},
                       Case{"TGuiPaint", "TGuiPaint", 120, 120}, Case{"tguibuttonedit", "TGuiButton", 90, 24}}) {
    TGuiControl* ctl = Root->FindByName(c.name);
    ASSERT_NE(ctl, nullptr) << c.name;
    EXPECT_EQ(ctl->ClassTitle(), c.title);
    EXPECT_EQ(ctl->Width(), c.width) << c.name;
    EXPECT_EQ(ctl->Height(), c.height) << c.name;
  }
  // A form has no "Font" entry: a font record for it fails the load.
  TGuiControl other(nullptr);
  EXPECT_THROW(LoadGuiFromMemory(
                   &other, WriteLayoutBinary({{LayoutNode("TGuiForm", {LayoutFont("Font", 0, 0, 0)})}, 0, ""}), "t"),
               EGuiError);
}

}  // namespace
