#pragma once
// The exit screen in its least form: the countdown that gates closing the window and whether
// the screen is configured. The exit-screen issue replaces this with the full screen (settings
// file, picture buttons, drawing).
#include <cstdint>

class TShareScreen {
 public:
  uint8_t Active = 1;
  int32_t Countdown = 0;  // tenths of a second still to wait

  void LoadConfig() { Active = 0; }  // no settings read: the screen is off
  void UpdateHover() {}
  void Draw() {}
  // Clicks every button under the point (window client pixels); there are none yet.
  void ClickAt(int, int) {}
};

class TGameMenu;
// The handlers of gsExitScreen.
void InstallShareScreenHandlers(TGameMenu& menu);
