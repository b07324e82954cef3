#pragma once
// The one-line edit. With Tag 0 it is a text box (caret, horizontal scrolling, paste, a length
// limit and a Tab order among its sibling edits); with Tag 1 a key-binding box that captures
// one free key, shows its name and keeps its code in KeyCell; with any other Tag it is inert.
#include <string>

#include "gui/gui_control.h"

class TGuiEdit : public TGuiControl {
 public:
  enum class TMode { Text, KeyBinding, Inert };

  explicit TGuiEdit(TGuiControl* parent);

  int32_t UpdateCount = 0;   // drives the selector's blink
  std::string Text;          // write through SetText
  int32_t ScrollOffset = 0;  // pixels the text is scrolled to the left; write through SetScrollOffset
  int32_t TextAdjust = 0;
  int32_t CaretPos = 0;      // characters before the caret
  TGuiFill Selector;
  int32_t BlinkTicks = 8;    // updates per blink phase, 0 for none
  TGuiNotifyEvent OnChange;
  bool ReadOnly = false;
  int32_t MaxLength = 0;     // 0 or less: no limit; write through SetMaxLength
  int32_t TabOrder = 0;      // write through SetTabOrder
  int32_t KeyCell = 0;       // the bound key of a key-binding box

  void SetText(const std::string& text);
  void SetMaxLength(int32_t n);
  void SetTabOrder(int32_t n);
  void SetScrollOffset(int32_t v);

  // Taken from Tag the first time it is needed (Tag set as a property decides anew): 0 text,
  // 1 key binding, anything else (a text that is no number among them) inert.
  TMode Mode();
  // A key-binding box that was clicked (its key given back, its text emptied) and has taken no
  // key since; it captures keys only then.
  bool Armed() const { return CaptureArmed; }
  // An abandoned capture gets its key and name back, and the key leaves the free sets again.
  void RestoreAbandonedCapture();

  // The caret rectangle of position i in the box's own coordinates; false without a usable font.
  bool CaretRect(int32_t i, TRect& r);
  bool CaretFullyVisible();

  TGuiVariant GetProperty(int32_t id) override;
  void SetProperty(int32_t id, const TGuiVariant& value) override;
  TGuiFill* GetFillProperty(int32_t id) override;
  void SetFillProperty(int32_t id, const TGuiFill& fill) override;

 protected:
  void DescribeProperties() override;
  void DoUpdate() override;
  void DoDraw() override;
  void MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t shift) override;
  void KeyEvent(uint16_t key, int event, uint8_t shift) override;

 private:
  void Changed();
  void ScrollToCaretRight();
  void ScrollToCaretLeft();
  void RevealCaretRight();  // scroll to the right edge when the caret is not fully visible
  void RevealCaretLeft();
  void Paste();
  void TabToNext();
  void GiveUpFocus();
  void TextKey(uint8_t key, int event, uint8_t shift);
  void BindingKey(uint8_t key, int event);
  void DrawText(const TRect& r);
  void DrawBinding(const TRect& r);
  bool SelectorPhase() const;

  bool ModeDecided = false;
  TMode DecidedMode = TMode::Text;
  bool CaptureArmed = false;
};
