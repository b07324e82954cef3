/*
 * Implements a check box and a radio button on one set of helpers for properties, the press rule
 * and the caption. A left press inside sets Pressed, and the matching release ends the hold and
 * goes through SetChecked, which stores the state and reports changes. The property path calls
 * SetChecked too, so a value set by id obeys the same rules as a click. The radio button also
 * clears its group there, which it finds by walking the parent's children. DoDraw only reads this
 * state.
 */
#include "gui/gui_check_box.h"

#include <optional>

#include "platform/numbers.h"

namespace {
// Both enums start at gpOwnBase and their numbers overlap: cbCheckColor equals rbBorderColor. An
// id must therefore be looked up with the table of its own class.
enum : int32_t { cbChecked = gpOwnBase, cbCaption, cbTextAdjust, cbCheckColor, cbHorizSpace };
enum : int32_t {
  rbChecked = gpOwnBase,
  rbCaption,
  rbTextAdjust,
  rbBorderColor,
  rbCheckColor,
  rbOverColor,
  rbHorizSpace,
  rbGroupIndex
};

// All four edges count as inside, so a box with Top 0 and Bottom 15 still accepts y = 15.
bool Inside(const TRect& r, TGuiPoint p) { return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom; }

// The properties both boxes have, each under its own class's number.
struct TCheckIds {
  // The initialisers below follow this order. All fields have the same type, so swapping two of
  // them would compile and silently exchange two properties.
  int32_t Checked, Caption, TextAdjust, CheckColor, HorizSpace;
};
constexpr TCheckIds kCheckBoxIds{cbChecked, cbCaption, cbTextAdjust, cbCheckColor, cbHorizSpace};
constexpr TCheckIds kRadioIds{rbChecked, rbCaption, rbTextAdjust, rbCheckColor, rbHorizSpace};

// None for a property of the box's own.
template <class TBox>
std::optional<TGuiVariant> GetCheckProperty(const TBox& box, const TCheckIds& ids, int32_t id) {
  // Works on either box through its field names, since the two classes share no base that holds
  // these fields.
  if (id == ids.Checked) return TGuiVariant(box.Checked);
  if (id == ids.Caption) return TGuiVariant(box.Caption);
  if (id == ids.TextAdjust) return TGuiVariant(box.TextAdjust);
  if (id == ids.CheckColor) return TGuiVariant(box.CheckColor);
  if (id == ids.HorizSpace) return TGuiVariant(box.HorizSpace);
  return std::nullopt;
}

// False for a property of the box's own.
template <class TBox>
bool SetCheckProperty(TBox& box, const TCheckIds& ids, int32_t id, const TGuiVariant& v) {
  // Uses the setter, not the field, so that OnChange fires and a radio button clears its group.
  // The colour goes through ToInt64 because a value such as 0xFFBD4F62 does not fit a signed
  // 32-bit integer.
  if (id == ids.Checked) box.SetChecked(v.ToBool());
  else if (id == ids.Caption) box.Caption = v.ToString();
  else if (id == ids.TextAdjust) box.TextAdjust = v.ToInt();
  else if (id == ids.CheckColor) box.CheckColor = static_cast<uint32_t>(v.ToInt64());
  else if (id == ids.HorizSpace) box.HorizSpace = v.ToInt();
  else return false;
  return true;
}

// The press rule of both: a left press inside holds the box; true on the left release that ends
// the hold, with inside telling where it was.
bool ReleasedAfterPress(bool& pressed, const TRect& r, TGuiPoint p, int event, uint8_t button, bool& inside) {
  // Other buttons leave both the hold and the caller's inside flag untouched, which is why callers
  // start it at false.
  if (button != mbtLeft) return false;
  inside = Inside(r, p);
  if (event == meDown && inside) {
    // Only a press that began inside sets the hold, so dragging in from elsewhere and releasing
    // here does nothing.
    pressed = true;
  } else if (event == meUp && pressed) {
    pressed = false;
    return true;
  }
  return false;
}

// The tick: for each column of the 7 x 7 square, its first row (three rows each).
constexpr int kTickTop[7] = {2, 3, 4, 3, 2, 1, 0};

// y = round((span - text height) / 2) + adjust + offset, halves to even.
void DrawCaption(const TGuiFont& font, const std::string& caption, double x, double span, int32_t adjust,
                 int32_t offset) {
  // Without a font there is no text height to centre by, so the caption is skipped.
  TAsphyreFont* f = font.GetFont();
  if (!f) return;
  const double th = f->TextHeightReal(caption);
  // Adjust and offset are added after rounding, so where the caller puts the top edge matters. For
  // Top 101, Bottom 116 and a text height of 12, the check box rounds 102.5 to 102, while the
  // radio button rounds 1.5 to 2 and adds 101, giving 103.
  font.TextOut(caption, x, RoundHalfEven((span - th) / 2) + adjust + offset);
}
}  // namespace

// --- check box ---

