// The text and key-binding edit, and the key names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_base.h"
#include "gui/gui_edit.h"
#include "gui/key_names.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "tests/support/gui_fixture.h"

namespace {

// A root, and a main form for the free-key sets.
struct EditTest : GuiFixture {
  TForm1 Form;
  std::unique_ptr<TGuiTaskbar> Root = std::make_unique<TGuiTaskbar>();
  int Changes = 0;

  void SetUp() override {
    GuiFixture::SetUp();
    Root->SetBoundsRect({0, 0, 800, 600});
    Form1 = &Form;
    Form.FreeCharKeys = StartFreeCharKeys();
    Form.FreeSpecialKeys = StartFreeSpecialKeys();
  }
  void TearDown() override {
    Root.reset();
    Form1 = nullptr;
    GuiFixture::TearDown();
    SetClipboardText("");
  }
  TGuiEdit* Edit(TRect r, int tag = 0) {
    auto* e = new TGuiEdit(Root.get());
    e->SetBoundsRect(r);
    e->SetPropByName("Tag", TGuiVariant(std::to_string(tag)));
    e->OnChange = [this](TGuiComponent*) { ++Changes; };
    return e;
  }
  void Press(int x, int y) {
    Root->MouseDown(TMouseButton::mbLeft, 0, x, y);
    Root->MouseUp(TMouseButton::mbLeft, 0, x, y);
  }
  void PressOn(TGuiControl* c, int dx = 2, int dy = 2) {
    const TRect r = c->GetScreenRect();
    Press(r.Left + dx, r.Top + dy);
  }
  void Type(const std::string& s) {
    for (char c : s) Root->KeyPress(c);
  }
  void Frame() {
    Root->Update();
    Canvas.Calls.clear();
    Root->Draw();
  }
};

TEST(KeyCodeName, SpecialNamesThenTheLowByteWhenPrintable) {
  const struct {
    int32_t Code;
    const char* Name;
  } cases[] = {{65, "A"},      {112, ""},  {97, ""},    {39, "Right"}, {17, "Ctrl"},
               {46, "Delete"}, {48, "0"},  {300, ","},  {96, "`"},     {0, ""}};
  for (const auto& c : cases) EXPECT_EQ(KeyCodeName(c.Code), c.Name) << c.Code;
}

TEST_F(EditTest, ReturnAndTakeFollowOneRule) {
  // A special code goes to the special set; a lower-case letter upper-cased to the characters;
  // codes with no set are ignored.
  for (int32_t code : {39, 65, 46}) TakeKeyFromFreeSets(code);
  TakeKeyFromFreeSets(97);  // 'a' is the character A again
  TakeKeyFromFreeSets(300);
  TakeKeyFromFreeSets(112);  // F1 taken as the character p: P
  EXPECT_FALSE(Form.FreeSpecialKeys.test(39));
  EXPECT_TRUE(Form.FreeCharKeys.test(39));  // the apostrophe stays free
  EXPECT_FALSE(Form.FreeCharKeys.test(65));
  EXPECT_FALSE(Form.FreeCharKeys.test('P'));
  EXPECT_EQ(Form.FreeCharKeys.count(), StartFreeCharKeys().count() - 2);
  EXPECT_EQ(Form.FreeSpecialKeys.count(), StartFreeSpecialKeys().count() - 2);
  ReturnKeyToFreeSets(97);
  ReturnKeyToFreeSets(39);
  EXPECT_TRUE(Form.FreeCharKeys.test(65));
  EXPECT_FALSE(Form.FreeCharKeys.test(97));
  EXPECT_TRUE(Form.FreeSpecialKeys.test(39));
}

TEST_F(EditTest, LengthLimitOnTypingAndPastingAndPastedBreaksDropped) {
  TGuiEdit* e = Edit({10, 10, 210, 30});
  e->SetFocus();
  e->SetText("abcd");
  e->SetMaxLength(5);
  Type("xy");
  EXPECT_EQ(e->Text, "abcdx");
  e->SetText("abcd");
  SetClipboardText("xyz");
  Root->KeyDown(86, ssCtrl);
  EXPECT_EQ(e->Text, "abcdx");
  EXPECT_EQ(e->CaretPos, 5);
  Root->KeyDown(86, 0);  // V without Ctrl is nothing
  EXPECT_EQ(e->Text, "abcdx");

  e->SetMaxLength(0);
  e->SetText("");
  SetClipboardText(" \t one\r\ntwo\x01 \n");
  Root->KeyDown(86, ssCtrl);
  EXPECT_EQ(e->Text, "onetwo");
  // Typed bytes above 127 (Cyrillic) are characters too; Home then Backspace at 0 deletes
  // nothing but still reports a change.
  Root->KeyPress('\xE0');
  EXPECT_EQ(e->Text, "onetwo\xE0");
  Root->KeyDown(36, 0);
  Changes = 0;
  Root->KeyDown(8, 0);
  EXPECT_EQ(e->Text, "onetwo\xE0");
  EXPECT_EQ(Changes, 1);
  Root->KeyDown(46, 0);
  EXPECT_EQ(e->Text, "netwo\xE0");
  // Read-only refuses typing, deleting and pasting.
  e->ReadOnly = true;
  Type("q");
  Root->KeyDown(46, 0);
  Root->KeyDown(86, ssCtrl);
  EXPECT_EQ(e->Text, "netwo\xE0");
}

TEST_F(EditTest, TabGoesToTheNextOrderAndFromTheHighestToTheLowest) {
  TGuiEdit* a = Edit({0, 0, 100, 20});
  TGuiEdit* b = Edit({0, 30, 100, 50});
  TGuiEdit* c = Edit({0, 60, 100, 80});
  EXPECT_EQ(a->TabOrder, 0);
  EXPECT_EQ(b->TabOrder, 1);
  EXPECT_EQ(c->TabOrder, 2);
  c->SetTabOrder(1);  // pushes b up
  EXPECT_EQ(b->TabOrder, 2);
  c->SetFocus();
  Root->KeyPress('\t');
  EXPECT_TRUE(b->IsFocused());
  Root->KeyPress('\t');  // b has the highest order
  EXPECT_TRUE(a->IsFocused());
  a->ReadOnly = true;  // read-only refuses Tab too
  Root->KeyPress('\t');
  EXPECT_TRUE(a->IsFocused());
}

TEST_F(EditTest, CaretAndScrolling) {
  // 40 wide: ten 6-pixel characters do not fit.
  TGuiEdit* e = Edit({100, 100, 140, 120});
  e->SetFocus();
  e->SetText("abcdefghij");
  TRect r;
  ASSERT_TRUE(e->CaretRect(3, r));
  EXPECT_EQ(std::vector<int>({r.Left, r.Top, r.Right, r.Bottom}), std::vector<int>({20, 2, 26, 18}));
  ASSERT_TRUE(e->CaretRect(10, r));
  EXPECT_EQ(r.Right, 62 + 10);  // at the end: left + height div 2
  EXPECT_EQ(e->ScrollOffset, 34);  // the end in view, and no further than the text allows
  Root->KeyDown(36, 0);
  EXPECT_EQ(e->ScrollOffset, 0);
  Root->KeyDown(35, 0);
  EXPECT_EQ(e->ScrollOffset, 34);

  // A click that leaves the caret partly hidden scrolls to the edge on the pointer's side.
  PressOn(e, 0, 5);
  EXPECT_EQ(e->CaretPos, 5);
  EXPECT_EQ(e->ScrollOffset, 30);
  e->SetScrollOffset(0);
  PressOn(e, 39, 5);
  EXPECT_EQ(e->CaretPos, 6);
  EXPECT_EQ(e->ScrollOffset, 6);
  PressOn(e, 20, 19);  // on no caret rectangle: the end
  EXPECT_EQ(e->CaretPos, 10);
}

TEST_F(EditTest, BindingBoxRestoresAnAbandonedCaptureWithinAFrame) {
  auto* other = new TGuiEdit(Root.get());  // the first child, so the focus falls back to it
  other->SetBoundsRect({0, 0, 100, 20});
  TGuiEdit* box = Edit({200, 100, 300, 130}, 1);
  box->KeyCell = 39;
  box->SetText(KeyCodeName(39));
  TakeKeyFromFreeSets(39);

  PressOn(box);
  EXPECT_TRUE(box->IsFocused());
  EXPECT_EQ(box->Text, "");
  EXPECT_EQ(box->KeyCell, 39);
  EXPECT_TRUE(Form.FreeSpecialKeys.test(39));
  PressOn(other);
  Frame();
  EXPECT_EQ(box->Text, "Right");
  EXPECT_FALSE(Form.FreeSpecialKeys.test(39));
  EXPECT_FALSE(box->Armed());
}

TEST_F(EditTest, BindingNameIsCentredOnItsRealWidth) {
  TGuiEdit* box = Edit({200, 100, 300, 130}, 1);
  box->Font.Scale = 0.75;  // "Right" is 22.5 px wide, which rounds to 22
  box->SetText("Right");
  Frame();
  const double width = box->Font.GetFont()->TextWidthReal("Right");
  ASSERT_NE(width, std::round(width));
  ASSERT_FALSE(Canvas.Calls.empty());
  const TDrawCall* glyph = nullptr;
  for (const TDrawCall& c : Canvas.Calls)
    if (c.Op == "TexMap" && !glyph) glyph = &c;
  ASSERT_TRUE(glyph);
  EXPECT_FLOAT_EQ(glyph->Corners[0].x, static_cast<float>(200 + 100 / 2.0 - width / 2));
}

TEST_F(EditTest, BindingBoxCapturesOnlyFreeKeysAndOnlyWhileArmed) {
  TGuiEdit* box = Edit({200, 100, 300, 130}, 1);
  box->KeyCell = 39;
  box->SetText("Right");
  TakeKeyFromFreeSets(39);
  TakeKeyFromFreeSets(90);  // Z is bound elsewhere

  PressOn(box);
  Changes = 0;
  Root->KeyDown(90, 0);  // no special key
  Root->KeyPress('z');   // not free
  EXPECT_EQ(box->Text, "");
  Root->KeyPress('q');
  EXPECT_EQ(box->Text, "Q");
  EXPECT_EQ(box->KeyCell, 81);
  EXPECT_FALSE(Form.FreeCharKeys.test(81));
  EXPECT_EQ(Changes, 1);
  // The focus came back to the box (its parent's first visible child), but it is not armed.
  EXPECT_TRUE(box->IsFocused());
  Root->KeyDown(32, 0);
  Root->KeyPress('w');
  EXPECT_EQ(box->Text, "Q");
  EXPECT_EQ(box->KeyCell, 81);
  EXPECT_TRUE(Form.FreeSpecialKeys.test(32));
  EXPECT_TRUE(Form.FreeCharKeys.test(87));

  // A special key is taken on key down, without a change event.
  PressOn(box);
  EXPECT_TRUE(Form.FreeCharKeys.test(81));
  Changes = 0;
  Root->KeyDown(32, 0);
  EXPECT_EQ(box->Text, "Space");
  EXPECT_EQ(box->KeyCell, 32);
  EXPECT_FALSE(Form.FreeSpecialKeys.test(32));
  EXPECT_EQ(Changes, 0);

  // The apostrophe key is stored as 39 and shown as typed; the key's name is "Right".
  PressOn(box);
  Root->KeyPress('\'');
  EXPECT_EQ(box->Text, "'");
  EXPECT_EQ(box->KeyCell, 39);
  EXPECT_EQ(KeyCodeName(box->KeyCell), "Right");
}

// The drawing of the box's own body: what the control tree adds around it (its clip) left out.
std::vector<std::string> BodyOf(const TRecordingCanvas& canvas) {
  std::vector<std::string> all = canvas.Summary(), out;
  size_t first = 0, last = all.size();
  while (first < last && all[first].rfind("Clip", 0) == 0) ++first;
  while (last > first && all[last - 1].rfind("Clip", 0) == 0) --last;
  return {all.begin() + static_cast<std::ptrdiff_t>(first), all.begin() + static_cast<std::ptrdiff_t>(last)};
}

using Strings = std::vector<std::string>;

TEST_F(EditTest, TextBoxDrawsItsScrolledTextInItsInnerClipThenTheBlinkingCaretAndItsFrames) {
  // 40 x 20 at (100, 100): the end of "abcdefghij" (60 px) is in view at a scroll of 34.
  TGuiEdit* e = Edit({100, 100, 140, 120});
  e->SetFocus();
  e->SetText("abcdefghij");
  e->TextAdjust = 3;
  ASSERT_EQ(e->ScrollOffset, 34);
  Frame();
  const Strings frames = {
      "Line 101,101-138,101 #FFFFFFFF #FFFFF3EF", "Line 138,101-138,118 #FFFFF3EF #FFF5E4DF",
      "Line 138,118-101,118 #FFF5E4DF #FFF3E7E4", "Line 101,118-101,101 #FFF3E7E4 #FFFFFFFF",
      "Line 100,100-139,100 #FFB99D7F",           "Line 139,100-139,119 #FFB99D7F",
      "Line 139,119-100,119 #FFB99D7F",           "Line 100,119-100,100 #FFB99D7F"};
  Strings want = {"Fill 100,100-140,120 #FFF3E7E4 #FFF5E4DF #FFFFF3EF #FFFFFFFF",
                  "Clip 102,102-138,118",
                  // x = 100 + 2 - 34; y = 100 + 3 + (20 - 10) div 2
                  "Text font 68,108 10 #FFC56A31/#FFC56A31",
                  "Clip 100,100-140,120",
                  // the caret after the last character, 62 to 72 by 2 to 18, moved by (66, 103)
                  // and cut at the box's bottom
                  "Fill 128,105-138,120 #80D67563"};
  want.insert(want.end(), frames.begin(), frames.end());
  EXPECT_EQ(BodyOf(Canvas), want);

  // The caret shows for 8 updates and hides for the next 8.
  std::vector<int> shown;
  for (int update = 2; update <= 17; ++update) {
    Frame();
    const Strings body = BodyOf(Canvas);
    if (std::find(body.begin(), body.end(), "Fill 128,105-138,120 #80D67563") != body.end()) shown.push_back(update);
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 6, 7, 16, 17}));

  // Disabled: the disabled font and no caret, although the box keeps the focus.
  while (e->UpdateCount % 16 != 15) e->Update();
  e->SetEnabled(false);
  Frame();
  ASSERT_TRUE(e->IsFocused());
  want.erase(want.begin() + 4);
  want[2] = "Text font 68,108 10 #FF5F6B70/#FF5F6B70";
  EXPECT_EQ(BodyOf(Canvas), want);
}

