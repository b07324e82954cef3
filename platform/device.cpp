/*
 * Runs the display's life cycle: settings are kept here, Initialize hands them to the backend to
 * open a display, and RenderFrame then PresentFrame draw and show a picture through it. The size
 * setters and the windowed switch go through Reset, which applies the mode to a running display
 * and refreshes the two global scales. Before Initialize the setters merely store their values.
 */
#include "platform/device.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/backend.h"
#include "platform/log.h"
#include "platform/png_file.h"

double DeviceScaleX = 1.0;
double DeviceScaleY = 1.0;

namespace {
// Screenshots are written at this size whatever the display mode, so the buffer holds 800 * 600 *
// 4 = 1920000 bytes.
constexpr int kLogicalW = 800, kLogicalH = 600;
}  // namespace

struct TAsphyreDevice::Impl {
  std::unique_ptr<TBackendDisplay> Display;
  TAsphyreCanvas* Override = nullptr;
};

TAsphyreDevice::TAsphyreDevice() : P(new Impl) {}

TAsphyreDevice::~TAsphyreDevice() {
  Finalize();
  delete P;
}

void TAsphyreDevice::SetWidth(int w) {
  if (w == W) return;
  W = w;
  Reset();
}
void TAsphyreDevice::SetHeight(int h) {
  if (h == H) return;
  H = h;
  Reset();
}
void TAsphyreDevice::SetWindowed(bool on) {
  if (on == IsWindowed) return;
  IsWindowed = on;
  Reset();
}
void TAsphyreDevice::SetVSync(bool on) {
  if (on == IsVSync) return;
  IsVSync = on;
  // Applied to the running renderer at once; SDL waits for the display's refresh on present
  // (simulating it where the renderer cannot), so the frame loop waits there.
  if (IsInitialized) P->Display->SetVSync(IsVSync);
}

void TAsphyreDevice::SetCanvasOverride(TAsphyreCanvas* canvas) { P->Override = canvas; }

TAsphyreCanvas* TAsphyreDevice::Canvas() {
  // The override wins even when no display is open, so drawing code can run without one.
  if (P->Override) return P->Override;
  return P->Display ? P->Display->Canvas() : nullptr;
}

namespace {
// Shared by all devices. A call to Initialize uses one up only when the device is not already
// running.
int FailingStarts = 0;
}  // namespace

void TAsphyreDevice::FailNextStarts(int count) { FailingStarts = count; }

bool TAsphyreDevice::Initialize() {
  if (IsInitialized) return true;
  if (FailingStarts > 0) {
    --FailingStarts;
    return false;
  }
  TDisplaySettings settings;
  settings.Width = W;
  settings.Height = H;
  settings.Windowed = IsWindowed;
  settings.VSync = IsVSync;
  settings.Caption = Caption;
  P->Display = CurrentBackend().OpenDisplay(settings);
  if (!P->Display) return false;
  const TDisplayMode size = P->Display->ClientSize();
  // For a 1024 x 768 client area both scales become 1.28. They are set before OnInitialize fires,
  // so the handler can rely on them.
  DeviceScaleX = size.Width / 800.0;
  DeviceScaleY = size.Height / 600.0;
  // Set before the handler, so that a setting changed inside OnInitialize already acts on the open
  // display.
  IsInitialized = true;
  if (OnInitialize) OnInitialize();
  return true;
}

void TAsphyreDevice::Finalize() {
  if (!IsInitialized) return;
  P->Display.reset();
  IsInitialized = false;
}

void TAsphyreDevice::Reset() {
  // The scales are recomputed only after the display has accepted the mode.
  if (!IsInitialized || !P->Display->ApplyMode(W, H, IsWindowed, IsVSync)) return;
  const TDisplayMode size = P->Display->ClientSize();
  DeviceScaleX = size.Width / 800.0;
  DeviceScaleY = size.Height / 600.0;
}

void TAsphyreDevice::RenderFrame(TColor32 clearColor, bool clear) {
  if (!IsInitialized) return;
  P->Display->BeginFrame(clearColor, clear);
  if (OnRender) OnRender();
  P->Display->EndFrame();
}

void TAsphyreDevice::PresentFrame() {
  if (IsInitialized) P->Display->Present();
}

bool TAsphyreDevice::ReadFrame(std::vector<uint8_t>& rgba) { return P->Display && P->Display->ReadFrame(rgba); }

bool TAsphyreDevice::SaveScreenshotPng(const std::string& path) {
  std::vector<uint8_t> rgba;
  if (!ReadFrame(rgba)) return false;
  // What the screen shows is opaque, whatever alpha the target kept.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  try {
    WritePngFile(path, kLogicalW, kLogicalH, rgba);
  } catch (const std::runtime_error& e) {
    // The caller only learns that it failed; the reason goes to the log.
    LogLine(e.what());
    return false;
  }
  return true;
}

std::vector<TDisplayMode> TAsphyreDevice::DisplayModes() { return CurrentBackend().DisplayModes(); }

TDisplayMode TAsphyreDevice::ScreenSize() { return CurrentBackend().ScreenSize(); }