TGuiCheckBox::TGuiCheckBox(TGuiControl* parent) : TGuiControl(parent) {
  Bkgrnd.Colors = {0xFFFFFFFF, 0xFFFCFCFC, 0xFFDEE5E6, 0xFFE6EBEC};
  Border.SetAllColors(0xFFB99D7F);
  // The alpha of 0x80 makes the press highlight half transparent; DoDraw picks a blending effect
  // for it.
  Selected.Colors = {0x80FFCFDE, 0x80FB6399, 0x80F8307D, 0x80FB6395};
  Font.Color1 = Font.Color2 = 0xFFC56A31;
  SetWidth(100);
  SetHeight(15);
}

void TGuiCheckBox::DescribeProperties() {
  TGuiControl::DescribeProperties();
  Title = "TGuiCheckBox";
  Description = "This component represents a simple checkable box";
  for (const char* k : {"bkgrnd", "border", "selected", "font", "disabledfont"}) AddStandardProperty(k);
  AddProperty("Checked", pkBoolean, "Whether this box is checked or not", cbChecked);
  AddProperty("Caption", pkString, "The caption for this check button", cbCaption);
  AddProperty("TextAdjust", pkInteger, "The vertical adjustment of visible caption", cbTextAdjust);
  AddProperty("CheckColor", pkColor, "The color of inner circle for checked state", cbCheckColor);
  AddProperty("HorizSpace", pkInteger, "The horizontal space between check box and caption text", cbHorizSpace);
}

TGuiVariant TGuiCheckBox::GetProperty(int32_t id) {
  // Tests whether the optional holds a value, not the value itself, so an unchecked box still
  // returns its false here.
  if (auto v = GetCheckProperty(*this, kCheckBoxIds, id)) return *v;
  return TGuiControl::GetProperty(id);
}

void TGuiCheckBox::SetProperty(int32_t id, const TGuiVariant& v) {
  if (!SetCheckProperty(*this, kCheckBoxIds, id, v)) TGuiControl::SetProperty(id, v);
}

void TGuiCheckBox::SetChecked(bool b) {
  // Compared before the store and reported after it, so a handler already sees the new state and
  // setting the same value again is silent.
  const bool changed = b != Checked;
  Checked = b;
  if (changed && OnChange) OnChange(this);
}

void TGuiCheckBox::MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t) {
  bool inside = false;
  // A release outside ends the hold without toggling, which lets the user cancel a press by
  // dragging away.
  if (ReleasedAfterPress(Pressed, GetScreenRect(), p, event, button, inside) && inside) SetChecked(!Checked);
}

void TGuiCheckBox::DoDraw() {
  const TRect r = GetScreenRect();
  const int32_t c = (r.Height() - 13) / 2;  // negative for a low box, which then sticks out
  // The same inset c is used on both axes: a height of 15 gives c = 1 and a 13-pixel box one pixel
  // in from the left and the top.
  const TRect box{r.Left + c, r.Top + c, r.Left + c + 13, r.Top + c + 13};
  // While held, the four corner colours are used in reverse order.
  if (Bkgrnd.Shown) FillRectWith(box, Bkgrnd, DrawFx, Pressed);
  if (Border.Shown) FrameRectWith(box, Border);
  // The 7-pixel tick starts 3 pixels in, leaving 3 on the far side of the 13. Column 2 covers rows
  // 4 to 6, its lowest point, and column 6 rows 0 to 2.
  if (Checked && GuiCanvas)
    for (int x = 0; x < 7; ++x)
      for (int y = kTickTop[x]; y < kTickTop[x] + 3; ++y)
        GuiCanvas->PutPixel(static_cast<float>(box.Left + 3 + x), static_cast<float>(box.Top + 3 + y), CheckColor,
                            DrawFx);
  if (Pressed && Selected.Shown) {
    // With fxNone the half-transparent Selected colours would not blend, so fxBlend replaces it.
    // Two nested frames make the highlight two pixels thick, just inside the border.
    const uint32_t fx = DrawFx == fxNone ? fxBlend : DrawFx;
    FrameRectWith(box, Selected, fx, false, 1);
    FrameRectWith(box, Selected, fx, false, 2);
  }
  // The text starts 2 pixels past the 13-pixel box, plus HorizSpace. Passing Top + Bottom as the
  // span centres it on the screen rectangle with no further offset.
  DrawCaption(Enabled() ? Font : DisabledFont, Caption, r.Left + c + 15 + HorizSpace, r.Top + r.Bottom, TextAdjust, 0);
}

// --- radio button ---

TGuiRadioButton::TGuiRadioButton(TGuiControl* parent) : TGuiControl(parent) {
  Bkgrnd.Colors = {0xFFFFFFFF, 0xFFFCFCFC, 0xFFDEE5E6, 0xFFE6EBEC};
  // OverColor has an alpha of 0x80 by default and is drawn with DrawFx, so the effect must blend.
  DrawFx = fxBlend;
  Font.Color1 = Font.Color2 = 0xFFC56A31;
  SetWidth(120);
  SetHeight(15);
}

