/*
 * Draws a list of texts in rows with a vertical scroll bar, and turns mouse events into a hovered
 * row, a selected row and a bar position. Drawing also does the layout: the list's DoDraw decides
 * whether the bar is visible, sets the bar's steps and bounds, and turns its Position into
 * TopIndex. Mouse handling then uses that TopIndex to map a point to a row, so it answers for the
 * rows as last drawn. The bar never touches the list; it changes its own Position, which the list
 * picks up at its next draw.
 */
#include "gui/gui_list_box.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/numbers.h"

namespace {

enum : int32_t {
  lbItems = gpOwnBase,
  lbItemSize,
  lbIndexed,
  lbItemIndex,
  lbTextAdjust,
  lbIndexedFont,
  lbBorderColor,
  lbScrollButton,
  lbScrollFill,
  lbScrollPressed,
  lbScrollArrow
};

bool In(const TRect& r, TGuiPoint p) { return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom; }
TRect Square(int left, int top, int size) { return {left, top, left + size, top + size}; }
bool HasAlpha(TColor32 c) { return (c >> 24) != 0; }
// Goes through 64 bits because an opaque colour such as 0xFFC56A31 is above the int32 range, where
// ToInt raises. The cast keeps the low 32 bits, so -1 becomes 0xFFFFFFFF.
uint32_t ColorOf(const TGuiVariant& v) { return static_cast<uint32_t>(v.ToInt64()); }

// The far edges are pulled in by one pixel so that the frame stays inside the rectangle: a width
// of 10 starting at 0 is framed from 0 to 9.
void Outline(const TRect& r, TColor32 c, uint32_t fx) {
  if (!GuiCanvas) return;
  const float l = static_cast<float>(r.Left), t = static_cast<float>(r.Top);
  const float rr = static_cast<float>(r.Right - 1), b = static_cast<float>(r.Bottom - 1);
  GuiCanvas->FrameQuad({TPoint2{l, t}, TPoint2{rr, t}, TPoint2{rr, b}, TPoint2{l, b}}, Color4(c), fx);
}

void Fill(const TRect& r, const TColor4& colors, uint32_t fx) {
  if (!GuiCanvas) return;
  GuiCanvas->FillRect(static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Width()),
                      static_cast<float>(r.Height()), colors, fx);
}

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace

// --- the scroll bar ---

TGuiScroll::TGuiScroll(TGuiListBox* parent) : TGuiControl(parent) {
  ButtonFill.Colors = {0xFFFFFFFF, 0xFFFCFCFC, 0xFFE6EBEC, 0xFFDEE5E6};
  TrackFill.SetAllColors(0xFFEBBCB3);
  // The dark pair of corners is on top here and the light pair below, the reverse of ButtonFill,
  // so a pressed part looks sunken. DrawButton takes its edge lines from corners 0 and 2, so they
  // swap as well.
  PressedFill.Colors = {0xFFDEE5E6, 0xFFE6EBEC, 0xFFFFFFFF, 0xFFFCFCFC};
  SetWidth(16);
  SetHeight(100);
}

TRect TGuiScroll::UpButton() const {
  const TRect r = GetScreenRect();
  return Square(r.Left + 1, r.Top + 1, r.Width() - 2);
}

TRect TGuiScroll::DownButton() const {
  const TRect r = GetScreenRect();
  return Square(r.Left + 1, r.Bottom - r.Width() + 1, r.Width() - 2);
}

TRect TGuiScroll::Track() const {
  const TRect r = GetScreenRect();
  return {r.Left, r.Top + r.Width() - 1, r.Right, r.Bottom - r.Width() + 1};
}

// The pixels the thumb can move: the height less three squares (two buttons and the thumb) and the
// gaps between them. A 16 x 100 bar has 100 - 3 * 14 - 4 = 54, so the thumb's top runs from 16 to
// 70 below the bar's top, inside a track from 15 to 85. A short bar gives zero or less.
int32_t TGuiScroll::Travel() const {
  const TRect r = GetScreenRect();
  return r.Height() - 3 * (r.Width() - 2) - 4;
}

