// The sdl backend: a real window through SDL2, the steady clock, SDL's events, SDL's message
// box and clipboard, and xdg-open started through posix_spawn.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/backends/backends.h"
#include "platform/ascii.h"
#include "platform/backends/renderer_display.h"
#include "platform/backends/sdl_keys.h"
#include "platform/log.h"
#include "platform/platform_events.h"
#include "platform/signals.h"
#include "platform/system.h"
#include "platform/text1251.h"

// Handed to posix_spawnp so that the started program inherits this process's environment.
extern char** environ;

namespace {
// "software" or "accelerated" from VORPEL_RENDERER; anything else chooses by itself.
std::string RendererSetting() {
  const char* v = std::getenv("VORPEL_RENDERER");
  return v ? std::string(v) : std::string();
}

// True when the renderer is SDL's OpenGL one running on a software rasterizer, where every
// present costs more than SDL's own software renderer drawing into the window.
bool OnSoftwareRasterizer(SDL_Renderer* r, std::string& glName) {
  // Compares only the first six letters, so "opengles2" passes as well as "opengl". Other
  // renderers have no GL name to ask for and count as not being a software rasterizer.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time through SDL, which needs a current GL context; the renderer just created
  // has made one.
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!glGetString) return false;
  const unsigned char* name = glGetString(0x1F01);  // GL_RENDERER
  if (!name) return false;
  glName = reinterpret_cast<const char*>(name);
  const std::string lower = LowerAscii(glName);
  return lower.find("llvmpipe") != std::string::npos || lower.find("softpipe") != std::string::npos ||
         lower.find("swrast") != std::string::npos;
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* w) {
  // Draw straight into the window's own framebuffer, not through a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Target textures are required because the logical 800 x 600 picture is itself a texture that
  // gets drawn on.
  return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// An accelerated renderer unless it is a software rasterizer in disguise (or the setting says
// otherwise); SDL's software renderer in the window's framebuffer then. The choice is logged.
SDL_Renderer* CreateRenderer(SDL_Window* w) {
  const std::string setting = RendererSetting();
  SDL_Renderer* r = nullptr;
  std::string why;
  if (setting != "software") {
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    std::string glName;
    // With the variable unset, a GL name containing "llvmpipe" drops this renderer and falls
    // through to the software one. With "accelerated" the same renderer is kept, since the check
    // is skipped. It must be destroyed before the fallback is made, as a window can have only one
    // renderer.
    if (r && setting != "accelerated" && OnSoftwareRasterizer(r, glName)) {
      SDL_DestroyRenderer(r);
      r = nullptr;
      why = " (OpenGL runs on the software rasterizer " + glName + ")";
    } else if (!r) {
      // The error text is copied now, before the software attempt can replace it. This path also
      // serves "accelerated": when none can be created, the software renderer is still tried.
      why = " (no accelerated renderer: " + std::string(SDL_GetError()) + ")";
    }
  } else {
    why = " (VORPEL_RENDERER=software)";
  }
  if (!r) r = CreateSoftwareRenderer(w);
  if (r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) LogFormat("renderer: %s%s", info.name, why.c_str());
  }
  return r;
}

// Starts SDL video on first need and returns at once afterwards. Input, pointer and clipboard
// calls only test whether video runs and never start it themselves.
bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogFormat("SDL video: %s", SDL_GetError());
    return false;
  }
  return true;
}

// Zero format and refresh rate leave those choices to SDL. When the first display has no mode
// large enough, SDL returns null and the window keeps the mode it had.
void SetClosestFullscreenMode(SDL_Window* window, int w, int h) {
  SDL_DisplayMode mode{0, w, h, 0, nullptr};
  SDL_DisplayMode closest;
  if (SDL_GetClosestDisplayMode(0, &mode, &closest)) SDL_SetWindowDisplayMode(window, &closest);
}

class TWindowDisplay : public TRendererDisplay {
 public:
  // The renderer has to go before its window. The base destructor runs only after this body, which
  // would be too late, so Release is called here.
  ~TWindowDisplay() override {
    Release();
    if (Window) SDL_DestroyWindow(Window);
  }

