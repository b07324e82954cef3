// Program start-up and the main form: its events, the display modes and the 100 ms timer.
#include <exception>
#include <string>

#include "engine/animated_sprite.h"
#include "engine/particle_manager.h"
#include "gui/gui_base.h"
#include "menus/display_modes.h"
#include "menus/form_main.h"
#include "menus/game_menu.h"
#include "menus/game_session.h"
#include "menus/scene_links.h"
#include "menus/share_screen.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/signals.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "shell/fatal.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/links.h"

namespace {

// Width and height of a "WxH" text: the digits before and after the first "x".
void ParseMode(const std::string& text, long& w, long& h) {
  // Further digits are dropped once a number reaches 100000, so neither passes 999999 and a long
  // text can't overflow. A text without "x" gives height 0.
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

// Insertion sort, widest first and the taller first at equal width: 800x480, 1024x768, 800x600
// becomes 1024x768, 800x600, 800x480. The sizes are compared as numbers, for as text "800" would
// come before "1024". ApplyDisplaySettings relies on entry 0 being the largest.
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
      // Copied before the erase, which would end a reference. As j is below i, the erase doesn't
      // shift the place to insert at.
      TDisplayModeEntry e = list[i];
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), e);
    }
  }
}

std::vector<TDisplayModeEntry> BuildDisplayModeList(const std::vector<TDisplayMode>& modes) {
  std::vector<TDisplayModeEntry> list;
  for (const TDisplayMode& m : modes) {
    // Both sizes must fit the 16 bits that Packed gives them.
    if (m.Width <= 0 || m.Height <= 0 || m.Width > 0xFFFF || m.Height > 0xFFFF) continue;
    const std::string text = std::to_string(m.Width) + "x" + std::to_string(m.Height);
    bool listed = false;
    for (const TDisplayModeEntry& e : list) listed = listed || e.Text == text;
    // Height goes in the high half, width in the low: 800x600 packs to 0x02580320. A size the
    // device reports more than once is listed once.
    if (!listed) list.push_back({text, static_cast<uint32_t>(m.Height) << 16 | static_cast<uint32_t>(m.Width)});
  }
  SortDisplayModes(list);
  return list;
}

void EnumDisplayModes() { DisplayModes = BuildDisplayModeList(TAsphyreDevice::DisplayModes()); }

// Leaves DisplayModeIndex as it was when 800x600 isn't listed, so callers set a usable value
// first.
void SelectDefaultDisplayMode() {
  for (size_t i = 0; i < DisplayModes.size(); ++i)
    if (DisplayModes[i].Text == "800x600") {
      DisplayModeIndex = static_cast<int32_t>(i);
      return;
    }
}

// Sets the size and window style before starting the device, and starts it only if it isn't
// running yet, so the same call serves start-up and later changes of the options.
bool ApplyDisplaySettings(TForm1& f) {
  bool failed = false;
  try {
    f.BorderStyle = OptionFullscreen ? TBorderStyle::bsNone : TBorderStyle::bsSingle;
    int w = kFallbackWidth, h = kFallbackHeight;
    if (!DisplayModes.empty()) {
      // A stored index past the end takes the largest mode; a negative one (never stored by the
      // game) takes the 800 x 600 entry, or the largest mode.
      if (DisplayModeIndex >= static_cast<int32_t>(DisplayModes.size())) {
        DisplayModeIndex = 0;
      } else if (DisplayModeIndex < 0) {
        // Entry 0 stands if the search below finds no 800x600.
        DisplayModeIndex = 0;
        SelectDefaultDisplayMode();
      }
      const uint32_t packed = DisplayModes[static_cast<size_t>(DisplayModeIndex)].Packed;
      w = static_cast<int>(packed & 0xFFFF);
      h = static_cast<int>(packed >> 16);
    }
    f.Device.SetWidth(w);
    f.Device.SetHeight(h);
    f.Device.SetWindowed(!OptionFullscreen);
    // The form takes the size the device reports back, not the one asked for.
    f.ClientHeight = f.Device.Height();
    f.ClientWidth = f.Device.Width();
    if (f.Device.Windowed()) {
      const TDisplayMode screen = TAsphyreDevice::ScreenSize();
      // Centres the window: 800 x 600 on a 1920 x 1080 screen goes to 560, 240.
      f.Left = (screen.Width - f.ClientWidth) / 2;
      f.Top = (screen.Height - f.ClientHeight) / 2;
    }
    if (f.MyCanvas) f.MyCanvas->SetAntialias(OptionAntialias);
    f.Device.SetVSync(OptionVSync);
    if (!f.Device.Initialized() && !f.Device.Initialize()) failed = true;
  } catch (const std::exception& e) {
    LogFormat("display settings: %s", e.what());
    // A device that already runs is kept as it is: no fallback and no fatal report, only false.
    if (f.Device.Initialized()) return false;
    failed = true;
  }
  if (failed) {
    // The chosen mode would not start: 800 x 600 in a window is the last try. The player's
    // settings keep what they chose; only the running device differs.
    bool started = false;
    try {
      f.BorderStyle = TBorderStyle::bsSingle;
      f.Device.SetWidth(kFallbackWidth);
      f.Device.SetHeight(kFallbackHeight);
      f.Device.SetWindowed(true);
      f.ClientWidth = kFallbackWidth;
      f.ClientHeight = kFallbackHeight;
      started = f.Device.Initialized() || f.Device.Initialize();
      f.DeviceFallback = started;
    } catch (const std::exception& e) {
      LogFormat("display settings: %s", e.what());
    }
    if (!started) {
      FatalExit("Failed to initialize device!");
      return false;
    }
  }
  // On the first call the canvas is fetched only here, after the device has started, so
  // antialiasing is set again and the GUI gets the same canvas.
  if (!f.MyCanvas) f.MyCanvas = f.Device.Canvas();
  if (f.MyCanvas) f.MyCanvas->SetAntialias(OptionAntialias);
  if (f.GuiBase && f.GuiBase->Canvas() != f.MyCanvas) f.GuiBase->SetCanvas(f.MyCanvas);
  return true;
}

