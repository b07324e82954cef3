/*
 * Keeps the tree of controls and walks it for drawing, updating, hit testing, focus and input. A
 * parent owns its children and deletes them. Child 0 is the front: hit tests start there, and
 * drawing ends there so that it lands on top. FocusIndex names one child per level, and following
 * it down from the root gives the control that receives keys, so code that reorders or removes
 * children must adjust it. Bounds are relative to the parent, and screen and clip rectangles are
 * computed by climbing to the root on each call.
 */
#include "gui/gui_control.h"

#include <algorithm>

TGuiControl::TGuiControl(TGuiControl* parent) : ParentControl(parent) {
  // The parent will delete this control, so a control given a parent must be created with new.
  if (parent) parent->AppendNewChild(this);
  FocusIndex = -1;
}

TGuiControl::~TGuiControl() {
  // Leaves the parent first, so the parent no longer lists this control while its own children are
  // being deleted.
  if (ParentControl) ParentControl->RemoveChild(this);
  ClearChildren();
}

void TGuiControl::DescribeProperties() {
  TGuiComponent::DescribeProperties();
  Title = "TGuiControl";
  Description = "TGuiControl generic class";
  AddProperty("Name", pkString, "The unique name of control", gpName);
  AddProperty("DrawFx", pkDrawFx, "Drawing effect used with this control", gpDrawFx);
}

// A key that matches none of these names adds nothing and reports nothing.
void TGuiControl::AddStandardProperty(std::string_view key) {
  if (key == "font")
    AddProperty("Font", pkFont, "The font of the displayed text", gpFont);
  else if (key == "bkgrnd")
    AddProperty("Bkgrnd", pkFill, "How to fill the background of this control", gpBkgrnd);
  else if (key == "border")
    AddProperty("Border", pkFill, "The fill style of control's border", gpBorder);
  else if (key == "selected")
    AddProperty("Selected", pkFill, "How to fill the control when it's selected", gpSelected);
  else if (key == "disabledfont")
    AddProperty("DisabledFont", pkFont, "The text font when the control is disabled", gpDisabledFont);
}

// --- tree ---

TGuiControl* TGuiControl::GetControl(int i) const {
  // An index of -1 or past the end gives nullptr. The focus code relies on this and passes
  // FocusIndex without checking it.
  return (i >= 0 && i < ControlCount()) ? Children[static_cast<size_t>(i)] : nullptr;
}

int TGuiControl::IndexOfChild(const TGuiControl* c) const {
  if (!c) return -1;
  for (size_t i = 0; i < Children.size(); ++i)
    if (Children[i] == c) return static_cast<int>(i);
  return -1;
}

int TGuiControl::AddChild(TGuiControl* c) {
  int i = IndexOfChild(c);
  // Adding a child twice returns its present index, and null returns -1; neither changes the list.
  if (i >= 0 || !c) return i;
  Children.push_back(c);
  if (FocusIndex == -1) FocusIndex = ControlCount() - 1;
  return ControlCount() - 1;
}

void TGuiControl::AppendNewChild(TGuiControl* c) {
  // Skips the duplicate search of AddChild, because a control under construction cannot be in the
  // list yet.
  Children.push_back(c);
  if (FocusIndex == -1) FocusIndex = ControlCount() - 1;
}

void TGuiControl::RemoveChild(TGuiControl* c) {
  int i = IndexOfChild(c);
  if (i < 0) return;
  // Must be decided before the erase, while the index still points at c. Removing child 0 with the
  // focus on 2 moves the focus to 1, the same control; removing the focused child lets PickFocus
  // choose another.
  if (FocusIndex == i) FocusIndex = -1;
  Children.erase(Children.begin() + i);
  if (FocusIndex == -1)
    PickFocus();
  else if (FocusIndex > i)
    --FocusIndex;
}

