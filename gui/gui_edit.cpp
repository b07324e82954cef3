/*
 * Implements a one-line edit box that works in one of two modes, picked by its Tag: free text
 * entry, or the capture of a single key for a binding; with another tag it neither draws nor
 * reacts. Input and drawing both ask Mode() first and branch from there. In text mode the edits
 * change Text and CaretPos together, then bring the caret into view through ScrollOffset, which
 * drawing and mouse hits subtract. In binding mode a click frees the old key and arms a capture, a
 * key press completes it, and a capture left without focus is undone, all against the free-key
 * sets on Form1.
 */
#include "gui/gui_edit.h"

#include <algorithm>
#include <climits>

#include "gui/key_names.h"
#include "platform/form.h"
#include "platform/numbers.h"
#include "platform/system.h"

namespace {

// Selector is a fill, so it is reached through GetFillProperty and has no case in GetProperty or
// SetProperty.
enum : int32_t { epText = gpOwnBase, epReadOnly, epTextAdjust, epBlinkTicks, epSelector, epMaxLength, epTabOrder };

constexpr uint32_t kFillFx = fxBlend;

// Half-open: a rectangle from 0 to 10 holds 9 but not 10.
bool Contains(const TRect& r, TGuiPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

// Rectangles that do not overlap give an inverted result: 0..10 with 20..30 yields Left 20 and
// Right 10. Test it with IsEmpty before drawing or clipping with it.
TRect Intersect(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

bool IsEmpty(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

TGuiEdit* AsEdit(TGuiControl* c) { return dynamic_cast<TGuiEdit*>(c); }

}  // namespace

TGuiEdit::TGuiEdit(TGuiControl* parent) : TGuiControl(parent) {
  SetWidth(100);
  SetHeight(20);
  Bkgrnd.Colors = {0xFFF3E7E4, 0xFFF5E4DF, 0xFFFFF3EF, 0xFFFFFFFF};
  Selected.Colors = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFD5D5, 0xFFFFD5D5};
  Border.SetAllColors(0xFFB99D7F);
  Selector.SetAllColors(0x80D67563);
  Font.Color1 = Font.Color2 = 0xFFC56A31;
  DisabledFont.Color1 = DisabledFont.Color2 = 0xFF5F6B70;
  bool any = false;
  int32_t highest = 0;
  // The base constructor has already added this box to the parent's children, hence the e != this
  // test in the scan.
  if (parent)
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (TGuiEdit* e = AsEdit(parent->GetControl(i)); e && e != this) {
        highest = any ? std::max(highest, e->TabOrder) : e->TabOrder;
        any = true;
      }
  // A new box goes last in the Tab order. The any flag lets negative orders count: siblings at -5
  // and -3 give -2, not 1. At INT32_MAX the order is shared instead of overflowing.
  TabOrder = any ? (highest == INT32_MAX ? highest : highest + 1) : 0;
}

void TGuiEdit::DescribeProperties() {
  TGuiControl::DescribeProperties();
  Title = "TGuiEdit";
  Description = "TGuiEdit is a simple box with editable text.";
  for (const char* k : {"bkgrnd", "border", "font", "disabledfont"}) AddStandardProperty(k);
  AddProperty("Text", pkString, "The initial text", epText);
  AddProperty("ReadOnly", pkBoolean, "Whether the text can be changed", epReadOnly);
  AddProperty("TextAdjust", pkInteger, "The vertical adjustment of the text", epTextAdjust);
  AddProperty("BlinkTicks", pkInteger, "The updates of one blink of the selector", epBlinkTicks);
  AddProperty("Selector", pkFill, "The fill style of the caret", epSelector);
  AddProperty("MaxLength", pkInteger, "The longest text allowed", epMaxLength);
  AddProperty("TabOrder", pkInteger, "The place in the Tab order", epTabOrder);
}

TGuiVariant TGuiEdit::GetProperty(int32_t id) {
  switch (id) {
    case epText: return TGuiVariant(Text);
    case epReadOnly: return ReadOnly;
    case epTextAdjust: return TextAdjust;
    case epBlinkTicks: return BlinkTicks;
    case epMaxLength: return MaxLength;
    case epTabOrder: return TabOrder;
    default: return TGuiControl::GetProperty(id);
  }
}

void TGuiEdit::SetProperty(int32_t id, const TGuiVariant& v) {
  switch (id) {
    case epText: SetText(v.ToString()); break;
    case epReadOnly: ReadOnly = v.ToBool(); break;
    case epTextAdjust: TextAdjust = v.ToInt(); break;
    case epBlinkTicks: BlinkTicks = v.ToInt(); break;
    case epMaxLength: SetMaxLength(v.ToInt()); break;
    case epTabOrder: SetTabOrder(v.ToInt()); break;
    // Mode() caches its answer, so a new tag takes effect after the first use only if the cache is
    // dropped here; writing the Tag field directly does not do that.
    case gpTag:
      TGuiControl::SetProperty(id, v);
      ModeDecided = false;
      break;
    default: TGuiControl::SetProperty(id, v);
  }
}

TGuiFill* TGuiEdit::GetFillProperty(int32_t id) {
  return id == epSelector ? &Selector : TGuiControl::GetFillProperty(id);
}

void TGuiEdit::SetFillProperty(int32_t id, const TGuiFill& fill) {
  if (TGuiFill* f = GetFillProperty(id)) f->Assign(fill);
}

TGuiEdit::TMode TGuiEdit::Mode() {
  if (!ModeDecided) {
    // Equality never raises: a text that is no number (or "0.6") is neither mode, so inert.
    DecidedMode = Tag == TGuiVariant(int32_t{0})   ? TMode::Text
                  : Tag == TGuiVariant(int32_t{1}) ? TMode::KeyBinding
                                                   : TMode::Inert;
    ModeDecided = true;
  }
  return DecidedMode;
}

// --- text, length, order, scrolling ---

void TGuiEdit::Changed() {
  if (OnChange) OnChange(this);
}

// Cuts the text to MaxLength, puts the caret at its end and scrolls there before raising OnChange,
// so a handler sees the settled box. Setting an equal text raises no event.
void TGuiEdit::SetText(const std::string& text) {
  const bool changed = text != Text;
  Text = text;
  if (MaxLength > 0 && static_cast<int64_t>(Text.size()) > MaxLength) Text.resize(static_cast<size_t>(MaxLength));
  CaretPos = static_cast<int32_t>(Text.size());
  RevealCaretRight();
  if (changed) Changed();
}

// Zero or a negative n means no limit. Together with the cut in SetText this makes the load order
// of Text and MaxLength irrelevant. The cut raises no OnChange.
void TGuiEdit::SetMaxLength(int32_t n) {
  MaxLength = n;
  if (n > 0 && static_cast<int64_t>(Text.size()) > n) {
    Text.resize(static_cast<size_t>(n));
    CaretPos = std::min(CaretPos, n);
  }
}

// Keeps orders unique by pushing a sibling that holds n one place up, which may push the next in
// turn. With boxes at 0, 1 and 2, setting the third to 0 moves the first to 1 and the second to 2.
// TabOrder is stored before the scan so that the nested calls see the vacated place; INT32_MAX
// ends the chain before n + 1 can overflow.
void TGuiEdit::SetTabOrder(int32_t n) {
  TabOrder = n;
  TGuiControl* p = Parent();
  if (!p || n == INT32_MAX) return;
  for (int i = p->ControlCount(); i-- > 0;)
    if (TGuiEdit* e = AsEdit(p->GetControl(i)); e && e != this && e->TabOrder == n) e->SetTabOrder(n + 1);
}

void TGuiEdit::SetScrollOffset(int32_t v) {
  int32_t textWidth = 0;
  if (TAsphyreFont* f = Font.GetFont()) textWidth = RoundHalfEven(f->TextWidthReal(Text));
  // The limit leaves room for the end caret (half the height) and 2 pixels on each side. In a 100
  // x 20 box a text 150 wide gives 150 + 10 + 4 - 100 = 64. A short text makes it negative, so the
  // test against zero has to come last.
  const int64_t most = int64_t{textWidth} + Height() / 2 + 4 - Width();
  int64_t s = v;
  if (s > most) s = most;
  if (s < 0) s = 0;
  ScrollOffset = static_cast<int32_t>(s);
}

// Gives the cell of character i relative to the box, before scrolling; callers subtract
// ScrollOffset. Past the last character there is no glyph to measure, so the cell is half the box
// height wide. Returns false, with r untouched, when there is no font.
bool TGuiEdit::CaretRect(int32_t i, TRect& r) {
  TAsphyreFont* f = Font.GetFont();
  if (!f) return false;
  const int32_t len = static_cast<int32_t>(Text.size());
  i = std::clamp(i, 0, len);
  const std::string_view t(Text);
  r.Left = RoundHalfEven(f->TextWidthReal(t.substr(0, static_cast<size_t>(i)))) + 2;
  r.Right = i < len ? RoundHalfEven(f->TextWidthReal(t.substr(0, static_cast<size_t>(i) + 1)) - f->Spacing) + 2
                    : r.Left + Height() / 2;
  r.Top = 2;
  r.Bottom = Height() - 2;
  return true;
}

bool TGuiEdit::CaretFullyVisible() {
  TRect r;
  // Without a font nothing can be measured; answering true keeps the reveal methods from
  // scrolling.
  if (!CaretRect(CaretPos, r)) return true;
  return r.Left - ScrollOffset >= 0 && r.Right - ScrollOffset <= Width();
}

void TGuiEdit::ScrollToCaretRight() {
  TRect r;
  // Leaves the right edge of the caret cell 2 pixels inside the box, as far as SetScrollOffset's
  // limits allow.
  if (CaretRect(CaretPos, r)) SetScrollOffset(r.Right - Width() + 2);
}

void TGuiEdit::ScrollToCaretLeft() {
  TRect r;
  if (CaretRect(CaretPos, r)) SetScrollOffset(r.Left - 2);
}

// Scrolls only when the caret cell is cut off, so the text stays still while the caret moves
// within view.
void TGuiEdit::RevealCaretRight() {
  if (!CaretFullyVisible()) ScrollToCaretRight();
}

void TGuiEdit::RevealCaretLeft() {
  if (!CaretFullyVisible()) ScrollToCaretLeft();
}

// --- input ---

void TGuiEdit::DoUpdate() { UpdateCount = UpdateCount == INT32_MAX ? 0 : UpdateCount + 1; }

void TGuiEdit::KeyEvent(uint16_t key, int event, uint8_t shift) {
  const uint8_t code = static_cast<uint8_t>(key & 0xFF);
  switch (Mode()) {
    case TMode::Text: TextKey(code, event, shift); break;
    case TMode::KeyBinding: BindingKey(code, event); break;
    case TMode::Inert: break;
  }
}

void TGuiEdit::TextKey(uint8_t key, int event, uint8_t shift) {
  const int32_t len = static_cast<int32_t>(Text.size());
  // The erase and insert calls below throw for a position past the end, so the caret is brought
  // into range first.
  CaretPos = std::clamp(CaretPos, 0, len);
  if (event == keDown) {
    switch (key) {
      case 8:
        if (ReadOnly) return;
        if (CaretPos > 0) {
          Text.erase(static_cast<size_t>(CaretPos) - 1, 1);
          --CaretPos;
        }
        RevealCaretRight();
        Changed();
        break;
      case 35:
        CaretPos = len;
        RevealCaretRight();
        break;
      case 36:
        CaretPos = 0;
        RevealCaretLeft();
        break;
      case 37:
        if (CaretPos > 0) --CaretPos;
        RevealCaretLeft();
        break;
      case 39:
        if (CaretPos < len) ++CaretPos;
        RevealCaretRight();
        break;
      // Erases the character after the caret; the rest moves up to it, so the caret stays and
      // nothing has to scroll.
      case 46:
        if (ReadOnly) return;
        if (CaretPos < len) Text.erase(static_cast<size_t>(CaretPos), 1);
        Changed();
        break;
      case 86:
        if ((shift & ssCtrl) && !ReadOnly) Paste();
        break;
      default: break;
    }
    return;
  }
  if (event != keChar || ReadOnly) return;
  if (key > 31) {
    // A full box refuses a typed character, whereas Paste inserts first and cuts the tail.
    if (MaxLength > 0 && len >= MaxLength) return;
    Text.insert(static_cast<size_t>(CaretPos), 1, static_cast<char>(key));
    ++CaretPos;
    RevealCaretRight();
    Changed();
  } else if (key == 9) {
    TabToNext();
  }
}

// Trims spaces and control characters from both ends and drops control characters inside, so the
// text stays on one line: " a b\n" is inserted as "a b".
void TGuiEdit::Paste() {
  const std::string clip = ClipboardText();
  size_t b = 0, e = clip.size();
  while (b < e && static_cast<unsigned char>(clip[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(clip[e - 1]) <= 32) --e;
  std::string add;
  for (size_t i = b; i < e; ++i)
    if (static_cast<unsigned char>(clip[i]) >= 32) add += clip[i];
  Text.insert(static_cast<size_t>(CaretPos), add);
  CaretPos += static_cast<int32_t>(add.size());
  // The cut takes the end of the whole text, not of the pasted part. With MaxLength 5, "abcde" and
  // the caret at 4, pasting "XYZ" gives "abcdXYZe", then "abcdX" with the caret moved from 7 to 5.
  if (MaxLength > 0 && static_cast<int64_t>(Text.size()) > MaxLength) {
    Text.resize(static_cast<size_t>(MaxLength));
    CaretPos = std::min(CaretPos, MaxLength);
  }
  RevealCaretRight();
  Changed();
}

// Picks the nearest higher TabOrder among the siblings, or wraps to the lowest: with orders 0, 3
// and 7, 3 leads to 7 and 7 to 0. On a tie the child nearer the front wins. A lone box finds
// itself as the lowest.
void TGuiEdit::TabToNext() {
  TGuiControl* p = Parent();
  if (!p) return;
  TGuiEdit *next = nullptr, *lowest = nullptr;
  for (int i = 0; i < p->ControlCount(); ++i) {
    TGuiEdit* e = AsEdit(p->GetControl(i));
    if (!e) continue;
    if (e != this && e->TabOrder > TabOrder && (!next || e->TabOrder < next->TabOrder)) next = e;
    if (!lowest || e->TabOrder < lowest->TabOrder) lowest = e;
  }
  if (TGuiEdit* target = next ? next : lowest) target->SetFocus();
}

void TGuiEdit::GiveUpFocus() {
  // The hide and show notifications, not SetVisible: the parent picks its first visible and
  // enabled child, which may be this box again.
  DoHide();
  DoShow();
}

void TGuiEdit::BindingKey(uint8_t key, int event) {
  // Only a capture started by a click takes a key: a box that got the focus otherwise would
  // add the key to the old name and lose the old key from both sets.
  if (!CaptureArmed || !Form1) return;
  if (event == keDown) {
    // A key outside this set leaves the capture armed, so the character event for the same press
    // can still complete it below.
    if (!Form1->FreeSpecialKeys.test(key)) return;
    const std::string name = KeyCodeName(key);
    CaretPos = std::clamp(CaretPos, 0, static_cast<int32_t>(Text.size()));
    Text.insert(static_cast<size_t>(CaretPos), name);
    CaretPos += static_cast<int32_t>(name.size());
    KeyCell = key;
    Form1->FreeSpecialKeys.reset(key);
    // Disarmed before the focus goes, so that the box is not taken for an abandoned capture; a
    // character event that follows is ignored as well.
    CaptureArmed = false;
    GiveUpFocus();
  } else if (event == keChar && !ReadOnly) {
    // Lower-case ASCII letters are bound as capitals, 'a' (97) as 'A' (65), so both cases count as
    // one key.
    const uint8_t c = key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 32) : key;
    if (!Form1->FreeCharKeys.test(c)) return;
    CaretPos = std::clamp(CaretPos, 0, static_cast<int32_t>(Text.size()));
    Text.insert(static_cast<size_t>(CaretPos), 1, static_cast<char>(c));
    ++CaretPos;
    // A handler called here sees the new Text while KeyCell still holds the previous code.
    Changed();
    Form1->FreeCharKeys.reset(c);
    KeyCell = c;
    CaptureArmed = false;
    GiveUpFocus();
  }
}

// Undoes the click that armed the box. KeyCell still holds the old code, since only a completed
// capture replaces it, so both the name and the claim on the key can be rebuilt from it.
void TGuiEdit::RestoreAbandonedCapture() {
  if (!CaptureArmed) return;
  CaptureArmed = false;
  Text = KeyCodeName(KeyCell);
  CaretPos = static_cast<int32_t>(Text.size());
  TakeKeyFromFreeSets(KeyCell);
}

void TGuiEdit::MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t) {
  if (event != meDown || button != mbtLeft) return;
  const TMode mode = Mode();
  if (mode == TMode::KeyBinding) {
    // A sibling box left armed gets its key back now, before this press can free or take it.
    if (TGuiControl* parent = Parent())
      for (int i = 0; i < parent->ControlCount(); ++i)
        if (TGuiEdit* e = AsEdit(parent->GetControl(i)); e && e != this && e->CaptureArmed && !e->IsFocused())
          e->RestoreAbandonedCapture();
    // The old key is freed first, so that pressing the same key again is accepted.
    ReturnKeyToFreeSets(KeyCell);
    SetText("");
    CaptureArmed = true;
    return;
  }
  if (mode != TMode::Text) return;
  const TGuiPoint local = ScreenToLocal(p);
  const int32_t len = static_cast<int32_t>(Text.size());
  // A press that hits no cell, such as one beyond the text, puts the caret at the end.
  int32_t pos = len;
  TRect r;
  for (int32_t i = 0; i <= len; ++i) {
    if (!CaretRect(i, r)) return;
    r.Left -= ScrollOffset;
    r.Right -= ScrollOffset;
    if (Contains(r, local)) {
      pos = i;
      break;
    }
  }
  CaretPos = pos;
  if (CaretFullyVisible()) return;
  // The cell hit is partly cut off; it is revealed from the side of the box that was pressed.
  if (local.X < Width() / 2)
    ScrollToCaretLeft();
  else
    ScrollToCaretRight();
}

// --- drawing ---

bool TGuiEdit::SelectorPhase() const { return BlinkTicks == 0 || (UpdateCount / BlinkTicks) % 2 == 0; }

void TGuiEdit::DoDraw() {
  const TRect r = GetScreenRect();
  switch (Mode()) {
    case TMode::Text: DrawText(r); break;
    case TMode::KeyBinding: DrawBinding(r); break;
    case TMode::Inert: break;
  }
}

namespace {
// Centres the text vertically and adds the adjustment: a 14-pixel text in a 20-pixel box starts 3
// pixels down. A height of zero skips the centring.
int32_t TextY(TAsphyreFont& f, const std::string& text, const TRect& r, int32_t adjust) {
  const int32_t h = f.TextHeight(text);
  return r.Top + adjust + (h > 0 ? (r.Height() - h) / 2 : 0);
}
}  // namespace

// Painted from back to front: background, text, caret, then the two frames, so that the edges stay
// on top.
void TGuiEdit::DrawText(const TRect& r) {
  if (Bkgrnd.Shown) FillRectWith(r, Bkgrnd, kFillFx);
  const TGuiFont& font = Enabled() ? Font : DisabledFont;
  if (TAsphyreFont* f = font.GetFont()) {
    // Scrolled text may reach past either side, so it is clipped to the box less 2 pixels, within
    // the control's own clip rectangle. The canvas clip is put back afterwards for whatever is
    // drawn next.
    const TRect inner = Intersect({r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}, GetClipRect());
    if (!IsEmpty(inner) && GuiCanvas) {
      const TRect saved = GuiCanvas->GetClipRect();
      GuiCanvas->SetClipRect(inner);
      font.TextOut(Text, r.Left + 2 - ScrollOffset, TextY(*f, Text, r, TextAdjust));
      GuiCanvas->SetClipRect(saved);
    }
  }
  TRect caret;
  if (IsFocused() && Enabled() && Selector.Shown && SelectorPhase() && CaretRect(CaretPos, caret)) {
    // Moves the caret cell from text to screen coordinates: with the box at 300 and a scroll of
    // 64, a cell at 152 lands at 388.
    const int32_t dx = r.Left - ScrollOffset, dy = r.Top + TextAdjust;
    const TRect moved = Intersect({caret.Left + dx, caret.Top + dy, caret.Right + dx, caret.Bottom + dy}, r);
    if (!IsEmpty(moved)) FillRectWith(moved, Selector, kFillFx);
  }
  if (Bkgrnd.Shown) FrameRectWith(r, Bkgrnd, DrawFx, true, 1);
  if (Border.Shown) FrameRectWith(r, Border);
}

void TGuiEdit::DrawBinding(const TRect& r) {
  if (Bkgrnd.Shown) FillRectWith(r, Bkgrnd, kFillFx);
  // Drawing is where lost focus is noticed. This has to precede the text output so that the
  // restored name shows in the same frame.
  if (!IsFocused()) RestoreAbandonedCapture();
  const TGuiFont& font = Enabled() ? Font : DisabledFont;
  if (TAsphyreFont* f = font.GetFont())
    font.TextOut(Text, r.Left - ScrollOffset + r.Width() / 2.0 - f->TextWidthReal(Text) / 2.0,
                 TextY(*f, Text, r, TextAdjust));
  if (IsFocused() && Enabled() && Selector.Shown && SelectorPhase()) {
    // The whole box blinks instead of a caret, 4 pixels in from each side; a box 8 pixels wide or
    // less shows nothing.
    const TRect box{r.Left + 4, r.Top, r.Right - 4, r.Bottom};
    if (!IsEmpty(box)) FillRectWith(box, Selector, kFillFx);
  }
}
