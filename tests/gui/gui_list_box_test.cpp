// The list box and its scroll bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_base.h"
#include "gui/gui_list_box.h"
#include "tests/support/gui_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// A list box of 200 x 128 at (100, 50) on a root: seven rows of 18, the bar 16 wide at its right.
struct ListBoxTest : GuiFixture {
  std::unique_ptr<TGuiTaskbar> Root = std::make_unique<TGuiTaskbar>();
  TGuiListBox* List = nullptr;
  int Changes = 0;

  void SetUp() override {
    GuiFixture::SetUp();
    Root->SetBoundsRect({0, 0, 800, 600});
    List = new TGuiListBox(Root.get());
    List->SetBoundsRect({100, 50, 300, 178});
    List->OnChange = [this](TGuiComponent*) { ++Changes; };
  }
  void TearDown() override {
    Root.reset();
    GuiFixture::TearDown();
  }
  void Items(int n) {
    List->Items.clear();
    for (int i = 0; i < n; ++i) List->Items.push_back("p" + std::to_string(i));
  }
  void Frame() {
    Canvas.Calls.clear();
    Root->Draw();
  }
  void Press(int x, int y) { Root->MouseDown(TMouseButton::mbLeft, 0, x, y); }
  void Release(int x, int y) { Root->MouseUp(TMouseButton::mbLeft, 0, x, y); }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
};

TEST_F(ListBoxTest, TenItemsInSevenRowsScrollByThirds) {
  Items(10);
  Frame();
  // A new list shows the last page: the bar starts at the bottom.
  ASSERT_TRUE(List->Scroll->Visible());
  EXPECT_EQ(List->TopIndex, 3);
  EXPECT_DOUBLE_EQ(List->Scroll->ButtonStep, 1.0 / 3);
  EXPECT_DOUBLE_EQ(List->Scroll->PageStep, 4.0 / 3);
  const TRect bar = List->Scroll->GetScreenRect();
  EXPECT_EQ(std::vector<int>({bar.Left, bar.Top, bar.Right, bar.Bottom}), std::vector<int>({284, 50, 300, 178}));
  EXPECT_EQ(List->Scroll->Travel(), 128 - 3 * 14 - 4);

  Click(290, 55);  // the up arrow
  EXPECT_DOUBLE_EQ(List->Scroll->Position, 2.0 / 3);
  Frame();
  EXPECT_EQ(List->TopIndex, 2);
  Click(290, 55);
  Click(290, 55);
  Frame();
  EXPECT_EQ(List->TopIndex, 0);
  Click(290, 150);  // the track below the thumb: 4/3, clamped
  EXPECT_DOUBLE_EQ(List->Scroll->Position, 1.0);
  // The top row is round(3 x position).
  const struct {
    double Position;
    int Top;
  } cases[] = {{0.5, 2}, {0.9, 3}, {0.1, 0}, {0.2, 1}};
  for (const auto& c : cases) {
    List->Scroll->Position = c.Position;
    Frame();
    EXPECT_EQ(List->TopIndex, c.Top) << c.Position;
  }
  // A press on row 1 of the page at top 1 selects item 2, and pressing it again reports again.
  Click(150, 50 + 1 + 18 + 5);
  Click(150, 50 + 1 + 18 + 5);
  EXPECT_EQ(List->ItemIndex, 2);
  EXPECT_EQ(Changes, 2);
}

TEST_F(ListBoxTest, RowsThatFitHideTheBarUseTheWidthAndAPressBelowThemSelectsNothing) {
  Items(3);
  Frame();
  EXPECT_FALSE(List->Scroll->Visible());
  // The background spans the whole width.
  const TDrawCall* fill = nullptr;
  for (const TDrawCall& c : Canvas.Calls)
    if (!fill && c.Op == "FillQuad") fill = &c;
  ASSERT_NE(fill, nullptr);
  const TDrawCall& back = *fill;
  EXPECT_FLOAT_EQ(back.Corners[1].x - back.Corners[0].x, 200.0f);
  Click(150, 50 + 1 + 4 * 18 + 5);
  EXPECT_EQ(List->ItemIndex, -1);
  EXPECT_EQ(List->HoverIndex, -1);
  EXPECT_EQ(Changes, 0);
  // An index beyond the list is cleared by the next draw.
  List->ItemIndex = 7;
  Frame();
  EXPECT_EQ(List->ItemIndex, -1);
}

