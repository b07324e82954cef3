// Program start-up and the main form: its events, the display modes and the 100 ms timer.
#include <cstdio>
#include <exception>
#include <string>

#include "engine/animated_sprite.h"
#include "engine/particle_manager.h"
#include "gui/gui_base.h"
#include "menus/display_modes.h"
#include "menus/game_menu.h"
#include "menus/game_session.h"
#include "menus/scene_links.h"
#include "menus/share_screen.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "shell/fatal.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/links.h"

namespace {

// Width and height of a "WxH" text: the digits before and after the first "x".
void ParseMode(const std::string& text, long& w, long& h) {
  w = h = 0;
  const size_t x = text.find('x');
  const std::string a = text.substr(0, x), b = x == std::string::npos ? "" : text.substr(x + 1);
  for (char c : a)
    if (c >= '0' && c <= '9' && w < 100000) w = w * 10 + (c - '0');
  for (char c : b)
    if (c >= '0' && c <= '9' && h < 100000) h = h * 10 + (c - '0');
}

constexpr int kFallbackWidth = 800, kFallbackHeight = 600;

}  // namespace

void SortDisplayModes(std::vector<TDisplayModeEntry>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    long wi, hi;
    ParseMode(list[i].Text, wi, hi);
    size_t j = 0;
    for (; j < i; ++j) {
      long wj, hj;
      ParseMode(list[j].Text, wj, hj);
      if (wj < wi || (wj == wi && hj < hi)) break;
    }
    if (j != i) {
      TDisplayModeEntry e = list[i];
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), e);
    }
  }
}

std::vector<TDisplayModeEntry> BuildDisplayModeList(const std::vector<TDisplayMode>& modes) {
  std::vector<TDisplayModeEntry> list;
  for (const TDisplayMode& m : modes) {
    if (m.Width <= 0 || m.Height <= 0 || m.Width > 0xFFFF || m.Height > 0xFFFF) continue;
    const std::string text = std::to_string(m.Width) + "x" + std::to_string(m.Height);
    bool listed = false;
    for (const TDisplayModeEntry& e : list) listed = listed || e.Text == text;
    if (!listed) list.push_back({text, static_cast<uint32_t>(m.Height) << 16 | static_cast<uint32_t>(m.Width)});
  }
  SortDisplayModes(list);
  return list;
}

void TForm1::EnumDisplayModes() { DisplayModes = BuildDisplayModeList(TAsphyreDevice::DisplayModes()); }

void TForm1::SelectDefaultDisplayMode() {
  for (size_t i = 0; i < DisplayModes.size(); ++i)
    if (DisplayModes[i].Text == "800x600") {
      DisplayModeIndex = static_cast<int32_t>(i);
      return;
    }
}

bool TForm1::ApplyDisplaySettings() {
  bool failed = false;
  try {
    BorderStyle = OptionFullscreen ? TBorderStyle::bsNone : TBorderStyle::bsSingle;
    int w = kFallbackWidth, h = kFallbackHeight;
    if (!DisplayModes.empty()) {
      // A stored index past the end takes the largest mode; a negative one (never stored by the
      // game) takes the 800 x 600 entry, or the largest mode.
      if (DisplayModeIndex >= static_cast<int32_t>(DisplayModes.size())) {
        DisplayModeIndex = 0;
      } else if (DisplayModeIndex < 0) {
        DisplayModeIndex = 0;
        SelectDefaultDisplayMode();
      }
      const uint32_t packed = DisplayModes[static_cast<size_t>(DisplayModeIndex)].Packed;
      w = static_cast<int>(packed & 0xFFFF);
      h = static_cast<int>(packed >> 16);
    }
    Device.SetWidth(w);
    Device.SetHeight(h);
    Device.SetWindowed(!OptionFullscreen);
    ClientHeight = Device.Height();
    ClientWidth = Device.Width();
    if (Device.Windowed()) {
      const TDisplayMode screen = TAsphyreDevice::ScreenSize();
      Left = (screen.Width - ClientWidth) / 2;
      Top = (screen.Height - ClientHeight) / 2;
    }
    if (MyCanvas) MyCanvas->SetAntialias(OptionAntialias);
    Device.SetVSync(OptionVSync);
    if (!Device.Initialized() && !Device.Initialize()) failed = true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "display settings: %s\n", e.what());
    if (Device.Initialized()) return false;
    failed = true;
  }
  if (failed) {
    // The chosen mode would not start: 800 x 600 in a window is the last try. The player's
    // settings keep what they chose; only the running device differs.
    bool started = false;
    try {
      BorderStyle = TBorderStyle::bsSingle;
      Device.SetWidth(kFallbackWidth);
      Device.SetHeight(kFallbackHeight);
      Device.SetWindowed(true);
      ClientWidth = kFallbackWidth;
      ClientHeight = kFallbackHeight;
      started = Device.Initialized() || Device.Initialize();
      DeviceFallback = started;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "display settings: %s\n", e.what());
    }
    if (!started) {
      MarkFatalError();
      ShowMessageDlg("Failed to initialize device!", TMsgIcon::Error);
      GameState = gsExitScreen;
      Application.Terminate();
      return false;
    }
  }
  if (!MyCanvas) MyCanvas = Device.Canvas();
  if (MyCanvas) MyCanvas->SetAntialias(OptionAntialias);
  if (GuiBase && GuiBase->Canvas() != MyCanvas) GuiBase->SetCanvas(MyCanvas);
  return true;
}

