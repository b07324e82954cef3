#pragma once
// The main form's start-up, its events and the display settings, run on the shared form
// (shell/form1.h). The program wires them to the form's events (menus/program_entry.cpp).
#include <cstdint>

#include "platform/form.h"

class TForm1;

void FormCreate(TForm1& f);
// Sound off, the device finalised, the launcher started; the session frees the objects after.
void FormDestroy(TForm1& f);
void FormClose(TForm1& f);
void FormCloseQuery(TForm1& f, bool& canClose);
void FormKeyDown(TForm1& f, uint16_t& key, uint8_t shift);
void FormKeyUp(TForm1& f, uint16_t& key, uint8_t shift);
void FormMouseDown(TForm1& f, TMouseButton button, uint8_t shift, int x, int y);
void DeviceInitialize(TForm1& f);
// The 100 ms timer.
void Timer1Timer(TForm1& f);
void WMActivateApp(TForm1& f, bool active);

// DisplayModes from the device's modes; DisplayModeIndex at the 800 x 600 entry when listed.
void EnumDisplayModes();
void SelectDefaultDisplayMode();
// The chosen mode, full screen or window, antialiasing and vertical sync applied to the device,
// falling back to an 800 x 600 window; false (after the fatal report) when nothing starts.
bool ApplyDisplaySettings(TForm1& f);
