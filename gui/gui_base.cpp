/*
 * Connects a form's mouse and key events to a tree of controls, and updates and draws that tree on
 * a logical screen of 800 by 600. TGuiBase puts its own handlers on the owner form; each runs the
 * form's earlier handler first and then passes the event to the root, TGuiTaskbar. The root turns
 * window positions into logical ones, keeps the last pointer state for clicks, and decides which
 * control gets a mouse event by position, capture and hover. The canvas, fonts and images in use
 * are also published through globals shared with other instances.
 */
#include "gui/gui_base.h"

#include <algorithm>
#include <vector>

#include "platform/device.h"
#include "platform/numbers.h"
#include "shell/form1.h"

// --- root control ---

TGuiTaskbar::TGuiTaskbar() : TGuiControl(nullptr) { SetBoundsRect({0, 0, 800, 600}); }

// Divides out the device scale, so at a scale of 1.25 window x 1000 becomes logical x 800. Neither
// scale may be zero.
TGuiPoint GuiWindowToLogical(int x, int y) {
  return {RoundHalfEven(x / DeviceScaleX), RoundHalfEven(y / DeviceScaleY)};
}

// Runs before each press, move or release is sent on, because Click and DblClick bring no position
// of their own and reuse what is stored here.
void TGuiTaskbar::SetPointer(uint8_t shift, int x, int y) {
  LastPoint = GuiWindowToLogical(x, y);
  LastShift = shift;
}

namespace {
uint8_t ButtonCode(TMouseButton b) {
  switch (b) {
    case TMouseButton::mbLeft: return mbtLeft;
    case TMouseButton::mbRight: return mbtRight;
    case TMouseButton::mbMiddle: return mbtMiddle;
  }
  return mbtNone;
}
}  // namespace

void TGuiTaskbar::MouseDown(TMouseButton button, uint8_t shift, int x, int y) {
  SetPointer(shift, x, y);
  LastButton = ButtonCode(button);
  DoMouseEvent(LastPoint, meDown, LastButton, LastShift);
}

void TGuiTaskbar::MouseMove(uint8_t shift, int x, int y) {
  SetPointer(shift, x, y);
  // A click that follows a move, with no press or release between, therefore reports no button.
  LastButton = mbtNone;
  DoMouseEvent(LastPoint, meMove, LastButton, LastShift);
}

void TGuiTaskbar::MouseUp(TMouseButton button, uint8_t shift, int x, int y) {
  SetPointer(shift, x, y);
  LastButton = ButtonCode(button);
  DoMouseEvent(LastPoint, meUp, LastButton, LastShift);
}

void TGuiTaskbar::Click() { DoMouseEvent(LastPoint, meClick, LastButton, LastShift); }
void TGuiTaskbar::DblClick() { DoMouseEvent(LastPoint, meDblClick, LastButton, LastShift); }
// Only the low byte of the key code goes on: 0x125 arrives as 0x25.
void TGuiTaskbar::KeyDown(uint16_t key, uint8_t shift) { DoKeyEvent(key & 0xFF, keDown, shift); }
void TGuiTaskbar::KeyUp(uint16_t key, uint8_t shift) { DoKeyEvent(key & 0xFF, keUp, shift); }
// The cast keeps characters above 127 positive where char is signed: 0xE9 goes on as 233.
void TGuiTaskbar::KeyPress(char ch) { DoKeyEvent(static_cast<unsigned char>(ch), keChar, 0); }

// The root does not count as a hit, so a press on empty screen takes neither focus nor capture.
TGuiControl* TGuiTaskbar::FindControlAt(TGuiPoint p) {
  TGuiControl* r = TGuiControl::FindControlAt(p);
  return r == this ? nullptr : r;
}

void TGuiTaskbar::MouseEvent(TGuiPoint p, int event, uint8_t button, uint8_t shift) {
  TGuiControl* hit = FindControlAt(p);
  // Chosen before the capture changes below, so the release that ends a capture still reaches the
  // control that was pressed, even with the pointer elsewhere.
  TGuiControl* target = Captured ? Captured.Get() : hit;
  if (event == meDown && hit) {
    // Starting from a count of 0, only the first press captures. A second button raises the count
    // to 2, and the control keeps the capture until both are released.
    if (CaptureCount <= 0) {
      hit->SetFocus();
      Captured = hit;
    }
    ++CaptureCount;
  }
  if (event == meUp) {
    // Counted whether or not the press was: a release after a press over nothing goes below 0.
    --CaptureCount;
    if (CaptureCount <= 0) Captured = nullptr;
  }
  TGuiControl* hover = Hover.Get();
  // The new control hears of the enter before the event itself, and the old one of the leave after
  // it. While buttons are held both wait, and the last release catches up.
  if (CaptureCount <= 0 && hit && hit != hover) hit->DoMouseEvent(p, meEnter, button, shift);
  if (target && target->Enabled()) target->DoMouseEvent(p, event, button, shift);
  if (CaptureCount <= 0 && hit != hover) {
    // Hover is asked again here, since handling the event may have changed it.
    if (TGuiControl* old = Hover.Get()) old->DoMouseEvent(p, meLeave, button, shift);
    Hover = hit;
  }
}

