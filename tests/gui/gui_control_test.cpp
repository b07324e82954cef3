/*
 * Checks the control tree by calling it directly, with no window: value conversion, bounds, focus,
 * child order, name search, drawing, hit tests, events and named properties. Children sit in a
 * list whose index 0 is the front; new ones join at the back, drawing runs from back to front and
 * searches run from the front. FocusIndex is a position in that list, so each reordering has to
 * adjust it. Keys follow the focused child of each level downwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/gui_control.h"
#include "tests/support/recording_canvas.h"

namespace {

// A control that logs what reaches it and fills its screen rectangle when drawn.
struct TProbe : TGuiControl {
  TProbe(TGuiControl* parent, std::string name, TRect bounds, std::vector<std::string>* log = nullptr)
      : TGuiControl(parent), Log(log) {
    Name = std::move(name);
    SetBoundsRect(bounds);
  }
  std::vector<std::string>* Log;
  // Lets a single probe class act as a form or as a plain control, chosen per test.
  bool Form = false;
  bool IsForm() const override { return Form; }
  void DoDraw() override { FillRectWith(GetScreenRect(), Bkgrnd); }
  void MouseEvent(TGuiPoint, int e, uint8_t, uint8_t) override {
    if (Log) Log->push_back(Name + ":m" + std::to_string(e));
  }
  void KeyEvent(uint16_t key, int e, uint8_t) override {
    if (Log) Log->push_back(Name + ":k" + std::to_string(key) + "/" + std::to_string(e));
  }
};

struct GuiTree : ::testing::Test {
  std::unique_ptr<TGuiControl> Root = std::make_unique<TGuiControl>(nullptr);
  std::vector<std::string> Log;
  // A null parent means the root, and the probe writes to the fixture's log.
  TProbe* Add(TGuiControl* parent, const std::string& name, TRect r = {0, 0, 10, 10}) {
    return new TProbe(parent ? parent : Root.get(), name, r, &Log);
  }
  void SetUp() override { Root->SetBoundsRect({0, 0, 800, 600}); }
  // GuiCanvas is a global that may point to a canvas local to the test body, so it is cleared
  // before anything else can draw through it.
  void TearDown() override { GuiCanvas = nullptr; }
};

TEST(GuiValues, VariantConversionsAndEquality) {
  EXPECT_EQ(TGuiVariant("  -42 ").ToInt(), -42);
  EXPECT_EQ(TGuiVariant("$FF").ToInt(), 255);
  EXPECT_EQ(TGuiVariant("4294967295").ToInt64(), 4294967295LL);
  // The value is 2^32 - 1, which fits 64 bits but not a signed 32-bit integer; the conversion
  // throws instead of wrapping.
  EXPECT_THROW(TGuiVariant("4294967295").ToInt(), EGuiError);
  EXPECT_THROW(TGuiVariant("12abc").ToInt(), EGuiError);
  EXPECT_THROW(TGuiVariant("").ToInt(), EGuiError);
  EXPECT_TRUE(TGuiVariant("TRUE").ToBool());
  EXPECT_FALSE(TGuiVariant("false").ToBool());
  EXPECT_TRUE(TGuiVariant("1").ToBool());
  EXPECT_THROW(TGuiVariant("yes").ToBool(), EGuiError);
  EXPECT_EQ(TGuiVariant("2.5").ToInt(), 2);  // ties to even
  // A tag read as text equals the number it denotes.
  EXPECT_TRUE(TGuiVariant("1") == TGuiVariant(int32_t{1}));
  // Text that is no number is unequal to a number rather than an error. Two texts compare as text,
  // so "1" and "01" differ although both denote 1.
  EXPECT_FALSE(TGuiVariant("x") == TGuiVariant(int32_t{0}));
  EXPECT_FALSE(TGuiVariant("1") == TGuiVariant("01"));
}

TEST(GuiValues, FillCornersAndDefaults) {
  TGuiFill f;
  f.Colors = {1, 2, 3, 4};
  EXPECT_EQ(f.GetColor(3), 4u);
  EXPECT_EQ(f.GetColor(4), 0u);
  EXPECT_EQ(f.GetColor(-1), 0u);
  f.Shown = false;
  // Setting the colours must not turn a hidden fill visible.
  f.SetAllColors(9);
  EXPECT_FALSE(f.Shown);
  EXPECT_EQ(f.Colors, Color4(9));
  TGuiFont font;
  EXPECT_EQ(font.GetFont(), nullptr);  // no font list
}

TEST_F(GuiTree, BoundsSettersAndEmptyClip) {
  TProbe* c = Add(nullptr, "c", {10, 20, 110, 70});
  c->SetLeft(50);
  EXPECT_EQ(c->BoundsRect().Right, 150);  // Left keeps the width
  c->SetWidth(30);
  EXPECT_EQ(c->Left(), 50);
  EXPECT_EQ(c->Width(), 30);
  c->SetTop(0);
  EXPECT_EQ(c->Height(), 50);
  // A negative width is stored, not clamped: Left 50 with width -5 puts Right at 45. The clip
  // rectangle of such a control must come out empty.
  c->SetWidth(-5);
  EXPECT_EQ(c->BoundsRect().Right, 45);
  const TRect clip = c->GetClipRect();
  EXPECT_GE(clip.Left, clip.Right);
  EXPECT_EQ(c->GetBoundsValue(0), 0);  // only width and height
  EXPECT_EQ(c->GetBoundsValue(3), 50);
}

TEST_F(GuiTree, FirstChildTakesFocusAndPickFocusSkipsHiddenAndDisabled) {
  // Created without a parent so that it is already hidden when AddChild decides about the focus.
  auto* hidden = new TProbe(nullptr, "h", {});
  hidden->Hide();
  Root->AddChild(hidden);  // the first child is focused whatever its visibility
  EXPECT_EQ(Root->FocusIndex, 0);
  TProbe* b = Add(nullptr, "b");
  TProbe* c = Add(nullptr, "c");
  b->SetEnabled(false);
  EXPECT_EQ(Root->FocusIndex, 0);  // disabling moves nothing
  Root->PickFocus();
  EXPECT_EQ(Root->GetControl(Root->FocusIndex), c);
  c->Hide();  // the focused child hides: nobody left to pick
  // The first child is hidden and b is disabled, so with c gone no candidate is left and the index
  // becomes -1.
  EXPECT_EQ(Root->FocusIndex, -1);
  c->Show();  // showing with no focused child picks again
  EXPECT_EQ(Root->GetControl(Root->FocusIndex), c);
}

TEST_F(GuiTree, FrontBackAndRemoveKeepTheFocusedChild) {
  TProbe* a = Add(nullptr, "a");
  TProbe* b = Add(nullptr, "b");
  TProbe* c = Add(nullptr, "c");
  TProbe* d = Add(nullptr, "d");
  b->SetFocus();
  auto focused = [&] { return Root->GetControl(Root->FocusIndex); };
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  // The list starts as a, b, c, d with b focused at index 1. Through the six steps its index goes
  // 0, 1, 0, 3, 3, 2, so a FocusIndex left unadjusted would point to another child.
  const std::vector<Step> steps = {
      {"front of the focused", [&] { b->BringToFront(); }},
      {"front of another", [&] { d->BringToFront(); }},
      {"back of another", [&] { d->SendToBack(); }},
      {"back of the focused", [&] { b->SendToBack(); }},
      {"front of one behind", [&] { c->BringToFront(); }},
      {"remove one in front", [&] { Root->RemoveChild(a); }},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(focused(), b) << s.what;
  }
  // A removed child no longer belongs to the tree, so the test deletes it itself.
  delete a;
  Root->RemoveChild(b);
  EXPECT_EQ(focused(), Root->GetControl(0)) << "removing the focused child picks anew";
  delete b;
  (void)c;
}

TEST_F(GuiTree, FormBroughtToFrontKeepsFocusOnTheOther) {
  TProbe* formA = Add(nullptr, "a");
  TProbe* formB = Add(nullptr, "b");
  TProbe* edit = Add(formA, "edit");
  formA->BringToFront();
  edit->SetFocus();
  EXPECT_TRUE(edit->IsFocused());
  formB->BringToFront();
  // formA slid from position 0 to 1 and the index must follow it. The edit counts as focused only
  // while the chain from the root through formA leads to it.
  EXPECT_EQ(Root->FocusIndex, 1);
  EXPECT_EQ(Root->GetControl(1), formA);
  EXPECT_TRUE(edit->IsFocused());
  EXPECT_FALSE(formB->IsFocused());
}

TEST_F(GuiTree, FindByNameFoldsAsciiOnlyFrontFirstDepthFirst) {
  TProbe* f1 = Add(nullptr, "scr_one");
  TProbe* f2 = Add(nullptr, "scr_two");
  TProbe* deep = Add(f1, "b_mainmenu_startgame");
  TProbe* later = Add(f2, "b_mainmenu_startgame");
  const std::string cyr = "\xCA\xED";  // two Cyrillic capitals in Windows-1251
  TProbe* cyrillic = Add(f2, cyr);
  EXPECT_EQ(Root->FindByName("B_MainMenu_StartGame"), deep);
  f2->BringToFront();
  EXPECT_EQ(Root->FindByName("b_mainmenu_startgame"), later);
  EXPECT_EQ(Root->FindByName(cyr), cyrillic);
  // Only ASCII letters fold. The bytes 0xCA and 0xEA differ by 0x20, just as 'A' and 'a' do, yet
  // must not match.
  EXPECT_EQ(Root->FindByName("\xEA\xED"), nullptr);  // the lower-case Cyrillic letter is another letter
  EXPECT_EQ(Root->FindByName(""), Root.get());
  EXPECT_EQ(Root->FindByName("absent"), nullptr);
}

TEST_F(GuiTree, DrawsBackToFrontWithIntersectedClipAndRestoresIt) {
  TRecordingCanvas canvas;
  // An arbitrary clip that no control would produce, so the last check can tell that Draw put the
  // old one back.
  canvas.Clip = {1, 2, 3, 4};
  GuiCanvas = &canvas;
  TProbe* panel = Add(nullptr, "panel", {100, 100, 300, 200});
  panel->Bkgrnd.SetAllColors(0xFF000001);
  TProbe* front = Add(panel, "front", {150, 50, 250, 150});  // sticks out at the right and bottom
  front->Bkgrnd.SetAllColors(0xFF000002);
  TProbe* back = Add(panel, "back", {0, 0, 20, 20});
  back->Bkgrnd.SetAllColors(0xFF000003);
  TProbe* outside = Add(panel, "outside", {500, 0, 600, 10});  // empty clip: it and its child draw nothing
  // On its own, this rectangle would reach into the panel, from screen x 100 to 610. Only the
  // empty clip of its parent keeps it from being drawn.
  TProbe* inner = Add(outside, "inner", {-500, 0, 10, 10});
  inner->Bkgrnd.SetAllColors(0xFF000004);
  TProbe* hidden = Add(panel, "hidden", {0, 0, 10, 10});
  hidden->Bkgrnd.SetAllColors(0xFF000005);
  hidden->Hide();
  Root->Draw();

  std::vector<std::pair<TColor32, TRect>> fills;
  for (const auto& c : canvas.Calls)
    if (c.Op == "FillQuad") fills.push_back({c.Colors[0], c.Clip});
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_EQ(fills[0].first, 0xFF000001u);
  EXPECT_EQ(fills[1].first, 0xFF000003u);  // back before front
  EXPECT_EQ(fills[2].first, 0xFF000002u);
  const TRect clip = fills[2].second;
  // The front probe covers 250,150 to 350,250 on screen; cut to the panel's 100,100 to 300,200,
  // this leaves 250,150 to 300,200.
  EXPECT_EQ((std::vector<int>{clip.Left, clip.Top, clip.Right, clip.Bottom}),
            (std::vector<int>{250, 150, 300, 200}));
  EXPECT_EQ((std::vector<int>{canvas.Clip.Left, canvas.Clip.Top, canvas.Clip.Right, canvas.Clip.Bottom}),
            (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GuiTree, HitTestFindsDeepestAndNeverAForm) {
  TProbe* form = Add(nullptr, "form", {100, 100, 300, 300});
  form->Form = true;
  // Bounds are relative to the parent, so on screen the button spans 110,110 to 150,130, and both
  // of those corners still hit it.
  TProbe* button = Add(form, "button", {10, 10, 50, 30});
  struct Case {
    TGuiPoint p;
    TGuiControl* want;
  };
  const std::vector<Case> cases = {
      {{115, 115}, button},
      {{110, 110}, button},  // edges are inside
      {{150, 130}, button},
      {{200, 200}, Root.get()},  // empty part of a form finds its parent
      {{900, 10}, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(Root->FindControlAt(c.p), c.want) << c.p.X << "," << c.p.Y;
  form->Hide();
  EXPECT_EQ(Root->FindControlAt({115, 115}), Root.get());
}

TEST_F(GuiTree, ClickUnderHiddenAncestorIsDroppedWhilePressAndMovePass) {
  TProbe* form = Add(nullptr, "form", {0, 0, 100, 100});
  TProbe* button = Add(form, "button", {0, 0, 50, 50});
  int clicks = 0;
  button->OnClick = [&](TGuiComponent*) { ++clicks; };
  form->Hide();
  // All five events are sent straight to the button. Hiding an ancestor stops the two clicks,
  // while press, move and release still arrive.
  for (int e : {meDown, meMove, meUp, meClick, meDblClick}) button->DoMouseEvent({5, 5}, e, mbtLeft, 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"button:m0", "button:m2", "button:m1"}));
  form->Show();
  button->DoMouseEvent({60, 5}, meClick, mbtLeft, 0);  // outside the button: no click
  button->DoMouseEvent({50, 50}, meClick, mbtLeft, 0);
  button->SetEnabled(false);
  button->DoMouseEvent({5, 5}, meClick, mbtLeft, 0);
  // Only the click at 50,50 counts: the right and bottom edges belong to the button, 60 lies
  // beyond it, and the last click finds it disabled.
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTree, KeysReachTheDeepestFocusedControl) {
  TProbe* form = Add(nullptr, "form");
  TProbe* edit = Add(form, "edit");
  Add(form, "other");
  edit->SetFocus();
  edit->Hide();  // hands the focus to the first visible sibling
  // The root hands the key to form, its focused first child, and form hands it to "other", which
  // took over when edit was hidden.
  Root->DoKeyEvent(65, keDown, 0);
  edit->Show();
  edit->SetFocus();
  edit->SetEnabled(false);  // keys ignore Enabled
  Root->DoKeyEvent(66, keChar, 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"other:k65/0", "edit:k66/2"}));
}

TEST_F(GuiTree, PropertyTableByName) {
  TProbe* c = Add(nullptr, "c");
  EXPECT_EQ(c->ClassTitle(), "TGuiControl");
  EXPECT_EQ(c->IndexOfProperty("LEFT"), 0);
  EXPECT_EQ(c->IndexOfProperty("Bkgrnd"), -1);  // standard fills only when a class asks
  c->SetPropByName("width", TGuiVariant("25"));
  // 4294968580 is 2^32 + 1284, and 1284 is 0x504, the part that remains.
  c->SetPropByName("DrawFx", TGuiVariant("4294968580"));  // 64-bit value cut to 32 bits
  // An unknown name is ignored without an error, unlike a known property given text it cannot
  // convert, which throws.
  c->SetPropByName("nosuch", TGuiVariant("x"));
  EXPECT_EQ(c->Width(), 25);
  EXPECT_EQ(c->DrawFx, 0x504u);
  EXPECT_EQ(c->GetFillByName("Left"), nullptr);
  int shown = 0;
  c->OnHide = [&](TGuiComponent*) { --shown; };
  // Setting the property must act like a call to Hide, including the OnHide event, which takes the
  // counter to -1 once.
  c->SetPropByName("Visible", TGuiVariant("False"));
  EXPECT_FALSE(c->Visible());
  EXPECT_EQ(shown, -1);
  EXPECT_THROW(c->SetPropByName("Left", TGuiVariant("ten")), EGuiError);
}

}  // namespace
