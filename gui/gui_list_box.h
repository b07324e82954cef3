#pragma once
// A list of texts in rows of fixed height with a hovered and a selected row, and the vertical
// scroll bar it creates as its own child and shows when the rows do not fit.
#include <string>
#include <vector>

#include "gui/gui_control.h"

class TGuiListBox;

// Exists only inside a list box, which sets its fills and colours.
class TGuiScroll : public TGuiControl {
 public:
  explicit TGuiScroll(TGuiListBox* parent);

  TGuiFill ButtonFill;   // the arrow buttons and the thumb
  TColor32 ArrowColor = 0xFFC56A31;
  TGuiFill TrackFill;    // between the buttons
  TGuiFill PressedFill;  // a button or the thumb while pressed
  bool UpPressed = false, DownPressed = false, ThumbPressed = false;
  TGuiPoint DragStart{};
  double SavedPosition = 0.0;
  double Position = 0.5;  // 0 top, 1 bottom
  double ButtonStep = 0.1;
  double PageStep = 0.25;
  TGuiNotifyEvent OnChange;  // the user moved the position
  TColor32 BorderColor = 0xFFB99D7F;  // no outlines when its alpha is 0

  // Screen rectangles of the parts (right and bottom edges inside) and the thumb's travel.
  TRect UpButton() const;
  TRect DownButton() const;
  TRect Track() const;
  TRect Thumb() const;
  int32_t Travel() const;

 protected:
  // No property entries of its own: the layout never names a scroll bar's values.
  void DoDraw() override;
  void MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t shift) override;

 private:
  void DrawButton(const TRect& square, bool pressed, int arrow);
};

class TGuiListBox : public TGuiControl {
 public:
  explicit TGuiListBox(TGuiControl* parent);

  std::vector<std::string> Items;
  TGuiScroll* Scroll = nullptr;  // a child, freed with the children
  TGuiFill Indexed;              // the selected row
  int32_t ItemSize = 18;         // row height
  int32_t ItemIndex = -1;        // selected row, -1 for none
  int32_t TopIndex = 0;          // first row shown
  TGuiNotifyEvent OnChange;      // a row was pressed
  TColor32 BorderColor = 0xFFB99D7F;
  TGuiFont IndexedFont;
  int32_t TextAdjust = 0;
  int32_t HoverIndex = -1;       // row under the pointer, -1 for none

  void SetBorderColor(TColor32 c);
  // The rows as one text with CR LF between them; setting splits at CR LF, LF or CR.
  std::string ItemsText() const;
  void SetItemsText(const std::string& text);
  // Rows that fit: (Height - 2) div ItemSize, at most the item count; none when ItemSize <= 0.
  int32_t VisibleRows() const;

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

 private:
  void DrawRow(const TRect& q, int32_t item, bool hover, bool selected);
};