TRect TGuiScroll::Thumb() const {
  const TRect r = GetScreenRect();
  return Square(r.Left + 1, r.Top + r.Width() + RoundHalfEven(Travel() * Position), r.Width() - 2);
}

void TGuiScroll::MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t) {
  if (event == meDown && button == mbtLeft) {
    const TRect thumb = Thumb();
    UpPressed = In(UpButton(), p);
    DownPressed = In(DownButton(), p);
    ThumbPressed = In(thumb, p);
    const double old = Position;
    if (UpPressed) Position -= ButtonStep;
    if (DownPressed) Position += ButtonStep;
    if (In(Track(), p) && !ThumbPressed) {
      if (p.Y > thumb.Bottom) Position += PageStep;
      if (p.Y < thumb.Top) Position -= PageStep;
    }
    // Clamped before the comparison with the old value, so pressing an arrow at the end of the
    // range sends no OnChange.
    Position = Clamp01(Position);
    DragStart = p;
    // A drag is measured from the press and not from the previous move, so rounding does not add
    // up. With a travel of 54, moving 27 pixels down from 0.25 gives 0.75.
    SavedPosition = Position;
    if (Position != old && OnChange) OnChange(this);
  } else if (event == meMove && ThumbPressed) {
    // A bar too short for its thumb has no travel to drag along.
    const int32_t d = Travel();
    if (d <= 0) return;
    // Straying sideways by four bar widths or more (64 pixels at width 16) puts the thumb back
    // where it was pressed. ThumbPressed stays set, so coming back within that distance resumes
    // the drag.
    if (std::abs(int64_t{p.X} - DragStart.X) < 4 * int64_t{Width()})
      Position = Clamp01(static_cast<double>(p.Y - DragStart.Y) / d + SavedPosition);
    else
      Position = SavedPosition;
    if (OnChange) OnChange(this);
  } else if (event == meUp && button == mbtLeft) {
    UpPressed = DownPressed = ThumbPressed = false;
  }
}

// An arrow below 0 points up, above 0 points down, and 0 draws a plain button, as the thumb needs.
void TGuiScroll::DrawButton(const TRect& square, bool pressed, int arrow) {
  if (!GuiCanvas) return;
  const TGuiFill& fill = pressed ? PressedFill : ButtonFill;
  Fill(square, fill.Colors, DrawFx);
  const float l = static_cast<float>(square.Left), t = static_cast<float>(square.Top);
  const float r = static_cast<float>(square.Right), b = static_cast<float>(square.Bottom);
  const TColor32 c0 = fill.GetColor(0), c2 = fill.GetColor(2);
  GuiCanvas->Line(l, t, l, b - 1, c0, c0, DrawFx);
  GuiCanvas->Line(l, t, r - 1, t, c0, c0, DrawFx);
  GuiCanvas->Line(l + 1, b - 1, r - 1, b - 1, c2, c2, DrawFx);
  GuiCanvas->Line(r - 1, t + 1, r - 1, b - 1, c2, c2, DrawFx);
  if (arrow == 0) return;
  const int shift = pressed ? 1 : 0;
  const int left = square.Left + shift, top = square.Top + shift, right = square.Right + shift,
            bottom = square.Bottom + shift;
  // All arrow measures scale with the button. A 14-pixel square gives o = 2 (margin), h = 7 (the
  // triangle's base line) and m = 4 (side of the square stem).
  const int s = square.Width(), o = s / 6, h = s / 2, m = s / 3;
  auto pt = [](int x, int y) { return TPoint2{static_cast<float>(x), static_cast<float>(y)}; };
  const TColor32 c = ArrowColor;
  if (arrow < 0) {
    GuiCanvas->FillTriangle(pt(left + o, top + h), pt(left + h, top + o), pt(right - o, top + h), c, c, c, DrawFx);
    Fill(Square(left + (s - m) / 2, top + h, m), Color4(c), DrawFx);
  } else {
    GuiCanvas->FillTriangle(pt(right - o - 1, top + h), pt(left + h, bottom - o - 1), pt(left + o + 1, top + h), c, c,
                            c, DrawFx);
    Fill(Square(left + (s - m) / 2, top + m - 1, m), Color4(c), DrawFx);
  }
}

