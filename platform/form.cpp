/*
 * Drives the application's main loop and turns platform events into form handler calls. One pass
 * handles a termination signal, delivers injected events and then the backend's, runs work posted
 * from other threads, fires the due timers and finally paces and runs a frame. Handlers may
 * terminate the program, so Terminated is checked between these stages. Key, button and cursor
 * state lives in one shared record that is updated before a form hears of the event.
 */
#include "platform/form.h"

#include <algorithm>
#include <array>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "platform/platform_events.h"
#include "platform/signals.h"
#include "platform/text1251.h"

TApplication Application;

namespace {
// Guards the queue below; the posted work itself runs without it.
std::mutex PostedLock;
std::vector<std::function<void()>>& Posted() {
  static std::vector<std::function<void()>> q;
  return q;
}

struct InputState {
  std::array<bool, 256> Keys{};
  bool Buttons[3] = {false, false, false};
  TCursorPos Cursor;
  bool HaveCursor = false;
  // Double-click memory of the left button.
  bool HaveLastDown = false;
  uint32_t LastDownTime = 0;
  int LastDownX = 0, LastDownY = 0;
  bool LastWasDouble = false;
  bool Clicked = false;  // a single left press waiting for its release
};
InputState& In() {
  static InputState s;
  return s;
}

constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2;

// Builds the modifier set from the recorded state, so an event must be recorded before this is
// called for it.
uint8_t ShiftState() {
  const InputState& s = In();
  uint8_t sh = 0;
  if (s.Keys[vk::Shift]) sh |= ssShift;
  if (s.Keys[vk::Control]) sh |= ssCtrl;
  if (s.Keys[vk::Menu]) sh |= ssAlt;
  if (s.Buttons[0]) sh |= ssLeft;
  if (s.Buttons[1]) sh |= ssRight;
  if (s.Buttons[2]) sh |= ssMiddle;
  return sh;
}

void MoveCursor(int x, int y) {
  InputState& s = In();
  // The first position has nothing to be compared with, so it feeds no motion; otherwise the
  // pointer would seem to jump from (0, 0).
  if (s.HaveCursor) MouseFeedMotion(x - s.Cursor.X, y - s.Cursor.Y);
  s.Cursor = {x, y};
  s.HaveCursor = true;
}

void DeliverKey(TForm* form, const TPlatformEvent& e) {
  const int code = e.Code & 0xFF;
  // Recorded even without a form, and before the handler, so that IsKeyHeld and the shift state
  // already include this key.
  In().Keys[code] = e.Down;
  if (!form) return;
  uint16_t key = static_cast<uint16_t>(code);
  const uint8_t sh = ShiftState();
  if (e.Down) {
    if (form->Events.OnKeyDown) form->Events.OnKeyDown(key, sh);
  } else {
    if (form->Events.OnKeyUp) form->Events.OnKeyUp(key, sh);
  }
}

void DeliverMouseButton(TForm* form, const TPlatformEvent& e) {
  InputState& s = In();
  const int b = static_cast<int>(e.Button);
  if (b >= 0 && b < 3) s.Buttons[b] = e.Down;
  MouseFeedButton(b, e.Down);
  // A button event carries its own position, so the cursor is right even if no move event came
  // before it.
  MoveCursor(e.X, e.Y);
  const bool left = e.Button == TMouseButton::mbLeft;
  if (e.Down) {
    bool isDouble = false;
    if (left) {
      const uint32_t now = GetTickCount();
      // The second press must come within 500 ms and 2 pixels on each axis. A press after a double
      // is not another double, so three quick presses give single, double, single. The unsigned
      // difference survives the clock's wrap: from 4294967200 to 100 is 196 ms.
      isDouble = s.HaveLastDown && !s.LastWasDouble && now - s.LastDownTime <= kDoubleClickMs &&
                 std::abs(e.X - s.LastDownX) <= kDoubleClickSlop && std::abs(e.Y - s.LastDownY) <= kDoubleClickSlop;
      s.HaveLastDown = true;
      s.LastDownTime = now;
      s.LastDownX = e.X;
      s.LastDownY = e.Y;
      s.LastWasDouble = isDouble;
      // The press that makes a double click leaves this false, so its release sends no OnClick.
      s.Clicked = !isDouble;
    }
    if (!form) return;
    const uint8_t sh = static_cast<uint8_t>(ShiftState() | (isDouble ? ssDouble : 0));
    if (form->Events.OnMouseDown) form->Events.OnMouseDown(e.Button, sh, e.X, e.Y);
    if (isDouble && form->Events.OnDblClick) form->Events.OnDblClick();
  } else {
    // Taken and cleared before the handlers run, so one press yields at most one click, even when
    // the release lands outside the form.
    const bool click = left && s.Clicked;
    if (left) s.Clicked = false;
    if (!form) return;
    if (form->Events.OnMouseUp) form->Events.OnMouseUp(e.Button, ShiftState(), e.X, e.Y);
    // The click follows the release, as the window sends it, when the pointer is still inside.
    const bool inside = e.X >= 0 && e.Y >= 0 && e.X < form->ClientWidth && e.Y < form->ClientHeight;
    if (click && inside && form->Events.OnClick) form->Events.OnClick();
  }
}
}  // namespace

