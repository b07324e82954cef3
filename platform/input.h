#pragma once
// Input that does not come through the form's events: the framework mouse (polled relative
// movement and released buttons), and the headless backend's injected events.
#include <cstdint>

#include "platform/form.h"

class TAsphyreMouse {
 public:
  bool ClearOnUpdate = false;
  bool OpenInput();
  void CloseInput();
  // Takes the movement and button changes since the last poll.
  void Poll();
  int DeltaX = 0, DeltaY = 0;
  bool ButtonPressed(int index) const;   // held now
  bool ButtonReleased(int index) const;  // released since the previous poll
 private:
  bool Open = false;
  uint32_t Held = 0, Released = 0;
};

// Called by the backend as raw events arrive (relative movement in device pixels).
void MouseFeedMotion(int dx, int dy);
void MouseFeedButton(int index, bool down);

// Headless backend: events delivered to the main form on the next loop pass, in order.
// Coordinates are in window client pixels (equal to logical ones on the 800 x 600 surface).
void InjectKey(int vkCode, bool down);
void InjectChar(char cp1251);
void InjectMouseMove(int x, int y);
void InjectMouseButton(TMouseButton button, bool down, int x, int y);
void InjectActivate(bool active);
void InjectCloseRequest();