TEST_F(ListBoxTest, ThumbDragSnapsBackFarSidewaysAndResumes) {
  Items(10);
  List->Scroll->Position = 0;
  Frame();
  const TRect thumb = List->Scroll->Thumb();
  const int x = thumb.Left + 5, y = thumb.Top + 5, d = List->Scroll->Travel();
  Press(x, y);
  EXPECT_TRUE(List->Scroll->ThumbPressed);
  Root->MouseMove(0, x, y + d / 2);
  EXPECT_DOUBLE_EQ(List->Scroll->Position, static_cast<double>(d / 2) / d);
  Root->MouseMove(0, x - 4 * 16, y + d / 2);  // four bar widths sideways
  EXPECT_DOUBLE_EQ(List->Scroll->Position, 0.0);
  Root->MouseMove(0, x - 10, y + d);
  EXPECT_DOUBLE_EQ(List->Scroll->Position, 1.0);
  Release(x, y + d);
  EXPECT_FALSE(List->Scroll->ThumbPressed);
}

// The drawing without the clips that the control tree sets around each control.
Strings Drawn(const TRecordingCanvas& canvas) {
  Strings out;
  for (const std::string& s : canvas.Summary())
    if (s.rfind("Clip", 0) != 0) out.push_back(s);
  return out;
}

// The outline of a rectangle whose last pixel row and column are right and bottom.
Strings Box(int l, int t, int r, int b, const std::string& colour = "#FFB99D7F") {
  auto pt = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
  return {"Line " + pt(l, t) + "-" + pt(r, t) + " " + colour, "Line " + pt(r, t) + "-" + pt(r, b) + " " + colour,
          "Line " + pt(r, b) + "-" + pt(l, b) + " " + colour, "Line " + pt(l, b) + "-" + pt(l, t) + " " + colour};
}

void Append(Strings& to, const Strings& more) { to.insert(to.end(), more.begin(), more.end()); }

