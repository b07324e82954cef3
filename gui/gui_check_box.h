/*
 * Both classes keep their state in public fields, but Checked should be changed through
 * SetChecked, because a direct write skips OnChange and, for the radio button, the clearing of its
 * group.
 */
#pragma once
// The 13-pixel check box with a caption, and the round radio button that unchecks the others of
// its group among its siblings.
#include <string>

#include "gui/gui_control.h"

class TGuiCheckBox : public TGuiControl {
 public:
  explicit TGuiCheckBox(TGuiControl* parent);

  TColor32 CheckColor = 0xFFBD4F62;
  int32_t TextAdjust = 0;
  // True from a left press inside the box until the next left release, wherever that happens.
  bool Pressed = false;
  int32_t HorizSpace = 0;
  // A new check box starts checked, unlike a radio button.
  bool Checked = true;
  std::string Caption = "TGuiCheckBox";
  // Fires only when the value really changes, for clicks and property writes alike.
  TGuiNotifyEvent OnChange;

  void SetChecked(bool b);

  TGuiVariant GetProperty(int32_t id) override;
  void SetProperty(int32_t id, const TGuiVariant& value) override;

 protected:
  void DescribeProperties() override;
  void DoDraw() override;
  void MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t shift) override;
};

class TGuiRadioButton : public TGuiControl {
 public:
  explicit TGuiRadioButton(TGuiControl* parent);

  TColor32 CheckColor = 0xFFD82F3A;
  TColor32 BorderColor = 0xFFB99D7F;
  TColor32 OverColor = 0x80FC97B2;
  int32_t TextAdjust = 0;
  int32_t HorizSpace = 2;
  int32_t GroupIndex = 0;
  bool Pressed = false;
  bool Checked = false;
  std::string Caption = "TGuiRadioButton";
  TGuiNotifyEvent OnChange;

  void SetChecked(bool b);
  // Leaves this button's own state alone.
  void UncheckGroup();

  TGuiVariant GetProperty(int32_t id) override;
  void SetProperty(int32_t id, const TGuiVariant& value) override;

 protected:
  void DescribeProperties() override;
  void DoDraw() override;
  void MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t shift) override;
};