std::string TypedTextToCp1251(std::string_view s) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;  // a stray byte: skip it
      continue;
    }
    // Keeps the lead byte's payload bits; the loop adds six from each following byte. D0 96 gives
    // 0x10, then 0x10 * 64 + 0x16 = 0x416.
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // After a broken sequence only the lead byte is skipped, so a valid character right behind it
    // is still read.
    i += ok ? len : 1;
    if (!ok) continue;
    const int byte = CodePointToCp1251(cp);
    // Characters without a Windows-1251 byte are dropped, and so is the replacement character.
    if (byte >= 0 && cp != 0xFFFD) out += static_cast<char>(byte);
  }
  return out;
}

bool IsKeyHeld(int vkCode) { return vkCode >= 0 && vkCode < 256 && In().Keys[vkCode]; }

void ResetInputState() {
  In() = InputState{};
  TakePlatformEvents();
}

TCursorPos GetCursorPos() { return In().Cursor; }

void DeliverPlatformEvent(const TPlatformEvent& e) {
  TForm* form = Application.MainForm;
  switch (e.What) {
    case TPlatformEvent::Kind::Key:
      DeliverKey(form, e);
      break;
    case TPlatformEvent::Kind::KeyChar:
      if (form && form->Events.OnKeyPress) {
        char ch = static_cast<char>(e.Code);
        form->Events.OnKeyPress(ch);
      }
      break;
    case TPlatformEvent::Kind::MouseMove:
      MoveCursor(e.X, e.Y);
      if (form && form->Events.OnMouseMove) form->Events.OnMouseMove(ShiftState(), e.X, e.Y);
      break;
    case TPlatformEvent::Kind::MouseButton:
      DeliverMouseButton(form, e);
      break;
    case TPlatformEvent::Kind::Activate:
      // For this kind of event Down means that the application became active.
      Application.Active = e.Down;
      if (form && form->OnActivateApp) form->OnActivateApp(e.Down);
      break;
    case TPlatformEvent::Kind::Close:
      Application.RequestClose();
      break;
  }
}

void TApplication::RequestClose() {
  bool canClose = true;
  // OnCloseQuery can veto by clearing canClose; then neither OnClose nor Terminate follows.
  if (MainForm && MainForm->OnCloseQuery) MainForm->OnCloseQuery(canClose);
  if (!canClose) return;
  if (MainForm && MainForm->OnClose) MainForm->OnClose();
  Terminate();
}

void TApplication::PostToMain(std::function<void()> work) {
  std::lock_guard<std::mutex> g(PostedLock);
  Posted().push_back(std::move(work));
}

void TApplication::DropPosted() {
  std::lock_guard<std::mutex> g(PostedLock);
  Posted().clear();
}

void TApplication::RunPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> g(PostedLock);
    // Swapped out under the lock and run after its release, so work may itself call PostToMain
    // without a deadlock. What it posts waits for the next run.
    work.swap(Posted());
  }
  for (auto& w : work)
    if (w) w();
}

