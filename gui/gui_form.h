#pragma once
// A menu screen's container with its caption bar and background picture; it brings itself to
// the front whenever one of its controls takes the focus. Also the framed paint surface.
#include <functional>
#include <string>

#include "gui/gui_control.h"

class TGuiForm : public TGuiControl {
 public:
  explicit TGuiForm(TGuiControl* parent);

  int32_t CaptSize = 20;  // 0 or less: no caption bar
  std::string Caption = "TGuiForm";  // stored only
  TGuiFill CaptActive, CaptUnactive;
  TGuiFill IconFill;  // stored only
  int32_t IconIndex = -1, IconPattern = 0, IconWidth = 12, IconHeight = 12, CaptAdjust = 0;  // stored only
  TGuiFont FontActive, FontUnactive;  // stored only
  TGuiPoint DragStart{}, DragOrigin{};
  bool Dragging = false;
  int32_t ShadowSize = 4;
  TColor32 ShadowColor = 0x40000000;  // stored only
  int32_t ImageIndex = -1, ImagePattern = 0;

  bool IsForm() const override { return true; }
  void SetFocus() override;

  TGuiVariant GetProperty(int32_t id) override;
  void SetProperty(int32_t id, const TGuiVariant& value) override;
  TGuiFill* GetFillProperty(int32_t id) override;
  void SetFillProperty(int32_t id, const TGuiFill& fill) override;
  TGuiFont* GetFontProperty(int32_t id) override;
  void SetFontProperty(int32_t id, const TGuiFont& font) override;

 protected:
  void DescribeProperties() override;
  void DoDraw() override;
  void MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t shift) override;
};

class TGuiPaint : public TGuiControl {
 public:
  explicit TGuiPaint(TGuiControl* parent);
  std::function<void(TGuiControl* sender, const TRect& r)> OnPaint;

 protected:
  void DescribeProperties() override;
  void DoDraw() override;
};