void TGuiControl::ClearChildren() {
  for (size_t i = Children.size(); i-- > 0;) {
    TGuiControl* c = Children[i];
    Children[i] = nullptr;  // the child's destructor finds nothing to remove
    if (c) {
      // With no parent set, the child's destructor does not call RemoveChild, which would
      // otherwise search this list and pick a new focus in the middle of the loop.
      c->ParentControl = nullptr;
      delete c;
    }
  }
  Children.clear();
}

void TGuiControl::PickFocus() {
  FocusIndex = -1;
  for (size_t i = 0; i < Children.size(); ++i)
    if (Children[i] && Children[i]->Visible() && Children[i]->Enabled()) {
      FocusIndex = static_cast<int>(i);
      return;
    }
}

void TGuiControl::ChildToFront(int i) {
  if (i <= 0 || i >= ControlCount()) return;
  // Moves one child and keeps the order of the others: [A, B, C] with i = 2 becomes [C, A, B], and
  // a focus on A moves from 0 to 1.
  std::rotate(Children.begin(), Children.begin() + i, Children.begin() + i + 1);
  if (FocusIndex == i)
    FocusIndex = 0;
  else if (FocusIndex >= 0 && FocusIndex < i)
    ++FocusIndex;
}

void TGuiControl::ChildToBack(int i) {
  const int last = ControlCount() - 1;
  if (i < 0 || i >= last) return;
  // The mirror case: [A, B, C] with i = 0 becomes [B, C, A], and a focus on C moves from 2 to 1.
  std::rotate(Children.begin() + i, Children.begin() + i + 1, Children.end());
  if (FocusIndex == i)
    FocusIndex = last;
  else if (FocusIndex > i && FocusIndex <= last)
    --FocusIndex;
}

void TGuiControl::BringToFront() {
  if (ParentControl) ParentControl->ChildToFront(ParentControl->IndexOfChild(this));
}

void TGuiControl::SendToBack() {
  if (ParentControl) ParentControl->ChildToBack(ParentControl->IndexOfChild(this));
}

// --- focus ---

void TGuiControl::SetFocus() {
  if (!ParentControl) return;
  // Climbs to the root so that each ancestor points at the next step down; IsFocused checks the
  // same chain.
  ParentControl->FocusIndex = ParentControl->IndexOfChild(this);
  ParentControl->SetFocus();
}

bool TGuiControl::IsFocused() const {
  if (!ParentControl) return true;
  return ParentControl->FocusIndex >= 0 && ParentControl->GetControl(ParentControl->FocusIndex) == this &&
         ParentControl->IsFocused();
}

void TGuiControl::DoShow() {
  // Showing a control does not take the focus from a sibling. It only fills an empty focus, and
  // then with the first eligible child, which need not be this one.
  if (ParentControl && ParentControl->GetControl(ParentControl->FocusIndex) == nullptr) ParentControl->PickFocus();
}

void TGuiControl::DoHide() {
  // Visible() is already false here, so PickFocus passes over this control.
  if (ParentControl && ParentControl->FocusIndex >= 0 &&
      ParentControl->GetControl(ParentControl->FocusIndex) == this)
    ParentControl->PickFocus();
}

// --- geometry ---

TRect TGuiControl::GetScreenRect() const {
  // Adds the origin of every ancestor: a child at 10 to 60 in a parent whose screen left is 100
  // spans 110 to 160.
  TRect r = BoundsRect();
  if (ParentControl) {
    const TRect p = ParentControl->GetScreenRect();
    r.Left += p.Left;
    r.Right += p.Left;
    r.Top += p.Top;
    r.Bottom += p.Top;
  }
  return r;
}

TRect TGuiControl::GetClipRect() const {
  if (!ParentControl) return BoundsRect();
  const TRect s = GetScreenRect(), p = ParentControl->GetClipRect();
  // Outside the parent the result is inverted, not empty: a child at 110 to 160 under a clip of 0
  // to 100 gives Left 110 and Right 100. Callers must test for Left >= Right.
  return {std::max(s.Left, p.Left), std::max(s.Top, p.Top), std::min(s.Right, p.Right),
          std::min(s.Bottom, p.Bottom)};
}

