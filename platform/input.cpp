/*
 * Gathers input along two separate paths. The Inject functions build events that wait in a
 * mutex-guarded queue until TakePlatformEvents removes the whole batch in arrival order. Mouse
 * motion and buttons instead add up in one shared raw record, which TAsphyreMouse::Poll copies
 * into its own fields, so the query methods give the same answer until the next poll. OpenInput
 * must come first, because a closed mouse polls as all zeros.
 */
#include "platform/input.h"

#include <mutex>

#include "platform/platform_events.h"

namespace {
std::mutex QueueLock;
std::vector<TPlatformEvent>& Queue() {
  static std::vector<TPlatformEvent> q;
  return q;
}

// The framework mouse: raw movement and buttons gathered between polls.
struct RawMouse {
  int Dx = 0, Dy = 0;
  uint32_t Held = 0, Released = 0;
};
RawMouse& Raw() {
  static RawMouse m;
  return m;
}
}  // namespace

void PushPlatformEvent(const TPlatformEvent& e) {
  std::lock_guard<std::mutex> g(QueueLock);
  Queue().push_back(e);
}

std::vector<TPlatformEvent> TakePlatformEvents() {
  std::lock_guard<std::mutex> g(QueueLock);
  std::vector<TPlatformEvent> out;
  // The swap empties the queue in the same locked step, so an event pushed meanwhile lands in the
  // next batch.
  out.swap(Queue());
  return out;
}

void MouseFeedMotion(int dx, int dy) {
  Raw().Dx += dx;
  Raw().Dy += dy;
}

void MouseFeedButton(int index, bool down) {
  if (index < 0 || index > 31) return;
  const uint32_t bit = 1u << index;
  if (down) {
    Raw().Held |= bit;
  } else {
    // Only a button known to be held counts as released. A press and release between two polls
    // leaves Held clear but Released set, so the click still shows.
    if (Raw().Held & bit) Raw().Released |= bit;
    Raw().Held &= ~bit;
  }
}

bool TAsphyreMouse::OpenInput() {
  Open = true;
  // Movement gathered before opening is dropped, or the first poll would report it as a jump.
  Raw() = RawMouse{};
  Held = Released = 0;
  DeltaX = DeltaY = 0;
  return true;
}

void TAsphyreMouse::CloseInput() { Open = false; }

void TAsphyreMouse::Poll() {
  if (!Open) {
    DeltaX = DeltaY = 0;
    Held = Released = 0;
    return;
  }
  DeltaX = Raw().Dx;
  DeltaY = Raw().Dy;
  Held = Raw().Held;
  Released = Raw().Released;
  // Held is left alone here, since a button stays down across polls until its up event.
  Raw().Dx = Raw().Dy = 0;
  Raw().Released = 0;
}

bool TAsphyreMouse::ButtonPressed(int index) const {
  return index >= 0 && index < 32 && (Held >> index) & 1u;
}

bool TAsphyreMouse::ButtonReleased(int index) const {
  return index >= 0 && index < 32 && (Released >> index) & 1u;
}

void InjectKey(int vkCode, bool down) {
  TPlatformEvent e;
  e.What = TPlatformEvent::Kind::Key;
  e.Code = vkCode & 0xFF;
  e.Down = down;
  PushPlatformEvent(e);
}

void InjectChar(char cp1251) {
  TPlatformEvent e;
  e.What = TPlatformEvent::Kind::KeyChar;
  // Going through unsigned char keeps high bytes positive: 0xC0 gives 192, not -64.
  e.Code = static_cast<unsigned char>(cp1251);
  PushPlatformEvent(e);
}

void InjectMouseMove(int x, int y) {
  TPlatformEvent e;
  e.What = TPlatformEvent::Kind::MouseMove;
  e.X = x;
  e.Y = y;
  PushPlatformEvent(e);
}

void InjectMouseButton(TMouseButton button, bool down, int x, int y) {
  TPlatformEvent e;
  e.What = TPlatformEvent::Kind::MouseButton;
  e.Button = button;
  e.Down = down;
  e.X = x;
  e.Y = y;
  PushPlatformEvent(e);
}

void InjectActivate(bool active) {
  TPlatformEvent e;
  e.What = TPlatformEvent::Kind::Activate;
  e.Down = active;
  PushPlatformEvent(e);
}

void InjectCloseRequest() {
  TPlatformEvent e;
  e.What = TPlatformEvent::Kind::Close;
  PushPlatformEvent(e);
}