  bool Open(const TDisplaySettings& s) {
    if (!EnsureVideo()) return false;
    // Each side falls back separately: 1024 x 0 opens as 1024 x 600.
    W = s.Width > 0 ? s.Width : kLogicalW;
    H = s.Height > 0 ? s.Height : kLogicalH;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (!s.Windowed) flags |= SDL_WINDOW_FULLSCREEN;
    Window = SDL_CreateWindow(s.Caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W, H, flags);
    if (!Window) {
      LogFormat("window: %s", SDL_GetError());
      return false;
    }
    if (!s.Windowed) SetClosestFullscreenMode(Window, W, H);
    SDL_Renderer* r = CreateRenderer(Window);
    SDL_Texture* target = nullptr;
    if (r) {
      SDL_RenderSetVSync(r, s.VSync ? 1 : 0);
      target = SDL_CreateTexture(r, kPixelFormat, SDL_TEXTUREACCESS_TARGET, kLogicalW, kLogicalH);
    }
    // Until Attach takes the renderer, Release knows nothing of it, so a failure here must destroy
    // it by hand. The window is already in its field and is left to the destructor.
    if (!r || !target) {
      LogFormat("renderer: %s", SDL_GetError());
      if (r) SDL_DestroyRenderer(r);
      return false;
    }
    // Present must copy the picture as it is. With blending, pixels whose alpha is below 255 would
    // be darkened by the black cleared beneath them.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    // Selected before Attach, because the canvas created there sets its clip on the renderer at
    // once.
    SDL_SetRenderTarget(r, target);
    Attach(r, target);
    return true;
  }

  // Null rectangles stretch the whole picture over the whole window without keeping its
  // proportions: at 1600 x 900 it grows 2 times in width and 1.5 times in height. The logical
  // target is selected again at the end, so later drawing goes to the picture and not to the
  // window.
  void Present() override {
    SDL_SetRenderTarget(Renderer, nullptr);
    SDL_RenderSetClipRect(Renderer, nullptr);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, Target, nullptr, nullptr);
    SDL_RenderPresent(Renderer);
    SDL_SetRenderTarget(Renderer, Target);
  }

  bool ReadFrame(std::vector<uint8_t>& rgba) override { return ReadTarget(rgba, nullptr); }

  bool ApplyMode(int width, int height, bool windowed, bool vsync) override {
    W = width > 0 ? width : kLogicalW;
    H = height > 0 ? height : kLogicalH;
    // Fullscreen is left before resizing, so that the size and position apply to an ordinary
    // window. In the other branch the display mode is picked before fullscreen is entered, since
    // SDL switches to the mode set on the window.
    if (windowed) {
      SDL_SetWindowFullscreen(Window, 0);
      SDL_SetWindowSize(Window, W, H);
      SDL_SetWindowPosition(Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
      SetClosestFullscreenMode(Window, W, H);
      SDL_SetWindowSize(Window, W, H);
      SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN);
    }
    SDL_RenderSetVSync(Renderer, vsync ? 1 : 0);
    return true;
  }

  // Applied to the running renderer at once; SDL waits for the display's refresh on present
  // (simulating it where the renderer cannot), so the frame loop waits there.
  void SetVSync(bool on) override { SDL_RenderSetVSync(Renderer, on ? 1 : 0); }

  TDisplayMode ClientSize() const override { return TDisplayMode{W, H}; }

 private:
  SDL_Window* Window = nullptr;
  // The client size last asked for, with the fallbacks applied; ClientSize reports it without
  // querying the window.
  int W = kLogicalW, H = kLogicalH;
};

// Characters that the key itself types, as the system sends them after the key-down.
int ControlCharOf(int vkCode) {
  switch (vkCode) {
    case vk::Back: return 8;
    case vk::Tab: return 9;
    case vk::Return: return 13;
    case vk::Escape: return 27;
    default: return 0;
  }
}

// Appends the events made from one SDL event. Kinds not handled here append nothing.
void TranslateSdlEvent(const SDL_Event& ev, std::vector<TPlatformEvent>& out) {
  TPlatformEvent e;
  switch (ev.type) {
    case SDL_QUIT:
      e.What = TPlatformEvent::Kind::Close;
      out.push_back(e);
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        e.What = TPlatformEvent::Kind::Activate;
        e.Down = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        out.push_back(e);
      }
      // Closing the only window also sends SDL_QUIT, which asks the form once.
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Scancodes name the physical key, so the code does not change with the keyboard layout.
      // Keys that map to 0 are dropped.
      const int code = ScancodeToVk(ev.key.keysym.scancode);
      if (code == 0) break;
      e.What = TPlatformEvent::Kind::Key;
      e.Code = code;
      e.Down = ev.type == SDL_KEYDOWN;
      e.Repeat = ev.key.repeat != 0;
      out.push_back(e);
      const int ch = ControlCharOf(code);
      // Pressing Return gives a Key event and then a KeyChar of 13; releasing it gives only the
      // Key event. Held keys repeat both, so a held Backspace keeps sending 8.
      if (e.Down && ch) {
        TPlatformEvent c;
        c.What = TPlatformEvent::Kind::KeyChar;
        c.Code = ch;
        out.push_back(c);
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (char ch : TypedTextToCp1251(ev.text.text)) {
        TPlatformEvent c;
        c.What = TPlatformEvent::Kind::KeyChar;
        // Without the cast, Cyrillic letters would come out negative where char is signed: byte
        // 0xE0 must arrive as 224, not -32.
        c.Code = static_cast<unsigned char>(ch);
        out.push_back(c);
      }
      break;
    case SDL_MOUSEMOTION:
      e.What = TPlatformEvent::Kind::MouseMove;
      // Positions are passed on in window coordinates; nothing here scales them to the logical
      // space.
      e.X = ev.motion.x;
      e.Y = ev.motion.y;
      out.push_back(e);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The final break leaves the switch, so presses of further buttons make no event.
      if (ev.button.button == SDL_BUTTON_LEFT) e.Button = TMouseButton::mbLeft;
      else if (ev.button.button == SDL_BUTTON_RIGHT) e.Button = TMouseButton::mbRight;
      else if (ev.button.button == SDL_BUTTON_MIDDLE) e.Button = TMouseButton::mbMiddle;
      else break;
      e.What = TPlatformEvent::Kind::MouseButton;
      e.Down = ev.type == SDL_MOUSEBUTTONDOWN;
      e.X = ev.button.x;
      e.Y = ev.button.y;
      out.push_back(e);
      break;
    default:
      break;
  }
}