TEST_F(EditTest, BindingBoxCentresItsKeyNameWithTheCaretOverTheNarrowedBoxAndNoFrames) {
  TGuiEdit* box = Edit({200, 100, 300, 130}, 1);
  box->KeyCell = 32;
  box->SetText("Space");
  TakeKeyFromFreeSets(32);
  box->SetFocus();
  box->ScrollOffset = 7;
  Frame();
  // x = 200 - 7 + 100 / 2 - 30 / 2; y = 100 + (30 - 10) div 2
  EXPECT_EQ(BodyOf(Canvas), (Strings{"Fill 200,100-300,130 #FFF3E7E4 #FFF5E4DF #FFFFF3EF #FFFFFFFF",
                                     "Text font 228,110 5 #FFC56A31/#FFC56A31", "Fill 204,100-296,130 #80D67563"}));
  box->SetEnabled(false);
  Frame();
  EXPECT_EQ(BodyOf(Canvas), (Strings{"Fill 200,100-300,130 #FFF3E7E4 #FFF5E4DF #FFFFF3EF #FFFFFFFF",
                                     "Text font 228,110 5 #FF5F6B70/#FF5F6B70"}));
}

TEST_F(EditTest, ATagOtherThanZeroOrOneIsInertAndNeverRaises) {
  for (const char* tag : {"2", "abc", "-1", "0.6"}) {
    auto* e = new TGuiEdit(Root.get());
    e->SetBoundsRect({0, 0, 100, 20});
    e->SetPropByName("Tag", TGuiVariant(std::string(tag)));
    e->SetFocus();
    Type("x");
    PressOn(e);
    Frame();
    EXPECT_EQ(e->Mode(), TGuiEdit::TMode::Inert) << tag;
    EXPECT_EQ(e->Text, "") << tag;
    for (const TDrawCall& c : Canvas.Calls) EXPECT_EQ(c.Op, "SetClipRect") << tag;
    delete e;
  }
}

}  // namespace
