#pragma once
// The backend-neutral event stream the application loop delivers to the main form. The sdl
// backend translates SDL events into it; the headless backend is fed by the Inject* calls.
#include <string>
#include <string_view>
#include <vector>

#include "platform/form.h"

struct TPlatformEvent {
  enum class Kind { Key, KeyChar, MouseMove, MouseButton, Activate, Close } What = Kind::Key;
  int Code = 0;  // virtual key or Windows-1251 character byte
  bool Down = false;
  bool Repeat = false;
  TMouseButton Button = TMouseButton::mbLeft;
  int X = 0, Y = 0;
};

void PushPlatformEvent(const TPlatformEvent& e);
std::vector<TPlatformEvent> TakePlatformEvents();
// Delivers one event to Application.MainForm (defined with the loop).
void DeliverPlatformEvent(const TPlatformEvent& e);
// Forgets held keys, buttons, the double-click memory and queued events (tests).
void ResetInputState();
// Typed UTF-8 text as Windows-1251 characters; characters without a byte are dropped.
std::string TypedTextToCp1251(std::string_view utf8);
// Whether a virtual key is held, as seen through the delivered events.
bool IsKeyHeld(int vkCode);
