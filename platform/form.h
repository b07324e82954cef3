#pragma once
// The main window as the game sees it: its events, and the application loop that drives it.
#include <cstdint>
#include <functional>
#include <string>

enum class TMouseButton : uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };
// Shift state bits.
enum : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };

enum class TBorderStyle { bsNone, bsSingle };

// Events carry window client coordinates in device pixels (the GUI converts them with
// DeviceScaleX / DeviceScaleY).
struct TFormEvents {
  std::function<void(TMouseButton, uint8_t shift, int x, int y)> OnMouseDown, OnMouseUp;
  std::function<void(uint8_t shift, int x, int y)> OnMouseMove;
  std::function<void(uint16_t& key, uint8_t shift)> OnKeyDown, OnKeyUp;
  std::function<void(char& ch)> OnKeyPress;  // Windows-1251 character
  std::function<void()> OnClick, OnDblClick;
};

class TForm {
 public:
  virtual ~TForm() = default;
  TFormEvents Events;
  std::function<void(bool& canClose)> OnCloseQuery;
  std::function<void()> OnClose;
  std::function<void(bool active)> OnActivateApp;

  TBorderStyle BorderStyle = TBorderStyle::bsSingle;
  int Left = 0, Top = 0, ClientWidth = 800, ClientHeight = 600;
  std::string Caption = "Квилло";  // UTF-8
};

// The frame timer driven from the idle loop.
class TAsphyreTimer {
 public:
  bool Enabled = false;
  double Speed = 70.0;
  int MaxFPS = 1000000;
  std::function<void()> OnTimer;
  // Frames fired in the last whole second of the clock.
  int FrameRate = 0;
  void CountFrame(uint32_t now) {
    if (!RateFrames++) RateStart = now;
    if (now - RateStart >= 1000) {
      FrameRate = RateFrames - 1;
      RateFrames = 1;
      RateStart = now;
    }
  }

 private:
  uint32_t RateStart = 0;
  int RateFrames = 0;
};

// A plain interval timer (the 100 ms timer).
class TTimer {
 public:
  bool Enabled = false;
  int Interval = 100;
  std::function<void()> OnTimer;
  uint32_t LastFire = 0;
};

// The pointer position in window client coordinates.
struct TCursorPos {
  int X = 0, Y = 0;
};
TCursorPos GetCursorPos();

// The application: the message loop, the idle handler with the timers, terminate.
class TApplication {
 public:
  std::string Title = "Квилло";
  TForm* MainForm = nullptr;
  TAsphyreTimer* FrameTimer = nullptr;
  TTimer* Timers[4] = {};

  // Runs until Terminate (or the form closes). On the sdl backend this pumps SDL events.
  void Run();
  // One pass of the loop: deliver pending events, fire due timers (headless: after the
  // caller advanced the clock).
  void ProcessOnePass();
  void Terminate() { Terminated = true; }
  // Called with the message of an error that escaped an event or timer handler (Windows-1251).
  // Without one the message goes to stderr and the application ends.
  std::function<void(const std::string&)> OnException;
  bool IsTerminated() const { return Terminated; }
  // Tests: run again after a terminate, with the frame period counted from now.
  void ResetForTests();
  bool Active = true;

  // Ask the main form to close (runs OnCloseQuery, then OnClose when allowed).
  void RequestClose();

  // Runs once when SIGTERM or SIGINT arrives (InstallTerminationSignals); without one the
  // application ends.
  std::function<void()> OnTerminationSignal;

  // Work that a worker thread asks the main thread to do (dialogs, termination).
  void PostToMain(std::function<void()> work);
  void RunPosted();
  // Forgets work not yet run: at the game's shutdown it was posted for a form that is gone.
  void DropPosted();

 private:
  void ProcessOnePassUnguarded();
  void HandleException(const std::string& message);
  bool Terminated = false;
  uint32_t LastFrame = 0;
  int PacedFps = 0, FrameCarry = 0;
  bool SignalHandled = false;  // the frame cap's fractional milliseconds, in 1/fps units
};

extern TApplication Application;
