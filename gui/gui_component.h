#pragma once
// Bounds, tag, visibility and the enabled state shared by every control.
#include <functional>

#include "gui/gui_types.h"
#include "platform/types.h"

class TGuiComponent;
using TGuiNotifyEvent = std::function<void(TGuiComponent* sender)>;

// Property identifiers of the component layer.
enum : int32_t {
  gpLeft = 0x70000,
  gpTop = 0x70001,
  gpWidth = 0x70002,
  gpHeight = 0x70003,
  gpTag = 0x70004,
  gpVisible = 0x70005,
  gpEnabled = 0x70006
};

class TGuiComponent : public TGuiObject {
 public:
  TGuiComponent() = default;

  // Position and size relative to the parent's top-left corner.
  const TRect& BoundsRect() const { return Bounds; }
  void SetBoundsRect(const TRect& r);
  int Left() const { return Bounds.Left; }
  int Top() const { return Bounds.Top; }
  int Width() const { return Bounds.Right - Bounds.Left; }
  int Height() const { return Bounds.Bottom - Bounds.Top; }
  // Left and Top keep the size; Width and Height move the right or bottom edge.
  void SetLeft(int v) { SetBoundsValue(0, v); }
  void SetTop(int v) { SetBoundsValue(1, v); }
  void SetWidth(int v) { SetBoundsValue(2, v); }
  void SetHeight(int v) { SetBoundsValue(3, v); }
  int GetBoundsValue(int i) const;
  void SetBoundsValue(int i, int v);

  TGuiVariant Tag;

  bool Visible() const { return IsVisible; }
  bool Enabled() const { return IsEnabled; }
  void SetVisible(bool b);
  void SetEnabled(bool b);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  TGuiNotifyEvent OnShow;  // after the component became visible
  TGuiNotifyEvent OnHide;  // when it becomes hidden, before DoHide

  TGuiVariant GetProperty(int32_t id) override;
  void SetProperty(int32_t id, const TGuiVariant& value) override;

 protected:
  void DescribeProperties() override;
  // Called before new bounds are stored; may change them.
  virtual void BoundsChanging(TRect& newBounds, bool& changeable);
  virtual void DoShow() {}
  virtual void DoHide() {}
  virtual void DoEnable() {}
  virtual void DoDisable() {}

 private:
  TRect Bounds{};
  bool IsVisible = true, IsEnabled = true;
};
