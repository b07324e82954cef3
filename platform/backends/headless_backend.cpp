// The headless backend: no window and no SDL video; SDL's software renderer into an 800 x 600
// surface, a clock that only the caller moves, input only from the injected events, dialogs and
// shell opens captured for the driver and the tests, and logged.
#include <atomic>
#include <mutex>

#include "platform/backends/backends.h"
#include "platform/backends/renderer_display.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/system.h"
#include "platform/text1251.h"

namespace {
std::atomic<uint32_t> FakeNow{0};
std::mutex CaptureLock;

class THeadlessDisplay : public TRendererDisplay {
 public:
  ~THeadlessDisplay() override {
    Release();
    if (Surface) SDL_FreeSurface(Surface);
  }

  bool Open() {
    Surface = SDL_CreateRGBSurfaceWithFormat(0, kLogicalW, kLogicalH, 32, kPixelFormat);
    SDL_Renderer* r = Surface ? SDL_CreateSoftwareRenderer(Surface) : nullptr;
    if (!r) {
      LogFormat("headless renderer: %s", SDL_GetError());
      return false;
    }
    Attach(r, nullptr);
    return true;
  }

  void Present() override {
    // The picture stays in the surface; it is read only when a screenshot asks for it.
    SDL_RenderFlush(Renderer);
    Presented = true;
  }
  bool ReadFrame(std::vector<uint8_t>& rgba) override { return Presented && ReadTarget(rgba, Surface); }
  bool ApplyMode(int, int, bool, bool) override { return false; }
  void SetVSync(bool) override {}
  TDisplayMode ClientSize() const override { return TDisplayMode{kLogicalW, kLogicalH}; }

 private:
  SDL_Surface* Surface = nullptr;
  bool Presented = false;  // a frame has been shown, so the surface holds one
};

class THeadlessBackend : public TBackend {
 public:
  std::unique_ptr<TBackendDisplay> OpenDisplay(const TDisplaySettings&) override {
    auto d = std::make_unique<THeadlessDisplay>();
    if (!d->Open()) return nullptr;
    return d;
  }
  std::vector<TDisplayMode> DisplayModes() override { return {}; }
  TDisplayMode ScreenSize() override { return TDisplayMode{800, 600}; }
  void ShowPointer(bool) override {}

  uint32_t Now() override { return FakeNow.load(); }
  void Sleep(int ms) override {
    if (ms > 0) FakeNow.fetch_add(static_cast<uint32_t>(ms));
  }

  bool PollInput(std::vector<TPlatformEvent>&) override { return false; }

  void ShowMessage(const std::string& text, TMsgIcon) override {
    {
      std::lock_guard<std::mutex> g(CaptureLock);
      CapturedDialogs().push_back(text);
    }
    LogFormat("[dialog] %s", Cp1251ToUtf8(text).c_str());
  }
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardText(const std::string& text) override { Clipboard = text; }

  // Logged as dialogs are, so that a whole-program run shows what it would have opened, the
  // launcher at the very end included.
  bool StartDetached(const std::vector<std::string>& args) override {
    {
      std::lock_guard<std::mutex> g(CaptureLock);
      CapturedShellOpens().push_back(args);
    }
    std::string line = "[open]";
    for (size_t i = 1; i < args.size(); ++i) line += " " + args[i];
    LogLine(line);
    return true;
  }

 private:
  std::string Clipboard;
};
}  // namespace

TBackend& HeadlessBackend() {
  static THeadlessBackend backend;
  return backend;
}

void HeadlessAdvanceClock(uint32_t ms) { FakeNow.fetch_add(ms); }
void HeadlessSetClock(uint32_t ms) { FakeNow.store(ms); }

std::vector<std::string>& CapturedDialogs() {
  static std::vector<std::string> v;
  return v;
}

std::vector<std::vector<std::string>>& CapturedShellOpens() {
  static std::vector<std::vector<std::string>> v;
  return v;
}