void TApplication::ProcessOnePass() {
  // An error no handler caught would end the process without a word: hand it to OnException.
  try {
    ProcessOnePassUnguarded();
  } catch (const std::exception& e) {
    HandleException(e.what());
  } catch (...) {
    HandleException("Unknown error");
  }
}

void TApplication::HandleException(const std::string& message) {
  // With a handler set, the program goes on unless the handler ends it; without one, the error is
  // logged and the loop stops.
  if (OnException) {
    OnException(message);
  } else {
    LogLine(message);
    Terminate();
  }
}

void TApplication::ProcessOnePassUnguarded() {
  // A signal is not the window's close box: no close query, the program's own shutdown.
  if (TerminationSignal() && !SignalHandled) {
    // Marked first, so the signal is acted on once even if the handler lets the program run on for
    // more passes.
    SignalHandled = true;
    if (OnTerminationSignal)
      OnTerminationSignal();
    else
      Terminate();
    if (Terminated) return;
  }
  // Events: injected ones always (the headless script, tests), then the backend's own.
  for (const TPlatformEvent& e : TakePlatformEvents()) {
    DeliverPlatformEvent(e);
    if (Terminated) return;
  }
  std::vector<TPlatformEvent> native;
  // Polls until the backend has nothing more to give, so that input does not lag behind by a pass.
  while (CurrentBackend().PollInput(native)) {
    for (const TPlatformEvent& e : native) DeliverPlatformEvent(e);
    if (Terminated) return;
  }
  RunPosted();
  if (Terminated) return;

  const uint32_t now = GetTickCount();
  for (TTimer* t : Timers) {
    if (!t || !t->Enabled || !t->OnTimer) continue;
    // The unsigned difference works across the clock's wrap, and an interval below 1 counts as 1
    // ms.
    if (now - t->LastFire >= static_cast<uint32_t>(std::max(1, t->Interval))) {
      // Set before the handler, so one that throws waits a full interval again. Missed intervals
      // are not made up: with an interval of 100 a gap of 350 ms fires once.
      t->LastFire = now;
      t->OnTimer();
      if (Terminated) return;
    }
  }

  if (!FrameTimer || !FrameTimer->Enabled) {
    // Without a frame to pace the loop, this short wait keeps it from spinning.
    SleepMs(5);
    return;
  }
  // Whole milliseconds with the remainder carried over, so that a cap that does not divide
  // 1000 (80 gives 12.5 ms) still holds over a second.
  const int fps = std::max(1, FrameTimer->MaxFPS);
  // The carry is counted in units of 1/fps ms, so it means nothing under another cap.
  if (fps != PacedFps) {
    PacedFps = fps;
    FrameCarry = 0;
  }
  // At 80 fps the base is 12 ms with remainder 40. The carry goes 40, then 80, which adds a
  // millisecond and returns to 0, so periods alternate 12 and 13.
  int period = 1000 / fps;
  FrameCarry += 1000 % fps;
  if (FrameCarry >= fps) {
    FrameCarry -= fps;
    ++period;
  }
  // Time already spent in this pass counts towards the period, so only the rest is slept.
  const uint32_t elapsed = GetTickCount() - LastFrame;
  if (elapsed < static_cast<uint32_t>(period)) SleepMs(period - static_cast<int>(elapsed));
  // Read again after the wait, so the next period starts from the real time and a late frame
  // causes no burst of short ones.
  LastFrame = GetTickCount();
  FrameTimer->CountFrame(LastFrame);
  if (FrameTimer->OnTimer) FrameTimer->OnTimer();
}

void TApplication::Run() {
  while (!Terminated) ProcessOnePass();
}

void TApplication::ResetForTests() {
  Terminated = false;
  LastFrame = GetTickCount();
  // No cap is 0, since fps is at least 1, so the next frame clears the carry.
  PacedFps = 0;
  SignalHandled = false;
  Active = true;
  ResetInputState();
  // Work still waiting is run here rather than dropped; DropPosted is the call that discards it.
  RunPosted();
}
