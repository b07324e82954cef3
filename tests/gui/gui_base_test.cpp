/*
 * Checks how a TGuiBase hooks a TForm's events and routes mouse and keys to the controls under its
 * root. The fixture sets the form's own handlers first, then creates the GUI on top of them, then
 * adds two probes side by side. Tests fire Form.Events as a window would and read the order of
 * calls from one shared log, along with the root's capture, hover and focus state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_base.h"
#include "platform/device.h"

namespace {

struct TProbe : TGuiControl {
  TProbe(TGuiControl* parent, std::string name, TRect bounds, std::vector<std::string>* log)
      : TGuiControl(parent), Log(log) {
    Name = std::move(name);
    SetBoundsRect(bounds);
    OnMouse = [this](TGuiControl*, TGuiPoint p, int e, uint8_t, uint8_t) {
      // Moves are left out so that the log shows only presses, releases, clicks, enters and
      // leaves. An entry such as "A:0@150,120" holds the name, the event number and the point.
      if (e != meMove) Log->push_back(Name + ":" + std::to_string(e) + "@" + std::to_string(p.X) + "," +
                                      std::to_string(p.Y));
    };
    OnClick = [this](TGuiComponent*) { Log->push_back(Name + ":click"); };
    OnKey = [this](TGuiControl*, uint16_t key, int e, uint8_t) {
      Log->push_back(Name + ":key" + std::to_string(key) + "/" + std::to_string(e));
    };
  }
  std::vector<std::string>* Log;
};

struct GuiRoot : ::testing::Test {
  TForm Form;
  std::vector<std::string> Log;
  std::unique_ptr<TGuiBase> Gui;
  TProbe *A = nullptr, *B = nullptr;
  void SetUp() override {
    // The scales are globals, so they are reset before and after each test to keep one test's
    // scaling out of the next.
    DeviceScaleX = DeviceScaleY = 1.0;
    Form.Events.OnMouseDown = [this](TMouseButton, uint8_t, int, int) { Log.push_back("form:down"); };
    Form.Events.OnKeyDown = [this](uint16_t& key, uint8_t) {
      Log.push_back("form:key");
      key = 0x100 + 'K';  // the GUI sees the key as the form's handler left it, low 8 bits
    };
    // The form's handlers must be assigned before this, because assigning them later would replace
    // the hooks the GUI has put in their place.
    Gui = std::make_unique<TGuiBase>(&Form);
    TGuiTaskbar* root = Gui->Root();
    A = new TProbe(root, "A", {100, 100, 200, 150}, &Log);
    B = new TProbe(root, "B", {300, 100, 400, 150}, &Log);
  }
  void TearDown() override { DeviceScaleX = DeviceScaleY = 1.0; }
  void Down(int x, int y) { Form.Events.OnMouseDown(TMouseButton::mbLeft, 0, x, y); }
  void Up(int x, int y) { Form.Events.OnMouseUp(TMouseButton::mbLeft, 0, x, y); }
  void Move(int x, int y) { Form.Events.OnMouseMove(0, x, y); }
  void Click() { Form.Events.OnClick(); }
};

TEST(GuiBaseOwner, OneInstancePerFormAndAFormIsRequired) {
  TForm form;
  EXPECT_THROW(TGuiBase(nullptr), EGuiError);
  {
    TGuiBase gui(&form);
    try {
      TGuiBase second(&form);
      ADD_FAILURE();
    } catch (const EGuiError& e) {
      EXPECT_STREQ(e.what(), "TGuiBase: Only one instance of this component is allowed.");
    }
  }
  TGuiBase again(&form);  // the first one is gone
  EXPECT_TRUE(again.Active());
}

TEST_F(GuiRoot, WindowPixelsScaleToLogicalWithTiesToEven) {
  DeviceScaleX = 1024.0 / 800;
  DeviceScaleY = 768.0 / 600;
  struct Case {
    int x, y;
    TGuiPoint want;
  };
  // The scale is 1.28 on both axes: 512 / 1.28 = 400, 384 / 1.28 = 300, and 3 / 1.28 is about
  // 2.34, which rounds to 2.
  const std::vector<Case> cases = {{512, 384, {400, 300}}, {3, 3, {2, 2}}, {0, 0, {0, 0}}};
  for (const auto& c : cases) {
    Move(c.x, c.y);
    EXPECT_EQ(Gui->Root()->LastPoint, c.want) << c.x;
  }
  DeviceScaleX = DeviceScaleY = 2.0;
  Move(5, 7);  // 2.5 and 3.5
  EXPECT_EQ(Gui->Root()->LastPoint, (TGuiPoint{2, 4}));
}

TEST_F(GuiRoot, FormHandlerRunsFirstAndPressFocusesAndCaptures) {
  Down(150, 120);  // the press is counted before the hover step, so the enter waits
  EXPECT_EQ(Log, (std::vector<std::string>{"form:down", "A:0@150,120"}));
  EXPECT_EQ(Gui->Root()->Captured.Get(), A);
  EXPECT_EQ(Gui->Root()->GetControl(Gui->Root()->FocusIndex), A);
}

TEST_F(GuiRoot, PressOnAReleaseOverBClicksB) {
  Move(150, 120);
  Down(150, 120);
  Move(350, 120);
  Up(350, 120);
  Click();
  // While the button is held, the move over B logs nothing. The release first enters B, then
  // reaches A, which holds the capture even though the point is outside it, and then A is left.
  // The click goes to the control under the pointer, B.
  EXPECT_EQ(Log, (std::vector<std::string>{"A:5@150,120", "form:down", "A:0@150,120", "B:5@350,120", "A:1@350,120",
                                           "A:6@350,120", "B:3@350,120", "B:click"}));
  EXPECT_EQ(Gui->Root()->CaptureCount, 0);
  EXPECT_FALSE(Gui->Root()->Captured);
}

TEST_F(GuiRoot, EnterAndLeaveWaitForTheCaptureToEnd) {
  Move(150, 120);
  Down(150, 120);
  Move(350, 120);  // held: no hover change
  EXPECT_TRUE(A->MouseOver);
  EXPECT_FALSE(B->MouseOver);
  Up(350, 120);  // released: B entered before the release reaches A, A left after
  EXPECT_FALSE(A->MouseOver);
  EXPECT_TRUE(B->MouseOver);
  EXPECT_EQ(Gui->Root()->Hover.Get(), B);
  Log.clear();
  Move(600, 500);  // over nothing
  EXPECT_EQ(Log, (std::vector<std::string>{"B:6@600,500"}));
  EXPECT_FALSE(Gui->Root()->Hover);
}

TEST_F(GuiRoot, ReleaseOverNothingLeavesTheCountBelowZero) {
  Down(600, 500);
  EXPECT_EQ(Gui->Root()->CaptureCount, 0);
  Up(600, 500);
  EXPECT_EQ(Gui->Root()->CaptureCount, -1);
  Down(150, 120);  // counted from -1: the capture is taken but the count stays at 0
  EXPECT_EQ(Gui->Root()->CaptureCount, 0);
  Move(350, 120);  // hover changes go on while the button is held
  EXPECT_TRUE(B->MouseOver);
  EXPECT_FALSE(A->MouseOver);
}

TEST_F(GuiRoot, DisabledControlGetsOnlyEnterAndLeave) {
  A->SetEnabled(false);
  Down(150, 120);
  Up(150, 120);
  Click();
  Move(600, 500);
  // A disabled control takes no capture, so the enter comes with the press itself instead of
  // waiting for the release.
  EXPECT_EQ(Log, (std::vector<std::string>{"form:down", "A:5@150,120", "A:6@600,500"}));
}

TEST_F(GuiRoot, KeysFollowTheFocusChainAfterTheFormsHandler) {
  TProbe* edit = new TProbe(A, "edit", {0, 0, 10, 10}, &Log);
  uint16_t key = 'Q';
  Form.Events.OnKeyDown(key, 0);
  char ch = '\xE0';
  Form.Events.OnKeyPress(ch);
  // The form's handler turns 'Q' into 0x100 + 75, whose low 8 bits are 75. The character 0xE0 must
  // arrive as 224, not as a negative char. Both reach edit because A and edit are the first
  // children of their parents and so hold the focus.
  EXPECT_EQ(Log, (std::vector<std::string>{"form:key", "edit:key75/0", "edit:key224/2"}));
  // With no focused child at the root the key goes nowhere.
  Log.clear();
  Gui->Root()->FocusIndex = -1;
  Form.Events.OnKeyPress(ch);
  EXPECT_TRUE(Log.empty());
  (void)edit;
}

TEST_F(GuiRoot, DestroyingGivesTheFormItsHandlersBack) {
  Gui.reset();
  Log.clear();
  Down(150, 120);
  EXPECT_EQ(Log, (std::vector<std::string>{"form:down"}));
  // The fixture sets no OnClick, so giving the handlers back must leave it empty again.
  EXPECT_FALSE(Form.Events.OnClick);
}

}  // namespace
