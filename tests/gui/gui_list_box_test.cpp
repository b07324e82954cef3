// The list box and its scroll bar.
#include <gtest/gtest.h>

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
