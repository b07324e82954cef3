#pragma once
// The control tree: children in depth order with focus, the search by name, screen and clip
// rectangles, the per-frame update and draw walk, hit testing, and mouse and key delivery.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/gui_component.h"
#include "platform/handle.h"

class TGuiControl;
using TGuiMouseEvent =
    std::function<void(TGuiControl* sender, TGuiPoint p, int event, uint8_t button, uint8_t shift)>;
using TGuiKeyEvent = std::function<void(TGuiControl* sender, uint16_t key, int event, uint8_t shift)>;

// Property identifiers of the control layer.
enum : int32_t {
  gpName = 0x80000,
  gpDrawFx = 0x80001,
  gpFont = 0x80002,
  gpBkgrnd = 0x80003,
  gpBorder = 0x80004,
  gpSelected = 0x80005,
  gpDisabledFont = 0x80006,
  gpOwnBase = 0xA000  // the n-th own property of a concrete class is gpOwnBase + n
};

// Controls may be held by handles (the root's hover and capture), so they derive from TRefTarget.
class TGuiControl : public TGuiComponent, public TRefTarget {
 public:
  // Appends the new control to the parent's children (at the back) when a parent is given.
  explicit TGuiControl(TGuiControl* parent);
  ~TGuiControl() override;

  std::string Name;  // searched ignoring ASCII case
  TGuiFont Font, DisabledFont;
  TGuiFill Bkgrnd, Border, Selected;
  uint32_t DrawFx = fxNone;
  int32_t FocusIndex = -1;  // index of the focused child, -1 for none
  bool MouseOver = false;   // set by the enter and leave events

  TGuiMouseEvent OnMouse;
  TGuiKeyEvent OnKey;
  TGuiNotifyEvent OnClick, OnDblClick, OnMouseEnter, OnMouseLeave;

  // --- tree; index 0 is the front (drawn last, hit first) ---
  TGuiControl* Parent() const { return ParentControl; }
  int ControlCount() const { return static_cast<int>(Children.size()); }
  TGuiControl* GetControl(int i) const;
  int IndexOfChild(const TGuiControl* c) const;
  int AddChild(TGuiControl* c);  // a child already in the list keeps its place
  void RemoveChild(TGuiControl* c);
  void ClearChildren();
  void PickFocus();
  void ChildToFront(int i);
  void ChildToBack(int i);
  void BringToFront();
  void SendToBack();

  // --- focus ---
  virtual void SetFocus();
  bool IsFocused() const;

  // --- geometry ---
  TRect GetScreenRect() const;
  TRect GetClipRect() const;
  TGuiPoint ScreenToLocal(TGuiPoint p) const;

  // --- search ---
  TGuiControl* FindByName(std::string_view name);
  TGuiControl* FindByLowerName(const std::string& key);
  // Forms are never the result of a hit test that passes through their parent.
  virtual bool IsForm() const { return false; }

  // --- per-frame walk and input ---
  void Update();
  void Draw();
  virtual TGuiControl* FindControlAt(TGuiPoint p);
  void DoMouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t shift);
  void DoKeyEvent(uint16_t key, int event, uint8_t shift);

  TGuiVariant GetProperty(int32_t id) override;
  void SetProperty(int32_t id, const TGuiVariant& value) override;
  TGuiFill* GetFillProperty(int32_t id) override;
  void SetFillProperty(int32_t id, const TGuiFill& fill) override;
  TGuiFont* GetFontProperty(int32_t id) override;
  void SetFontProperty(int32_t id, const TGuiFont& font) override;

 protected:
  void DescribeProperties() override;
  // Registers one of "font", "bkgrnd", "border", "selected", "disabledfont"; other keys nothing.
  void AddStandardProperty(std::string_view key);
  void DoShow() override;
  void DoHide() override;
  virtual void DoUpdate() {}
  virtual void DoDraw() {}
  virtual void MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t shift);
  virtual void KeyEvent(uint16_t key, int event, uint8_t shift);

  // Drawing helpers: a quad filled with the fill's four corner colours, and its outline inside
  // the rectangle (right and bottom edges one pixel in), both with DrawFx.
  void FillRectWith(const TRect& r, const TGuiFill& fill) const { FillRectWith(r, fill, DrawFx); }
  void FrameRectWith(const TRect& r, const TGuiFill& fill) const { FrameRectWith(r, fill, DrawFx); }
  // With another effect; reversed takes the colours bottom-left, bottom-right, top-right,
  // top-left; the outline may be inset on every side.
  void FillRectWith(const TRect& r, const TGuiFill& fill, uint32_t fx, bool reversed = false) const;
  void FrameRectWith(const TRect& r, const TGuiFill& fill, uint32_t fx, bool reversed = false, int inset = 0) const;

 private:
  // A control made with this parent cannot be among its children yet: no search, so a layout
  // of many siblings loads in linear time.
  void AppendNewChild(TGuiControl* c);
  TGuiControl* ParentControl = nullptr;
  std::vector<TGuiControl*> Children;  // owned
};