void TGuiScroll::DoDraw() {
  const TRect r = GetScreenRect();
  const bool border = HasAlpha(BorderColor);
  if (border) Outline(r, BorderColor, DrawFx);
  if (TrackFill.Shown) {
    const TRect track = Track();
    Fill(track, TrackFill.Colors, DrawFx);
    if (border) Outline(track, BorderColor, DrawFx);
  }
  if (ButtonFill.Shown) {
    DrawButton(UpButton(), UpPressed, -1);
    DrawButton(DownButton(), DownPressed, 1);
  }
  const TRect thumb = Thumb();
  if (ButtonFill.Shown) DrawButton(thumb, ThumbPressed, 0);
  // Drawn one pixel outside the thumb, so at either end of the travel this outline meets the
  // track's own edge.
  if (border) Outline({thumb.Left - 1, thumb.Top - 1, thumb.Right + 1, thumb.Bottom + 1}, BorderColor, DrawFx);
}

// --- the list box ---

TGuiListBox::TGuiListBox(TGuiControl* parent) : TGuiControl(parent) {
  Items = {"Item 1", "Item 2", "Item 3"};
  Indexed.SetAllColors(0xFFE7C3AE);
  IndexedFont.Color1 = IndexedFont.Color2 = 0xFFC65B1F;
  Bkgrnd.Colors = {0xFFF3E7E4, 0xFFF5E4DF, 0xFFFFF3EF, 0xFFFFFFFF};
  Selected.SetAllColors(0xFFF7DFD6);
  Font.Color1 = Font.Color2 = 0xFFC56A31;
  DisabledFont.Color1 = DisabledFont.Color2 = 0xFF5F6B70;
  SetWidth(200);
  SetHeight(150);
  Scroll = new TGuiScroll(this);
  // Position 1 is the bottom, so a list with more rows than fit first shows its last ones unless
  // the position is changed.
  Scroll->Position = 1.0;
  Scroll->OnMouseEnter = [this](TGuiComponent*) { HoverIndex = -1; };
}

void TGuiListBox::DescribeProperties() {
  TGuiControl::DescribeProperties();
  Title = "TGuiListBox";
  Description = "TGuiListBox is a simple set of multiple selectable strings";
  for (const char* k : {"bkgrnd", "selected", "font"}) AddStandardProperty(k);
  AddProperty("Items", pkStrings, "The list of displayed strings", lbItems);
  AddProperty("ItemSize", pkInteger, "The size of individual item in the list", lbItemSize);
  AddProperty("Indexed", pkFill, "The fill-style of a selected item", lbIndexed);
  AddProperty("ItemIndex", pkInteger, "The index of currently selected item", lbItemIndex);
  AddProperty("TextAdjust", pkInteger, "The vertical text adjustment", lbTextAdjust);
  AddProperty("IndexedFont", pkFont, "The font to be used with the selected item", lbIndexedFont);
  AddProperty("BorderColor", pkColor, "The color of control's border", lbBorderColor);
  AddProperty("ScrollButton", pkFill, "The fill-style of scrollbar's buttons", lbScrollButton);
  AddProperty("ScrollFill", pkFill, "The fill-style of scrollbar's scrolling area", lbScrollFill);
  AddProperty("ScrollPressed", pkFill, "The fill-style scrollbar's pressed buttons", lbScrollPressed);
  AddProperty("ScrollArrow", pkColor, "The color of scrollbar's arrows", lbScrollArrow);
}

// The bar keeps its own copy of the colour; writing the BorderColor field directly would leave the
// bar with the old one.
void TGuiListBox::SetBorderColor(TColor32 c) {
  BorderColor = c;
  if (Scroll) Scroll->BorderColor = c;
}