TGuiPoint TGuiControl::ScreenToLocal(TGuiPoint p) const {
  const TRect s = GetScreenRect();
  return {p.X - s.Left, p.Y - s.Top};
}

// --- search ---

TGuiControl* TGuiControl::FindByName(std::string_view name) { return FindByLowerName(LowerAscii(name)); }

TGuiControl* TGuiControl::FindByLowerName(const std::string& key) {
  // The key must already be in lower case. The search is depth first from the front, so with
  // duplicate names the one returned can change when children are reordered.
  if (LowerAscii(Name) == key) return this;
  for (TGuiControl* c : Children) {
    if (!c) continue;
    if (TGuiControl* r = c->FindByLowerName(key)) return r;
  }
  return nullptr;
}

// --- per-frame walk ---

void TGuiControl::Update() {
  // Runs before the children and without a visibility test, so hidden controls are updated too.
  DoUpdate();
  // Index loop: an update handler may add children.
  for (size_t i = 0; i < Children.size(); ++i)
    if (Children[i]) Children[i]->Update();
}

void TGuiControl::Draw() {
  const TRect c = GetClipRect();
  // Nothing of the control can show, and its children are clipped to the same area, so the whole
  // subtree is skipped.
  if (c.Top >= c.Bottom || c.Left >= c.Right) return;
  // DoDraw runs without a canvas too: some controls change state there; their draw calls skip.
  if (GuiCanvas) {
    const TRect saved = GuiCanvas->GetClipRect();
    GuiCanvas->SetClipRect(c);
    DoDraw();
    // Restored before the children are drawn, because DoDraw may have changed the clip, as the
    // button does for its ornaments.
    GuiCanvas->SetClipRect(saved);
  } else {
    DoDraw();
  }
  // Runs from back to front. The size is tested again on each step in case a child's DoDraw
  // shortened the list.
  for (size_t i = Children.size(); i-- > 0;)
    if (i < Children.size() && Children[i] && Children[i]->Visible()) Children[i]->Draw();
}

namespace {
TColor4 Reversed(const TColor4& c) { return {c[3], c[2], c[1], c[0]}; }
}  // namespace

void TGuiControl::FillRectWith(const TRect& r, const TGuiFill& fill, uint32_t fx, bool reversed) const {
  if (!GuiCanvas) return;
  GuiCanvas->FillQuad(BoxCorners(static_cast<float>(r.Left), static_cast<float>(r.Top),
                                 static_cast<float>(r.Width()), static_cast<float>(r.Height())),
                      reversed ? Reversed(fill.Colors) : fill.Colors, fx);
}

void TGuiControl::FrameRectWith(const TRect& r, const TGuiFill& fill, uint32_t fx, bool reversed, int inset) const {
  if (!GuiCanvas) return;
  const float l = static_cast<float>(r.Left + inset), t = static_cast<float>(r.Top + inset);
  // Right and Bottom lie one past the last pixel: edges 0 and 13 frame pixels 0 to 12, or 1 to 11
  // with an inset of 1.
  const float rr = static_cast<float>(r.Right - 1 - inset), b = static_cast<float>(r.Bottom - 1 - inset);
  GuiCanvas->FrameQuad({TPoint2{l, t}, TPoint2{rr, t}, TPoint2{rr, b}, TPoint2{l, b}},
                       reversed ? Reversed(fill.Colors) : fill.Colors, fx);
}

// --- input ---

namespace {
bool Inside(const TRect& r, TGuiPoint p) {
  return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom;
}
}  // namespace

