#pragma once
// A horizontal bar showing a value between two bounds, with an optional text.
#include <string>

#include "gui/gui_control.h"

class TGuiGauge : public TGuiControl {
 public:
  explicit TGuiGauge(TGuiControl* parent);

  int32_t Theta = 50;  // written by the screens; not limited to the bounds
  int32_t MinValue = 0, MaxValue = 100;
  bool ShowText = true;
  std::string Caption = "Gauge";
  uint8_t Alignment = 0;  // 0 left, 1 right, 2 centred

  // Caption and ": " (when there is a caption), then Theta.
  std::string GaugeText() const;

  TGuiVariant GetProperty(int32_t id) override;
  void SetProperty(int32_t id, const TGuiVariant& value) override;

 protected:
  void DescribeProperties() override;
  void DoDraw() override;
};