class TSdlBackend : public TBackend {
 public:
  std::unique_ptr<TBackendDisplay> OpenDisplay(const TDisplaySettings& settings) override {
    auto d = std::make_unique<TWindowDisplay>();
    if (!d->Open(settings)) return nullptr;
    return d;
  }

  std::vector<TDisplayMode> DisplayModes() override {
    std::vector<TDisplayMode> out;
    if (!EnsureVideo()) return out;
    const int n = SDL_GetNumDisplayModes(0);
    // SDL lists a size once for each refresh rate and format, so 1920 x 1080 at 60 and at 144 Hz
    // is kept once, in the order SDL gives. A failed count is negative and skips the loop.
    for (int i = 0; i < n; ++i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
      bool seen = false;
      for (const TDisplayMode& d : out) seen = seen || (d.Width == m.w && d.Height == m.h);
      if (!seen) out.push_back(TDisplayMode{m.w, m.h});
    }
    return out;
  }

  TDisplayMode ScreenSize() override {
    SDL_DisplayMode m;
    if (!EnsureVideo() || SDL_GetDesktopDisplayMode(0, &m) != 0) return TDisplayMode{800, 600};
    return TDisplayMode{m.w, m.h};
  }

  void ShowPointer(bool show) override {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }

  uint32_t Now() override {
    using namespace std::chrono;
    // Set by the first call, so the count starts near 0 there. It wraps after 2^32 ms, about 49.7
    // days; unsigned subtraction of two readings stays right across one wrap.
    static const steady_clock::time_point start = steady_clock::now();
    const auto ms = duration_cast<milliseconds>(steady_clock::now() - start).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));  // wraps like the system counter
  }
  void Sleep(int ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  // True with an empty list means that an event was consumed but made nothing. A caller draining
  // the queue must go by the result, not by the list.
  bool PollInput(std::vector<TPlatformEvent>& events) override {
    events.clear();
    SDL_Event ev;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_PollEvent(&ev)) return false;
    TranslateSdlEvent(ev, events);
    return true;
  }

  void ShowMessage(const std::string& text, TMsgIcon icon) override {
    const Uint32 flags = icon == TMsgIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    const std::string shown = DialogLines(Cp1251ToUtf8(text));
    // The message box blocks until it is closed, so the flag covers exactly that time. If the box
    // cannot be shown, the text goes to the log instead.
    SetInModalDialog(true);
    const int rc = SDL_ShowSimpleMessageBox(flags, "Квилло", shown.c_str(), nullptr);
    SetInModalDialog(false);
    if (rc != 0) LogLine(shown);
  }

  // Without video (tests, a machine without a display) the text is kept here.
  std::string ClipboardText() override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return Clipboard;
    char* t = SDL_GetClipboardText();
    if (!t) return {};
    std::string out = Utf8ToCp1251(t);
    // SDL allocated this string, so SDL_free must release it, after the converted copy is made.
    SDL_free(t);
    return out;
  }
  void SetClipboardText(const std::string& text) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      Clipboard = text;
      return;
    }
    SDL_SetClipboardText(Cp1251ToUtf8(text).c_str());
  }

  // The first argument is the program, looked up in PATH, so args must not be empty. The pointers
  // borrow the strings in args, which outlive the call, and the closing null marks the end of the
  // list.
  bool StartDetached(const std::vector<std::string>& args) override {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Some desktops keep xdg-open running as long as the browser: reap it aside, never wait.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
  }

 private:
  std::string Clipboard;
};
}  // namespace

TBackend& SdlBackend() {
  // Built on the first call and kept until the program exits, so callers may hold on to the
  // reference.
  static TSdlBackend backend;
  return backend;
}
