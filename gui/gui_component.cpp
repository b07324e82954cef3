/*
 * Stores a component's rectangle and its visible and enabled flags, and makes them available as
 * properties. The position and size setters all build a full rectangle and pass it to
 * SetBoundsRect, so BoundsChanging sees every such change before it is stored. Property writes use
 * the same setters as code does, so hooks and events run for both.
 */
#include "gui/gui_component.h"

void TGuiComponent::DescribeProperties() {
  TGuiObject::DescribeProperties();
  Title = "TGuiComponent";
  Description = "TGuiComponent generic class";
  AddProperty("Left", pkInteger, "The horizontal position of component in pixels", gpLeft);
  AddProperty("Top", pkInteger, "The vertical position of component in pixels", gpTop);
  AddProperty("Width", pkInteger, "The horizontal size of component in pixels", gpWidth);
  AddProperty("Height", pkInteger, "The vertical size of component in pixels", gpHeight);
  AddProperty("Tag", pkString, "User-defined attribute", gpTag);
  AddProperty("Visible", pkBoolean, "Whether this component is visible or not", gpVisible);
  AddProperty("Enabled", pkBoolean, "Whether this component can receive and respond to events", gpEnabled);
}

void TGuiComponent::BoundsChanging(TRect&, bool&) {}

void TGuiComponent::SetBoundsRect(const TRect& r) {
  // The hook works on a copy, so an override can still read the old bounds while it adjusts the
  // new ones.
  TRect n = r;
  bool changeable = true;
  BoundsChanging(n, changeable);
  Bounds = n;
}

int TGuiComponent::GetBoundsValue(int i) const {
  if (i == 2) return Width();
  if (i == 3) return Height();
  return 0;
}

void TGuiComponent::SetBoundsValue(int i, int v) {
  // Wrapping arithmetic: a layout may hold any 32-bit value, and signed overflow is undefined.
  auto add = [](int a, int b, int c) {
    return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b) + static_cast<uint32_t>(c));
  };
  TRect n = Bounds;
  switch (i) {
    case 0:
      n.Left = v;
      // Moves the far edge by the same amount: Left 10, Right 100 and v = 30 give 100 - 10 + 30 =
      // 120, and the width stays 90.
      n.Right = add(Bounds.Right, Bounds.Left, v);
      break;
    case 1:
      n.Top = v;
      n.Bottom = add(Bounds.Bottom, Bounds.Top, v);
      break;
    case 2:
      n.Right = add(Bounds.Left, 0, v);
      break;
    case 3:
      n.Bottom = add(Bounds.Top, 0, v);
      break;
    default:
      return;
  }
  SetBoundsRect(n);
}

void TGuiComponent::SetVisible(bool b) {
  if (IsVisible == b) return;
  if (b) {
    // The flag changes before any hook runs, since a hook may test Visible(), as the focus search
    // in TGuiControl does. Hiding calls the handler before DoHide, so the handler still finds the
    // parent's focus where it was.
    IsVisible = true;
    DoShow();
    if (OnShow) OnShow(this);
  } else {
    IsVisible = false;
    if (OnHide) OnHide(this);
    DoHide();
  }
}

void TGuiComponent::SetEnabled(bool b) {
  if (IsEnabled == b) return;
  IsEnabled = b;
  if (b)
    DoEnable();
  else
    DoDisable();
}

TGuiVariant TGuiComponent::GetProperty(int32_t id) {
  switch (id) {
    case gpLeft: return TGuiVariant(int32_t{Bounds.Left});
    case gpTop: return TGuiVariant(int32_t{Bounds.Top});
    case gpWidth: return TGuiVariant(int32_t{GetBoundsValue(2)});
    case gpHeight: return TGuiVariant(int32_t{GetBoundsValue(3)});
    case gpTag: return Tag;
    case gpVisible: return TGuiVariant(IsVisible);
    case gpEnabled: return TGuiVariant(IsEnabled);
    default: return TGuiObject::GetProperty(id);
  }
}

void TGuiComponent::SetProperty(int32_t id, const TGuiVariant& value) {
  switch (id) {
    // Left keeps the size and Width keeps the left edge, so a layout may set them in either order
    // with the same result, unless BoundsChanging alters them.
    case gpLeft: SetBoundsValue(0, value.ToInt()); break;
    case gpTop: SetBoundsValue(1, value.ToInt()); break;
    case gpWidth: SetBoundsValue(2, value.ToInt()); break;
    case gpHeight: SetBoundsValue(3, value.ToInt()); break;
    case gpTag: Tag = value; break;
    case gpVisible: SetVisible(value.ToBool()); break;
    case gpEnabled: SetEnabled(value.ToBool()); break;
    default: TGuiObject::SetProperty(id, value);
  }
}