void TForm1::FormCreate() {
  FSOUND_SetOutput(FSOUND_OUTPUT_DSOUND);
  FSOUND_SetDriver(0);
  FSOUND_SetMixer(FSOUND_MIXER_QUALITY_AUTODETECT);
  FSOUND_Init(44100, 64, 0);
  SoundCount = 0;

  DisplayModes.clear();
  EnumDisplayModes();

  GameSession().CreateGameMenu();

  OptionFullscreen = true;
  OptionAntialias = true;
  OptionVSync = false;
  OptionTips = true;
  OptionStory = true;
  Country.clear();
  PlayerName.clear();
  SetScore(0);
  MusicVolume = EffectsVolume = 250;
  CurrentProfile = ProfileCount = 0;

  GameMenu->ResetHighScores();

  KeyCount = 6;
  Keys = {};
  const int32_t defaults[6] = {39, 37, 38, 40, 32, 17};  // right, left, up, down, jump, fire
  for (int i = 0; i < KeyCount; ++i) Keys[i] = DefaultKeys[i] = defaults[i];

  SelectDefaultDisplayMode();

  // A damaged settings file keeps the defaults for what could not be read; start-up goes on.
  try {
    GameMenu->LoadSettings();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Config.cfg: %s\n", e.what());
  }

  if (!ApplyDisplaySettings()) return;

  LoadSounds();
  MusicPosition = 0;
  CurrentTrack = 1;
  GameState = gsLoading;
  if (!Music[0].Playing) PlayMusic(0);
  GameMenu->EnterLoading();
}

void TForm1::DeviceInitialize() { Timer.Enabled = true; }

void TForm1::FormCloseQuery(bool& canClose) {
  canClose = false;
  switch (GameState) {
    case gsMainMenu:
    case gsHelp:
    case gsOptions:
    case gsHighScore:
    case gsClearScores:
    case gsChooseDifficulty:
    case gsChangePlayer:
    case gsDeletePlayer:
    case gsSound:
    case gsGraphics:
    case gsControls:
      GameMenu->CloseScreen(GameState);
      GameMenu->OpenScreen(gsExitGame);
      break;
    case gsPause:
      GameMenu->CloseScreen(gsPause);
      GameMenu->OpenScreen(gsExitToMenu);
      break;
    case gsPlaying:
      // As Esc in play, without its click; not while a fade runs.
      if (!FadingIn && !FadingOut) GameMenu->OpenScreen(gsExitToMenu);
      break;
    case gsExitScreen:
      // Before the exit screen exists (a failure during start-up) nothing holds the window.
      canClose = !ShareScreen || ShareScreen->Countdown <= 0;
      break;
    default:
      break;
  }
}

void TForm1::FormClose() {
  Timer.Enabled = false;
  Images.ClearImages();
  OpenPlayLink(this);
}

void TForm1::FormDestroy() {
  FSOUND_Close();
  Device.Finalize();
  StartLauncher();
}

void TForm1::FormKeyDown(uint16_t& key, uint8_t) {
  if (key < KeysDown.size()) KeysDown[key] = true;
}

void TForm1::FormKeyUp(uint16_t& key, uint8_t) {
  if (key >= KeysDown.size()) return;
  KeysDown[key] = false;
  KeysReleased[key] = true;
}

void TForm1::FormMouseDown(TMouseButton button, uint8_t, int x, int y) {
  if (GameState == gsExitScreen && button == TMouseButton::mbLeft && ShareScreen) ShareScreen->ClickAt(x, y);
}

void TForm1::WMActivateApp(bool active) {
  if (!Device.Initialized()) return;
  Timer.Enabled = active;
  LastTick = GetTickCount();
  if (!active) {
    if (GameState == gsPlaying && !FadingIn && !FadingOut && GameMenu) GameMenu->OpenScreen(gsPause);
    PauseMusic();
  } else {
    ResumeMusic();
  }
}

void TForm1::Timer1Timer() {
  if (GameState == gsPlaying) {
    if (HeroAlive) DrainGlideEnergy();
  } else if (GameState == gsExitScreen) {
    if (ShareScreen && ShareScreen->Countdown > 0) --ShareScreen->Countdown;
  }
}

void TForm1::AdvanceScreenTimer() { ScreenTimer += FrameTime; }

void TForm1::AddConsoleLine(const std::string& line) {
  for (size_t i = ConsoleLines.size() - 1; i > 0; --i) ConsoleLines[i] = ConsoleLines[i - 1];
  ConsoleLines[0] = line;
}

void TForm1::SetHeroFace(const std::string& name) {
  TAnimatedSprite* face = HeroFace.Get();
  if (!face || face->ImageName() == name) return;
  face->SetImageName(name);
  const TAsphyreImage* image = face->Image();
  const int32_t count = image ? image->PatternCount : 0;
  face->SetAnim(name, 0, count, 12.0f, false, false, true, 2);
  face->SetPatternIndex(0);
  face->AnimPos = 0;
}