TGuiControl* TGuiControl::FindControlAt(TGuiPoint p) {
  // Enabled() is not tested, so a disabled control is still found and covers what lies behind it.
  if (!Visible() || !Inside(GetClipRect(), p)) return nullptr;
  for (TGuiControl* c : Children) {
    if (!c) continue;
    TGuiControl* r = c->FindControlAt(p);
    // When a child's search ends on a form itself, that result is passed over and the next sibling
    // is tried; a control found inside the form is returned.
    if (r && !r->IsForm()) return r;
  }
  return this;
}

void TGuiControl::MouseEvent(TGuiPoint, int, uint8_t, uint8_t) {}
void TGuiControl::KeyEvent(uint16_t, int, uint8_t) {}

void TGuiControl::DoMouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t shift) {
  // Only clicks are dropped when the control or an ancestor is hidden. Releases and leave events
  // still arrive, so Pressed and MouseOver can be reset.
  if (event == meClick || event == meDblClick) {
    for (const TGuiControl* c = this; c; c = c->ParentControl)
      if (!c->Visible()) return;
  }
  // The class's own handler runs first, then OnMouse, then the specific event, and a disabled
  // control gets the first two as well. On enter and leave, both still see the old MouseOver.
  MouseEvent(p, event, button, shift);
  if (OnMouse) OnMouse(this, p, event, button, shift);
  switch (event) {
    case meClick:
      if (Enabled() && OnClick && Inside(GetScreenRect(), p)) OnClick(this);
      break;
    case meDblClick:
      if (Enabled() && OnDblClick && Inside(GetScreenRect(), p)) OnDblClick(this);
      break;
    case meEnter:
      MouseOver = true;
      if (OnMouseEnter) OnMouseEnter(this);
      break;
    case meLeave:
      MouseOver = false;
      if (OnMouseLeave) OnMouseLeave(this);
      break;
    default:
      break;
  }
}

void TGuiControl::DoKeyEvent(uint16_t key, int event, uint8_t shift) {
  // Follows the focus down to the last control in the chain. Only that one handles the key; its
  // ancestors are not told.
  if (TGuiControl* f = GetControl(FocusIndex)) {
    f->DoKeyEvent(key, event, shift);
    return;
  }
  KeyEvent(key, event, shift);
  if (OnKey) OnKey(this, key, event, shift);
}

// --- properties ---

TGuiVariant TGuiControl::GetProperty(int32_t id) {
  switch (id) {
    case gpName: return TGuiVariant(Name);
    case gpDrawFx: return TGuiVariant(DrawFx);
    default: return TGuiComponent::GetProperty(id);
  }
}

void TGuiControl::SetProperty(int32_t id, const TGuiVariant& value) {
  switch (id) {
    case gpName: Name = value.ToString(); break;
    // Read as 64 bits and cut to 32, so effect values with the top bit set are kept.
    case gpDrawFx: DrawFx = static_cast<uint32_t>(value.ToInt64()); break;
    default: TGuiComponent::SetProperty(id, value);
  }
}

TGuiFill* TGuiControl::GetFillProperty(int32_t id) {
  switch (id) {
    case gpBkgrnd: return &Bkgrnd;
    case gpBorder: return &Border;
    case gpSelected: return &Selected;
    default: return TGuiComponent::GetFillProperty(id);
  }
}

void TGuiControl::SetFillProperty(int32_t id, const TGuiFill& fill) {
  // The lookup is virtual, so a fill added by a derived class is found here too; an id with no
  // fill is ignored.
  if (TGuiFill* f = GetFillProperty(id)) f->Assign(fill);
}

TGuiFont* TGuiControl::GetFontProperty(int32_t id) {
  switch (id) {
    case gpFont: return &Font;
    case gpDisabledFont: return &DisabledFont;
    default: return TGuiComponent::GetFontProperty(id);
  }
}

void TGuiControl::SetFontProperty(int32_t id, const TGuiFont& font) {
  if (TGuiFont* f = GetFontProperty(id)) f->Assign(font);
}
