#include "platform/device.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <memory>

#include "platform/backend.h"

double DeviceScaleX = 1.0;
double DeviceScaleY = 1.0;

namespace {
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
  if (P->Override) return P->Override;
  return P->Display ? P->Display->Canvas() : nullptr;
}

namespace {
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
  DeviceScaleX = size.Width / 800.0;
  DeviceScaleY = size.Height / 600.0;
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
  return WritePngRgba(path, kLogicalW, kLogicalH, rgba);
}

bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(width);
  img.height = static_cast<png_uint_32>(height);
  img.format = PNG_FORMAT_RGBA;
  const int ok = png_image_write_to_file(&img, path.c_str(), 0, rgba.data(), width * 4, nullptr);
  png_image_free(&img);
  return ok != 0;
}

bool ReadPngRgba(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGBA;
  // Screenshots are small; refuse anything absurd before allocating.
  if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
    png_image_free(&img);
    return false;
  }
  rgba.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  width = static_cast<int>(img.width);
  height = static_cast<int>(img.height);
  return true;
}

std::vector<TDisplayMode> TAsphyreDevice::DisplayModes() { return CurrentBackend().DisplayModes(); }

TDisplayMode TAsphyreDevice::ScreenSize() { return CurrentBackend().ScreenSize(); }