// Reached only when the root has no focused child: the key goes nowhere.
void TGuiTaskbar::KeyEvent(uint16_t, int, uint8_t) {}

// --- root component ---

namespace {
std::vector<TForm*>& OwnersWithGui() {
  static std::vector<TForm*> owners;
  return owners;
}
}  // namespace

// Both checks throw before anything is registered or hooked, so a refused owner is left as it was.
TGuiBase::TGuiBase(TForm* owner) : FOwner(owner) {
  if (!owner) throw EGuiError("TGuiBase: Owner must be TCustomForm.");
  auto& owners = OwnersWithGui();
  if (std::find(owners.begin(), owners.end(), owner) != owners.end())
    throw EGuiError("TGuiBase: Only one instance of this component is allowed.");
  owners.push_back(owner);
  HookFormEvents();
  FActive = true;
  FRoot = new TGuiTaskbar();
  if (auto* f = dynamic_cast<TForm1*>(owner)) {
    SetCanvas(f->MyCanvas);
    SetImages(&f->Images);
    SetFonts(&f->Fonts);
  }
}

TGuiBase::~TGuiBase() {
  delete FRoot;
  FRoot = nullptr;
  // Give the form its own handlers back, so no hook outlives this object.
  FOwner->Events = Saved;
  auto& owners = OwnersWithGui();
  owners.erase(std::remove(owners.begin(), owners.end(), FOwner), owners.end());
  // Another instance may have set the globals since; they are cleared only while they still hold
  // this object's values.
  if (GuiCanvas == FCanvas) GuiCanvas = nullptr;
  if (GuiFonts == FFonts) GuiFonts = nullptr;
  if (GuiImages == FImages) GuiImages = nullptr;
}

void TGuiBase::SetCanvas(TAsphyreCanvas* c) { FCanvas = GuiCanvas = c; }
void TGuiBase::SetFonts(TAsphyreFonts* f) { FFonts = GuiFonts = f; }
void TGuiBase::SetImages(TAsphyreImages* i) { FImages = GuiImages = i; }

void TGuiBase::Update() {
  if (FActive) FRoot->Update();
}

void TGuiBase::Draw() {
  if (!FActive) return;
  const bool hasCanvas = FCanvas != nullptr;
  TRect saved{};
  if (hasCanvas) saved = FCanvas->GetClipRect();
  // The root is put back to the full logical screen on each draw, whatever has moved or resized
  // it.
  FRoot->SetLeft(0);
  FRoot->SetTop(0);
  FRoot->SetWidth(800);
  FRoot->SetHeight(600);
  FRoot->Draw();
  if (hasCanvas) FCanvas->SetClipRect(saved);
}

void TGuiBase::HookFormEvents() {
  // The copy must come before the assignments, since the new handlers call the old ones through
  // Saved.
  Saved = FOwner->Events;
  TFormEvents& e = FOwner->Events;
  e.OnMouseDown = [this](TMouseButton b, uint8_t shift, int x, int y) {
    if (Saved.OnMouseDown) Saved.OnMouseDown(b, shift, x, y);
    if (FActive) FRoot->MouseDown(b, shift, x, y);
  };
  e.OnMouseUp = [this](TMouseButton b, uint8_t shift, int x, int y) {
    if (Saved.OnMouseUp) Saved.OnMouseUp(b, shift, x, y);
    if (FActive) FRoot->MouseUp(b, shift, x, y);
  };
  e.OnMouseMove = [this](uint8_t shift, int x, int y) {
    if (Saved.OnMouseMove) Saved.OnMouseMove(shift, x, y);
    if (FActive) FRoot->MouseMove(shift, x, y);
  };
  // The key is passed by reference, so the root sees any change the form's own handler made to it.
  e.OnKeyDown = [this](uint16_t& key, uint8_t shift) {
    if (Saved.OnKeyDown) Saved.OnKeyDown(key, shift);
    if (FActive) FRoot->KeyDown(key, shift);
  };
  e.OnKeyUp = [this](uint16_t& key, uint8_t shift) {
    if (Saved.OnKeyUp) Saved.OnKeyUp(key, shift);
    if (FActive) FRoot->KeyUp(key, shift);
  };
  e.OnKeyPress = [this](char& ch) {
    if (Saved.OnKeyPress) Saved.OnKeyPress(ch);
    if (FActive) FRoot->KeyPress(ch);
  };
  e.OnClick = [this]() {
    if (Saved.OnClick) Saved.OnClick();
    FRoot->Click();
  };
  e.OnDblClick = [this]() {
    if (Saved.OnDblClick) Saved.OnDblClick();
    FRoot->DblClick();
  };
}