void TGuiRadioButton::DescribeProperties() {
  TGuiControl::DescribeProperties();
  Title = "TGuiRadioButton";
  Description = "This component represents a simple radio button";
  for (const char* k : {"bkgrnd", "font", "disabledfont"}) AddStandardProperty(k);
  AddProperty("Checked", pkBoolean, "Whether the radio button is checked or not", rbChecked);
  AddProperty("Caption", pkString, "The caption for this radio button", rbCaption);
  AddProperty("TextAdjust", pkInteger, "The vertical adjustment of visible caption", rbTextAdjust);
  AddProperty("BorderColor", pkColor, "The color of radio button's outer border", rbBorderColor);
  AddProperty("CheckColor", pkColor, "The color of inner circle for checked state", rbCheckColor);
  AddProperty("OverColor", pkColor, "The color of inner circle for pressed button", rbOverColor);
  AddProperty("HorizSpace", pkInteger, "The horizontal space between outer circe and caption text", rbHorizSpace);
  AddProperty("GroupIndex", pkInteger, "The group to which this button belongs", rbGroupIndex);
}

TGuiVariant TGuiRadioButton::GetProperty(int32_t id) {
  if (auto v = GetCheckProperty(*this, kRadioIds, id)) return *v;
  switch (id) {
    case rbBorderColor: return BorderColor;
    case rbOverColor: return OverColor;
    case rbGroupIndex: return GroupIndex;
    default: return TGuiControl::GetProperty(id);
  }
}

void TGuiRadioButton::SetProperty(int32_t id, const TGuiVariant& v) {
  if (SetCheckProperty(*this, kRadioIds, id, v)) return;
  switch (id) {
    case rbBorderColor: BorderColor = static_cast<uint32_t>(v.ToInt64()); break;
    case rbOverColor: OverColor = static_cast<uint32_t>(v.ToInt64()); break;
    case rbGroupIndex: GroupIndex = v.ToInt(); break;
    default: TGuiControl::SetProperty(id, v);
  }
}

void TGuiRadioButton::SetChecked(bool b) {
  // Checked is stored before the group is cleared, so handlers of the other buttons already see
  // this one checked; its own OnChange comes last. Passing false clears only this button and can
  // leave the group with none checked.
  const bool changed = b != Checked;
  Checked = b;
  if (b) UncheckGroup();
  if (changed && OnChange) OnChange(this);
}

void TGuiRadioButton::UncheckGroup() {
  TGuiControl* parent = Parent();
  if (!parent) return;
  // Only direct children of the same parent are compared, so equal GroupIndex values under
  // different parents do not affect each other. SetChecked(false) does not call back into this
  // method, which ends the recursion, and it fires OnChange only for a button that was checked.
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* other = dynamic_cast<TGuiRadioButton*>(parent->GetControl(i));
    if (other && other != this && other->GroupIndex == GroupIndex) other->SetChecked(false);
  }
}

void TGuiRadioButton::MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t) {
  bool inside = false;
  // A click can check the button but never uncheck it: a release outside passes the current state
  // back, and a release inside passes true.
  if (ReleasedAfterPress(Pressed, GetScreenRect(), p, event, button, inside)) SetChecked(Checked || inside);
}

void TGuiRadioButton::DoDraw() {
  const TRect r = GetScreenRect();
  const int32_t h = r.Height();
  // A height of 15 gives radius 6 with the centre 7 pixels in, which leaves a margin of one pixel
  // around the circle.
  const int32_t radius = (h - 2) / 2;
  const float cx = static_cast<float>(r.Left + radius + 1), cy = static_cast<float>(r.Top + radius + 1);
  const float rad = static_cast<float>(radius);
  if (GuiCanvas) {
    if (Bkgrnd.Shown) {
      const TColor4& c = Bkgrnd.Colors;
      GuiCanvas->FillCircleCorners(cx, cy, rad, Pressed ? TColor4{c[3], c[2], c[1], c[0]} : c, DrawFx);
    }
    GuiCanvas->Circle(cx, cy, rad, BorderColor, DrawFx);
    // A second ring 0.15 pixels smaller strengthens the border line.
    GuiCanvas->Circle(cx, cy, static_cast<float>(radius - 0.15), BorderColor, DrawFx);
    if (Pressed && !Checked) {
      // Four rings from 80 percent of the radius inward preview the choice: radius 6 gives 4.8,
      // 4.3, 3.8 and 3.3.
      const double over = 0.8 * radius;
      for (double d : {0.0, 0.5, 1.0, 1.5}) GuiCanvas->Circle(cx, cy, static_cast<float>(over - d), OverColor, DrawFx);
    }
    if (Checked) {
      // Integer division, so radii 6 to 8 all give a dot of radius 2.
      const float dot = static_cast<float>(radius / 3);
      GuiCanvas->FillCircle(cx, cy, dot, CheckColor, CheckColor, DrawFx);
      GuiCanvas->Circle(cx, cy, dot, CheckColor, DrawFx);
    }
  }
  DrawCaption(Enabled() ? Font : DisabledFont, Caption, r.Left + h + HorizSpace, h, TextAdjust, r.Top);
}
