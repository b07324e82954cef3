#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_base.h"
#include "platform/device.h"
#include "tests/support/recording_canvas.h"

namespace {

// Counts its updates and the keys that reach it.
struct TCounter : TGuiControl {
  TCounter(TGuiControl* parent, TRect r) : TGuiControl(parent) { SetBoundsRect(r); }
  int Updates = 0, Keys = 0, Draws = 0;
  void DoUpdate() override { ++Updates; }
  void DoDraw() override { ++Draws; }
  void KeyEvent(uint16_t, int, uint8_t) override { ++Keys; }
};

TEST(GuiWalk, UpdatesReachHiddenChildrenAndKeysAHiddenFocusedControl) {
  TGuiTaskbar root;
  auto* form = new TCounter(&root, {0, 0, 100, 100});
  auto* inner = new TCounter(form, {0, 0, 10, 10});
  form->Hide();
  inner->Hide();
  inner->SetEnabled(false);
  root.Update();
  EXPECT_EQ(form->Updates, 1);
  EXPECT_EQ(inner->Updates, 1);
  // Focus stays on the first child even when hidden and disabled; the key goes down the chain.
  root.FocusIndex = 0;
  form->FocusIndex = 0;
  root.KeyDown(65, 0);
  EXPECT_EQ(inner->Keys, 1);
  EXPECT_EQ(form->Keys, 0);
  // Without a canvas DoDraw still runs (controls change state there).
  GuiCanvas = nullptr;
  form->Show();
  root.Draw();
  EXPECT_EQ(form->Draws, 1);
  EXPECT_EQ(inner->Draws, 0);  // hidden
}

TEST(GuiWalk, RootDrawResetsItsBoundsAndRestoresTheClip) {
  TForm owner;
  TGuiBase gui(&owner);
  TRecordingCanvas canvas;
  canvas.Clip = {5, 6, 70, 80};
  gui.SetCanvas(&canvas);
  gui.Root()->SetBoundsRect({10, 10, 20, 20});
  gui.Draw();
  auto v = [](const TRect& r) { return std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}; };
  EXPECT_EQ(v(gui.Root()->BoundsRect()), (std::vector<int>{0, 0, 800, 600}));
  ASSERT_FALSE(canvas.Calls.empty());
  EXPECT_EQ(v(canvas.Calls.front().Clip), (std::vector<int>{0, 0, 800, 600}));
  EXPECT_EQ(v(canvas.Clip), (std::vector<int>{5, 6, 70, 80}));
  GuiCanvas = nullptr;
}

TEST(GuiWalk, HoverAndCaptureReadNoneOnceTheirControlIsFreed) {
  DeviceScaleX = DeviceScaleY = 1.0;
  TGuiTaskbar root;
  auto* a = new TCounter(&root, {0, 0, 50, 50});
  root.MouseMove(0, 10, 10);
  root.MouseDown(TMouseButton::mbLeft, 0, 10, 10);
  EXPECT_EQ(root.Hover.Get(), a);
  EXPECT_EQ(root.Captured.Get(), a);
  delete a;
  EXPECT_EQ(root.Hover.Get(), nullptr);
  EXPECT_EQ(root.Captured.Get(), nullptr);
  root.MouseUp(TMouseButton::mbLeft, 0, 10, 10);  // reaches nobody, and does not crash
  EXPECT_EQ(root.CaptureCount, 0);
}

}  // namespace