TEST_F(ListBoxTest, RowsHoverSelectionAndTheScrollBarAreDrawnInPlace) {
  List->Items = {"p0", "p1", "p2", "p3", "p4", "p5", "abc", "p7", "p8", "p9"};
  List->HoverIndex = 4;
  List->ItemIndex = 5;
  Frame();  // rows 3 to 9: a new list shows its last page
  const std::string normal = " #FFC56A31/#FFC56A31";
  // The area stops one pixel inside the bar; rows of 183 x 18 from (101, 51); a text of w
  // pixels starts at 101 + round(91.5) - round(w / 2) and 3 below the row's inner top.
  Strings want = {"Fill 100,50-285,178 #FFF3E7E4 #FFF5E4DF #FFFFF3EF #FFFFFFFF"};
  Append(want, Box(100, 50, 284, 177));
  want.push_back("Text font 187,55 2" + normal);
  want.push_back("Fill 102,70-283,86 #FFF7DFD6");  // hovered
  Append(want, Box(102, 70, 282, 85));
  want.push_back("Text font 187,73 2" + normal);
  want.push_back("Fill 102,88-283,104 #FFE7C3AE");  // selected
  Append(want, Box(102, 88, 282, 103));
  want.push_back("Text font 187,91 2 #FFC65B1F/#FFC65B1F");
  want.push_back("Text font 184,109 3" + normal);
  for (int y : {127, 145, 163}) want.push_back("Text font 187," + std::to_string(y) + " 2" + normal);
  const size_t rowsEnd = want.size();
  // The bar: 16 x 128 at (284, 50), buttons of 14, a travel of 82 and the thumb at its end.
  const std::string button = " #FFFFFFFF #FFFCFCFC #FFE6EBEC #FFDEE5E6", arrow = " #FFC56A31";
  Append(want, Box(284, 50, 299, 177));
  want.push_back("Fill 284,65-300,163 #FFEBBCB3");
  Append(want, Box(284, 65, 299, 162));
  const Strings up = {"Fill 285,51-299,65" + button,      "Line 285,51-285,64 #FFFFFFFF",
                      "Line 285,51-298,51 #FFFFFFFF",     "Line 286,64-298,64 #FFE6EBEC",
                      "Line 298,52-298,64 #FFE6EBEC",     "Tri 287,58 292,53 297,58" + arrow,
                      "Fill 290,58-294,62" + arrow};
  Append(want, up);
  Append(want, {"Fill 285,163-299,177" + button, "Line 285,163-285,176 #FFFFFFFF", "Line 285,163-298,163 #FFFFFFFF",
                "Line 286,176-298,176 #FFE6EBEC", "Line 298,164-298,176 #FFE6EBEC", "Tri 296,170 292,174 288,170" + arrow,
                "Fill 290,166-294,170" + arrow});
  Append(want, {"Fill 285,148-299,162" + button, "Line 285,148-285,161 #FFFFFFFF", "Line 285,148-298,148 #FFFFFFFF",
                "Line 286,161-298,161 #FFE6EBEC", "Line 298,149-298,161 #FFE6EBEC"});
  Append(want, Box(284, 147, 299, 162));
  EXPECT_EQ(Drawn(Canvas), want);

  // A pressed arrow button takes the pressed colours and its arrow moves one pixel right and down.
  List->Scroll->UpPressed = true;
  Frame();
  const Strings pressed = {"Fill 285,51-299,65 #FFDEE5E6 #FFE6EBEC #FFFFFFFF #FFFCFCFC",
                           "Line 285,51-285,64 #FFDEE5E6",
                           "Line 285,51-298,51 #FFDEE5E6",
                           "Line 286,64-298,64 #FFFFFFFF",
                           "Line 298,52-298,64 #FFFFFFFF",
                           "Tri 288,59 293,54 298,59" + arrow,
                           "Fill 291,59-295,63" + arrow};
  const Strings drawn = Drawn(Canvas);
  EXPECT_NE(std::search(drawn.begin(), drawn.end(), pressed.begin(), pressed.end()), drawn.end());
  List->Scroll->UpPressed = false;

  // Disabled: every row in the disabled font and no fill for the selected row; the hover stays.
  List->SetEnabled(false);
  Frame();
  Strings off;
  for (size_t i = 0; i < want.size(); ++i) {
    if (want[i] == "Fill 102,88-283,104 #FFE7C3AE") {
      i += 4;  // the selected row's fill and its outline
      continue;
    }
    std::string line = want[i];
    if (i < rowsEnd && line.rfind("Text", 0) == 0) line = line.substr(0, line.rfind(' ')) + " #FF5F6B70/#FF5F6B70";
    off.push_back(line);
  }
  EXPECT_EQ(Drawn(Canvas), off);
}

TEST_F(ListBoxTest, ItemsTextBorderColourAndNoRowsWithoutARowHeight) {
  List->SetPropByName("Items", std::string("a\r\nb\nc\rd\r\n"));
  EXPECT_EQ(List->Items, (Strings{"a", "b", "c", "d"}));
  EXPECT_EQ(List->GetProperty(List->Properties()[static_cast<size_t>(List->IndexOfProperty("Items"))].ID).ToString(),
            "a\r\nb\r\nc\r\nd");
  List->SetPropByName("BorderColor", std::string("4278190335"));
  EXPECT_EQ(List->BorderColor, 0xFF0000FFu);
  EXPECT_EQ(List->Scroll->BorderColor, 0xFF0000FFu);
  // The bar's property table is the plain control's.
  TGuiControl plain(nullptr);
  EXPECT_EQ(List->Scroll->ClassTitle(), plain.ClassTitle());
  EXPECT_EQ(List->Scroll->ClassDescription(), plain.ClassDescription());
  EXPECT_EQ(List->Scroll->Properties().size(), plain.Properties().size());

  List->ItemSize = 0;
  Frame();
  Click(150, 60);
  EXPECT_EQ(List->HoverIndex, -1);
  EXPECT_EQ(List->ItemIndex, -1);
  // A captured move above the list is no row either.
  List->ItemSize = 18;
  Items(3);
  Frame();
  Press(150, 60);
  Root->MouseMove(0, 150, 10);
  EXPECT_EQ(List->HoverIndex, -1);
  Release(150, 10);
}

}  // namespace
