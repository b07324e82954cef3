/*
 * Gives the platform layer a scene to run without the game: fixed shapes and a generated image,
 * plus a small square that follows the mouse. StartTestScene builds the one TTestScene, opens its
 * device, hooks the handlers and only then hands form and timer to Application. From there each
 * timer tick counts, renders and presents a frame, while the input handlers store what arrived;
 * the driver values read those same fields back as text. The callbacks hold references into the
 * scene, so StopTestScene has to unhook before it frees.
 */
#include "platform/test_scene.h"

#include <memory>
#include <string>

#include "platform/device.h"
#include "platform/driver_values.h"
#include "platform/form.h"
#include "platform/images.h"
#include "platform/text1251.h"

namespace {
struct TTestScene {
  TForm Form;
  TAsphyreDevice Device;
  TAsphyreTimer Timer;
  TAsphyreImage Image;
  long Frames = 0;
  int LastKeyDown = 0, LastKeyUp = 0, Clicks = 0, DoubleClicks = 0;
  std::string Typed;  // Windows-1251
  int MouseX = 0, MouseY = 0;
  bool Active = true, Closed = false;
};
std::unique_ptr<TTestScene> Scene;

void BuildImage(TAsphyreImage& img) {
  img.Name = "testpattern";
  img.PatternWidth = img.PatternHeight = img.VisibleWidth = img.VisibleHeight = 16;
  img.PatternCount = 2;
  TImageSheet s;
  s.Width = 32;
  s.Height = 16;
  s.Rgba.resize(32 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      // Four bytes per pixel, rows of 32: pixel (16, 1) starts at byte (32 + 16) * 4 = 192.
      uint8_t* p = &s.Rgba[(y * 32 + x) * 4];
      // Pattern 0 is a checkerboard of 4-pixel squares, pattern 1 plain cyan, so a wrong pattern
      // index shows at once. Pixel (5, 2) gives 1 + 0, odd, magenta; (5, 5) gives 1 + 1, even,
      // green.
      TColor32 c = x >= 16 ? MakeColor(0, 255, 255) : (((x / 4) + (y / 4)) % 2 ? MakeColor(255, 0, 255) : MakeColor(0, 255, 0));
      p[0] = ColorR(c);
      p[1] = ColorG(c);
      p[2] = ColorB(c);
      p[3] = ColorA(c);
    }
  img.Sheets.push_back(std::move(s));
}

void Draw(TTestScene& s) {
  TAsphyreCanvas* c = s.Device.Canvas();
  if (!c) return;
  c->FillRect(20, 20, 100, 100, Color4(MakeColor(255, 0, 0)), fxNone);
  c->FillRect(150, 20, 100, 100, {MakeColor(255, 0, 0), MakeColor(0, 255, 0), MakeColor(0, 0, 255), MakeColor(255, 255, 255)},
              fxNone);
  // Lies inside the red square's lower right quarter, so a blend that fails shows as plain white
  // or plain red.
  c->FillRect(70, 70, 50, 50, Color4(MakeColor(255, 255, 255, 128)), fxBlend);
  c->Line(20, 150, 250, 150, MakeColor(255, 255, 0), MakeColor(255, 255, 0), fxNone);
  c->DrawImage(&s.Image, 300, 20, 0, fxBlend);
  c->DrawImage(&s.Image, 340, 20, 1, fxBlend);
  c->FillRect(static_cast<float>(s.MouseX - 3), static_cast<float>(s.MouseY - 3), 6, 6, Color4(0xFFFFFFFF), fxNone);
}

void Register(TTestScene& s) {
  RegisterDriverValue("GameState", [] { return std::string("TestScene"); });
  RegisterDriverValue("Frames", [&s] { return std::to_string(s.Frames); });
  RegisterDriverValue("LastKeyDown", [&s] { return std::to_string(s.LastKeyDown); });
  RegisterDriverValue("LastKeyUp", [&s] { return std::to_string(s.LastKeyUp); });
  RegisterDriverValue("Typed", [&s] { return Cp1251ToUtf8(s.Typed); });
  RegisterDriverValue("Mouse", [&s] { return std::to_string(s.MouseX) + " " + std::to_string(s.MouseY); });
  RegisterDriverValue("Clicks", [&s] { return std::to_string(s.Clicks); });
  RegisterDriverValue("DoubleClicks", [&s] { return std::to_string(s.DoubleClicks); });
  RegisterDriverValue("Active", [&s] { return std::string(s.Active ? "1" : "0"); });
  RegisterDriverValue("Closed", [&s] { return std::string(s.Closed ? "1" : "0"); });
  SetDriverScreenshot([&s](const std::string& path) { return s.Device.SaveScreenshotPng(path); });
}
}  // namespace

bool StartTestScene() {
  Scene = std::make_unique<TTestScene>();
  TTestScene& s = *Scene;
  BuildImage(s.Image);
  s.Device.Caption = s.Form.Caption;
  // Application and the driver values do not point into the scene yet, so a failure needs only the
  // reset.
  if (!s.Device.Initialize()) {
    Scene.reset();
    return false;
  }
  s.Device.OnRender = [&s] { Draw(s); };
  s.Timer.OnTimer = [&s] {
    ++s.Frames;
    s.Device.RenderFrame(kSceneBackground, true);
    s.Device.PresentFrame();
  };
  s.Timer.MaxFPS = 60;
  s.Timer.Enabled = true;
  s.Form.Events.OnKeyDown = [&s](uint16_t& key, uint8_t) { s.LastKeyDown = key; };
  s.Form.Events.OnKeyUp = [&s](uint16_t& key, uint8_t) { s.LastKeyUp = key; };
  s.Form.Events.OnKeyPress = [&s](char& ch) {
    // Typed holds one byte per character, so a backspace drops exactly one. The cast below keeps
    // Windows-1251 letters from 128 up, which are negative where char is signed.
    if (ch == 8) {
      if (!s.Typed.empty()) s.Typed.pop_back();
    } else if (static_cast<unsigned char>(ch) >= 32) {
      s.Typed += ch;
    }
  };
  s.Form.Events.OnMouseMove = [&s](uint8_t, int x, int y) {
    s.MouseX = x;
    s.MouseY = y;
  };
  s.Form.Events.OnMouseDown = [&s](TMouseButton, uint8_t, int x, int y) {
    s.MouseX = x;
    s.MouseY = y;
  };
  s.Form.Events.OnClick = [&s] { ++s.Clicks; };
  s.Form.Events.OnDblClick = [&s] { ++s.DoubleClicks; };
  s.Form.OnActivateApp = [&s](bool on) { s.Active = on; };
  s.Form.OnClose = [&s] { s.Closed = true; };
  Application.MainForm = &s.Form;
  Application.FrameTimer = &s.Timer;
  Register(s);
  return true;
}

void StopTestScene() {
  if (!Scene) return;
  Application.MainForm = nullptr;
  Application.FrameTimer = nullptr;
  ClearDriverValues();
  Scene->Device.Finalize();
  Scene.reset();
}