std::string TGuiListBox::ItemsText() const {
  std::string s;
  for (size_t i = 0; i < Items.size(); ++i) {
    if (i) s += "\r\n";
    s += Items[i];
  }
  return s;
}

// Empty lines between others become empty rows, but a final line break adds none: "A", CR LF, CR
// LF, "B", LF gives "A", "" and "B". An empty last item is therefore lost when ItemsText is read
// back in.
void TGuiListBox::SetItemsText(const std::string& text) {
  Items.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    Items.push_back(text.substr(start, end - start));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

TGuiVariant TGuiListBox::GetProperty(int32_t id) {
  switch (id) {
    case lbItems: return TGuiVariant(ItemsText());
    case lbItemSize: return ItemSize;
    case lbItemIndex: return ItemIndex;
    case lbTextAdjust: return TextAdjust;
    case lbBorderColor: return BorderColor;
    case lbScrollArrow: return Scroll ? Scroll->ArrowColor : TColor32{0};
    default: return TGuiControl::GetProperty(id);
  }
}

void TGuiListBox::SetProperty(int32_t id, const TGuiVariant& v) {
  switch (id) {
    case lbItems: SetItemsText(v.ToString()); break;
    case lbItemSize: ItemSize = v.ToInt(); break;
    // Taken without a range check and without OnChange. DoDraw resets an index past the end to -1,
    // so the items have to be in place before the next draw.
    case lbItemIndex: ItemIndex = v.ToInt(); break;
    case lbTextAdjust: TextAdjust = v.ToInt(); break;
    case lbBorderColor: SetBorderColor(ColorOf(v)); break;
    case lbScrollArrow:
      if (Scroll) Scroll->ArrowColor = ColorOf(v);
      break;
    default: TGuiControl::SetProperty(id, v);
  }
}

TGuiFill* TGuiListBox::GetFillProperty(int32_t id) {
  switch (id) {
    case lbIndexed: return &Indexed;
    case lbScrollButton: return Scroll ? &Scroll->ButtonFill : nullptr;
    case lbScrollFill: return Scroll ? &Scroll->TrackFill : nullptr;
    case lbScrollPressed: return Scroll ? &Scroll->PressedFill : nullptr;
    default: return TGuiControl::GetFillProperty(id);
  }
}

// Finds its target through GetFillProperty, so the bar's fills are reached too; an id without a
// fill is ignored.
void TGuiListBox::SetFillProperty(int32_t id, const TGuiFill& fill) {
  if (TGuiFill* f = GetFillProperty(id)) f->Assign(fill);
}

TGuiFont* TGuiListBox::GetFontProperty(int32_t id) {
  return id == lbIndexedFont ? &IndexedFont : TGuiControl::GetFontProperty(id);
}

void TGuiListBox::SetFontProperty(int32_t id, const TGuiFont& font) {
  if (TGuiFont* f = GetFontProperty(id)) f->Assign(font);
}

// The default height of 150 with rows of 18 gives 148 / 18 = 8, cut to 3 for the three initial
// items. The lower clamp covers a height under 2.
int32_t TGuiListBox::VisibleRows() const {
  if (ItemSize <= 0) return 0;
  const int32_t rows = (Height() - 2) / ItemSize;
  return std::clamp(rows, 0, static_cast<int32_t>(Items.size()));
}

void TGuiListBox::DoDraw() {
  const TRect r = GetScreenRect();
  const int32_t n = static_cast<int32_t>(Items.size());
  const int32_t visible = VisibleRows();
  const bool bar = visible < n;
  if (Scroll) {
    Scroll->SetVisible(bar);
    if (bar) {
      // At least 1, since the bar is shown only when visible < n. With 20 items and 8 visible, k
      // is 12: an arrow press moves one row, a page press four, and Position 0.5 gives TopIndex 6.
      // TopIndex is overwritten here at each draw, so code that scrolls must change
      // Scroll->Position.
      const int32_t k = n - visible;
      Scroll->ButtonStep = 1.0 / k;
      Scroll->PageStep = 4.0 / k;
      TopIndex = RoundHalfEven(k * Scroll->Position);
    }
  }
  // Also brings TopIndex back to 0 once all rows fit and the bar no longer sets it.
  if (int64_t{TopIndex} + visible > n) TopIndex = std::max(0, n - visible);
  TRect area = r;
  // The area overlaps the bar by one pixel column, so their borders share a line and do not double
  // up.
  if (bar && Scroll) area.Right -= Scroll->Width() - 1;
  if (Bkgrnd.Shown) FillRectWith(area, Bkgrnd);
  if (HasAlpha(BorderColor)) Outline(area, BorderColor, DrawFx);
  if (ItemIndex >= n) ItemIndex = -1;
  for (int32_t i = 0; i < visible; ++i) {
    const int32_t e = i + TopIndex;
    const int32_t top = area.Top + i * ItemSize + 1;
    const TRect q{area.Left + 1, top, area.Left + 1 + area.Width() - 2, top + ItemSize};
    DrawRow(q, e, e == HoverIndex, e == ItemIndex);
  }
  if (Scroll) {
    Scroll->DrawFx = DrawFx;
    const int32_t w = Scroll->Width();
    // Placed again at each draw, so the bar follows the list's size while keeping its own width.
    Scroll->SetBoundsRect({Width() - w, 0, Width(), Height()});
  }
}

// Selection wins over hover, and a disabled list shows no selection fill and uses DisabledFont for
// every row. The fills are drawn even when there is no font.
void TGuiListBox::DrawRow(const TRect& q, int32_t item, bool hover, bool selected) {
  const TRect inner{q.Left + 1, q.Top + 1, q.Right - 1, q.Bottom - 1};
  if (hover && !selected && Selected.Shown) {
    FillRectWith(inner, Selected);
    if (HasAlpha(BorderColor)) Outline(inner, BorderColor, DrawFx);
  }
  if (selected && Indexed.Shown && Enabled()) {
    FillRectWith(inner, Indexed);
    if (HasAlpha(BorderColor)) Outline(inner, BorderColor, DrawFx);
  }
  const TGuiFont& font = !Enabled() ? DisabledFont : selected ? IndexedFont : Font;
  TAsphyreFont* f = font.GetFont();
  if (!f || item < 0 || item >= static_cast<int32_t>(Items.size())) return;
  const std::string& text = Items[static_cast<size_t>(item)];
  // Centres the text by rounding each half separately, with ties going to the even number: a
  // 183-pixel row and a 60-pixel text give 92 - 30 = 62.
  const int32_t x = q.Left + RoundHalfEven(q.Width() / 2.0) - RoundHalfEven(f->TextWidthReal(text) / 2.0);
  const int32_t y = inner.Top + (inner.Height() - RoundHalfEven(f->TextHeightReal(text))) / 2 + TextAdjust;
  font.TextOut(text, x, y);
}

void TGuiListBox::MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t) {
  const int32_t n = static_cast<int32_t>(Items.size());
  if (ItemSize > 0) {
    // The 1 taken off matches the pixel that DoDraw leaves above the first row. With the list's
    // top at 100, rows of 18 and TopIndex 6, a point at Y 140 gives 39 / 18 = 2, hence row 8.
    const int64_t row = (int64_t{p.Y} - GetScreenRect().Top - 1) / ItemSize + TopIndex;
    // Above the first row (a captured move) is no row either.
    HoverIndex = row < 0 || row >= n ? -1 : static_cast<int32_t>(row);
  } else {
    HoverIndex = -1;
  }
  // Uses the row just computed, so a press needs no earlier move. Pressing the row already
  // selected calls OnChange again.
  if (event == meDown && button == mbtLeft && HoverIndex >= 0) {
    ItemIndex = HoverIndex;
    if (OnChange) OnChange(this);
  }
  // Has to come last: the code above sets HoverIndex from the point of any event, a leave
  // included.
  if (event == meLeave || !Enabled()) HoverIndex = -1;
}
