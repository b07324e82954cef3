#pragma once
// The one seam between the game's platform calls and what runs them: the window and its
// renderer, the clock, input, dialogs, the clipboard and the shell. "sdl" is a real window;
// "headless" draws into an 800 x 600 surface, runs a clock the caller advances, takes its input
// from the injected events and captures dialogs and shell opens.
// Chosen once by SetBackend; without a call, by VORPEL_BACKEND ("headless", else sdl).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

enum class TBackendKind { Sdl, Headless };

// Before anything starts (the driver and tests). Headless also sends audio to SDL's dummy
// driver unless SDL_AUDIODRIVER already names one.
void SetBackend(TBackendKind kind);

struct TDisplayMode {
  int Width = 0, Height = 0;
};

struct TPlatformEvent;
enum class TMsgIcon;

// A window (or surface) with a renderer whose target is the logical 800 x 600 space.
class TBackendDisplay {
 public:
  virtual ~TBackendDisplay() = default;
  virtual TAsphyreCanvas* Canvas() = 0;
  // Makes the logical target the one drawn on, with the whole space as clip; clears it when asked.
  virtual void BeginFrame(TColor32 clearColor, bool clear) = 0;
  virtual void EndFrame() = 0;
  virtual void Present() = 0;
  // The last presented frame (headless) or the current logical picture (sdl) as RGBA8 800 x 600.
  virtual bool ReadFrame(std::vector<uint8_t>& rgba) = 0;
  // A new client size or window mode; false when the display has none to change.
  virtual bool ApplyMode(int width, int height, bool windowed, bool vsync) = 0;
  virtual void SetVSync(bool on) = 0;
  // The client area in pixels (the logical space stretches onto it).
  virtual TDisplayMode ClientSize() const = 0;
};

struct TDisplaySettings {
  int Width = 800, Height = 600;
  bool Windowed = true, VSync = false;
  std::string Caption;  // UTF-8
};

class TBackend {
 public:
  virtual ~TBackend() = default;
  // Window and renderer; null when the display cannot start (the reason is on stderr).
  virtual std::unique_ptr<TBackendDisplay> OpenDisplay(const TDisplaySettings& settings) = 0;
  virtual std::vector<TDisplayMode> DisplayModes() = 0;  // empty when unknown
  virtual TDisplayMode ScreenSize() = 0;                 // 800 x 600 when unknown
  virtual void ShowPointer(bool show) = 0;
  // Clock: milliseconds as a wrapping 32-bit counter.
  virtual uint32_t Now() = 0;
  virtual void Sleep(int ms) = 0;
  // Input: false when no native event waits; else the events one native event makes (maybe none).
  virtual bool PollInput(std::vector<TPlatformEvent>& events) = 0;
  // Dialogs and the clipboard (text is Windows-1251).
  virtual void ShowMessage(const std::string& text, TMsgIcon icon) = 0;
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // Shell: starts the argument vector without waiting for it; false when nothing was started.
  virtual bool StartDetached(const std::vector<std::string>& args) = 0;
};

TBackend& CurrentBackend();
