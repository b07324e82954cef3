#pragma once
// The graphics device: the window (or the headless surface) whose client area is the chosen
// display mode, drawing the logical 800 x 600 space stretched to it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/canvas.h"

// Scale of the logical 800 x 600 space onto the device: width / 800 and height / 600.
extern double DeviceScaleX;
extern double DeviceScaleY;

class TAsphyreDevice {
 public:
  TAsphyreDevice();
  ~TAsphyreDevice();
  TAsphyreDevice(const TAsphyreDevice&) = delete;
  TAsphyreDevice& operator=(const TAsphyreDevice&) = delete;

  // Settings; changing one while the device runs resets it at once.
  int Width() const { return W; }
  int Height() const { return H; }
  bool Windowed() const { return IsWindowed; }
  bool VSync() const { return IsVSync; }
  void SetWidth(int w);
  void SetHeight(int h);
  void SetWindowed(bool on);
  void SetVSync(bool on);
  std::string Caption = "Квилло";  // UTF-8 window title

  bool Initialized() const { return IsInitialized; }
  // Starts the device (opens the window, makes the renderer); fires OnInitialize on success.
  bool Initialize();
  void Finalize();

  // Clear, fire OnRender, flush. Then PresentFrame shows it.
  void RenderFrame(TColor32 clearColor, bool clear);
  void PresentFrame();

  std::function<void()> OnInitialize;
  std::function<void()> OnRender;

  // The canvas of this device (valid while initialised; a recording canvas can be set for tests).
  TAsphyreCanvas* Canvas();

  // The display modes of the current display; empty on a headless machine.
  static std::vector<TDisplayMode> DisplayModes();
  // The screen's size (for centring a window); 800 x 600 when unknown.
  static TDisplayMode ScreenSize();

  // Writes the frame of ReadFrame as a PNG file; false when there is none or writing fails.
  bool SaveScreenshotPng(const std::string& path);
  // The last presented frame (headless) or the current logical picture (sdl) as RGBA8 800 x 600.
  bool ReadFrame(std::vector<uint8_t>& rgba);
  // Tests: draw on this canvas instead of the device's own (none to go back).
  void SetCanvasOverride(TAsphyreCanvas* canvas);

  struct Impl;
  // Tests: the next count starts fail as a display that refuses the mode would.
  static void FailNextStarts(int count);

 private:
  void Reset();
  int W = 800, H = 600;
  bool IsWindowed = true, IsVSync = false, IsInitialized = false;
  Impl* P = nullptr;
};
