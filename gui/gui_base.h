#pragma once
// The GUI root: TGuiTaskbar, the control fixed to the logical 800 x 600 screen that turns window
// pixels into logical coordinates and routes mouse (hit test, capture, hover) and key (focus
// chain) events; and TGuiBase, which owns it, hooks the main form's input events and draws and
// updates the tree each frame.
#include <string>

#include "gui/gui_control.h"
#include "platform/form.h"

class TGuiTaskbar : public TGuiControl {
 public:
  TGuiTaskbar();

  TGuiPoint LastPoint{};
  uint8_t LastButton = mbtLeft;
  uint8_t LastShift = 0;
  TRef<TGuiControl> Hover;     // the control the pointer was last reported over
  TRef<TGuiControl> Captured;  // the control that took the current press
  int32_t CaptureCount = 0;    // presses counted since the capture began

  // Entry points in window client pixels.
  void MouseDown(TMouseButton button, uint8_t shift, int x, int y);
  void MouseMove(uint8_t shift, int x, int y);
  void MouseUp(TMouseButton button, uint8_t shift, int x, int y);
  void Click();
  void DblClick();
  void KeyDown(uint16_t key, uint8_t shift);
  void KeyUp(uint16_t key, uint8_t shift);
  void KeyPress(char ch);

  // The root itself is never the result of a hit test.
  TGuiControl* FindControlAt(TGuiPoint p) override;

 protected:
  void MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t shift) override;
  void KeyEvent(uint16_t key, int event, uint8_t shift) override;

 private:
  void SetPointer(uint8_t shift, int x, int y);
};

// Window pixels to the logical space: round(x / DeviceScaleX), ties to even.
TGuiPoint GuiWindowToLogical(int x, int y);

class TGuiBase {
 public:
  // The owner must be a form, and only one TGuiBase may belong to it. Errors raise EGuiError with
  // the messages "TGuiBase: Owner must be TCustomForm." and "TGuiBase: Only one instance of this
  // component is allowed.". Hooks the form's input events; canvas, images and fonts come from the
  // form when it is the game's main form.
  explicit TGuiBase(TForm* owner);
  ~TGuiBase();
  TGuiBase(const TGuiBase&) = delete;
  TGuiBase& operator=(const TGuiBase&) = delete;

  TAsphyreCanvas* Canvas() const { return FCanvas; }
  TAsphyreFonts* Fonts() const { return FFonts; }
  TAsphyreImages* Images() const { return FImages; }
  // Each also sets the shared drawing reference of every control.
  void SetCanvas(TAsphyreCanvas* c);
  void SetFonts(TAsphyreFonts* f);
  void SetImages(TAsphyreImages* i);

  TGuiTaskbar* Root() const { return FRoot; }
  bool Active() const { return FActive; }
  TForm* Owner() const { return FOwner; }

  TGuiControl* FindControl(std::string_view name) { return FRoot->FindByName(name); }
  void Update();
  void Draw();

  // The form's own handlers, taken over at creation; each hook calls the saved one first.
  TFormEvents Saved;

 private:
  void HookFormEvents();
  TForm* FOwner;
  TAsphyreCanvas* FCanvas = nullptr;
  TAsphyreFonts* FFonts = nullptr;
  TAsphyreImages* FImages = nullptr;
  TGuiTaskbar* FRoot = nullptr;
  bool FActive = false;
};