// The order matters: the mode list is built before an index into it is chosen, the defaults are
// set before LoadSettings replaces them, and the display is applied only after the player's
// settings are read.
void FormCreate(TForm1& f) {
  FSOUND_SetOutput(FSOUND_OUTPUT_DSOUND);
  FSOUND_SetDriver(0);
  FSOUND_SetMixer(FSOUND_MIXER_QUALITY_AUTODETECT);
  FSOUND_Init(44100, 64, 0);
  f.SoundCount = 0;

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
  f.SetScore(0);
  MusicVolume = EffectsVolume = 250;
  CurrentProfile = ProfileCount = 0;

  f.GameMenu->ResetHighScores();

  KeyCount = 6;
  Keys = {};
  const int32_t defaults[6] = {39, 37, 38, 40, 32, 17};  // right, left, up, down, jump, fire
  // The values are virtual-key codes. DefaultKeys keeps its own copy, which loading the settings
  // into Keys leaves alone.
  for (int i = 0; i < KeyCount; ++i) Keys[i] = DefaultKeys[i] = defaults[i];

  SelectDefaultDisplayMode();

  // A damaged settings file keeps the defaults for what could not be read; start-up goes on.
  try {
    f.GameMenu->LoadSettings();
  } catch (const std::exception& e) {
    LogFormat("Config.cfg: %s", e.what());
  }

  // Without a device no sounds are loaded and the loading state is not entered.
  if (!ApplyDisplaySettings(f)) return;

  f.LoadSounds();
  MusicPosition = 0;
  f.CurrentTrack = 1;
  GameState = gsLoading;
  if (!Music[0].Playing) f.PlayMusic(0);
  f.GameMenu->EnterLoading();
}

void DeviceInitialize(TForm1& f) { f.Timer.Enabled = true; }

// Outside the exit screen the window never closes at once: the request becomes a question in the
// menus or in play, and is ignored in the states not named.
void FormCloseQuery(TForm1& f, bool& canClose) {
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
      // Close comes before open: the close starts the transition, so OpenScreen only queues the
      // question until the old screen has gone.
      f.GameMenu->CloseScreen(GameState);
      f.GameMenu->OpenScreen(gsExitGame);
      break;
    case gsPause:
      f.GameMenu->CloseScreen(gsPause);
      f.GameMenu->OpenScreen(gsExitToMenu);
      break;
    case gsPlaying:
      // As Esc in play, without its click; not while a fade runs.
      if (!f.FadingIn && !f.FadingOut) f.GameMenu->OpenScreen(gsExitToMenu);
      break;
    case gsExitScreen:
      // Before the exit screen exists (a failure during start-up) nothing holds the window.
      canClose = !ShareScreen || ShareScreen->Countdown <= 0;
      break;
    default:
      break;
  }
}

// A termination signal ends the game without handing anything to the desktop: whoever sent it
// wants the game gone, not a browser or the launcher in its place.
void FormClose(TForm1& f) {
  f.Timer.Enabled = false;
  f.Images.ClearImages();
  if (!TerminationSignal()) OpenPlayLink(&f);
}

void FormDestroy(TForm1& f) {
  FSOUND_Close();
  f.Device.Finalize();
  if (!TerminationSignal()) StartLauncher();
}

// Codes beyond the table are ignored, here and in FormKeyUp.
void FormKeyDown(TForm1& f, uint16_t& key, uint8_t) {
  if (key < f.KeysDown.size()) f.KeysDown[key] = true;
}

void FormKeyUp(TForm1& f, uint16_t& key, uint8_t) {
  if (key >= f.KeysDown.size()) return;
  f.KeysDown[key] = false;
  // Stays set until TimerTimer clears it after the state's update, so a key pressed and let go
  // between two frames is still noticed.
  f.KeysReleased[key] = true;
}

void FormMouseDown(TForm1&, TMouseButton button, uint8_t, int x, int y) {
  if (GameState == gsExitScreen && button == TMouseButton::mbLeft && ShareScreen) ShareScreen->ClickAt(x, y);
}

// Stops the frames while another program is in front. Play is put on pause unless a fade runs.
void WMActivateApp(TForm1& f, bool active) {
  if (!f.Device.Initialized()) return;
  f.Timer.Enabled = active;
  // Restarts the frame clock, so the time away isn't counted: five seconds in a menu would
  // otherwise give a first step of the full 0.1 s cap.
  LastTick = GetTickCount();
  if (!active) {
    if (GameState == gsPlaying && !f.FadingIn && !f.FadingOut && f.GameMenu) f.GameMenu->OpenScreen(gsPause);
    f.PauseMusic();
  } else {
    f.ResumeMusic();
  }
}

// At 100 ms a call, a Countdown of 50 lasts five seconds. It stops at 0, the value at which
// FormCloseQuery lets the window close.
void Timer1Timer(TForm1& f) {
  if (GameState == gsPlaying) {
    if (f.HeroAlive) DrainGlideEnergy();
  } else if (GameState == gsExitScreen) {
    if (ShareScreen && ShareScreen->Countdown > 0) --ShareScreen->Countdown;
  }
}
