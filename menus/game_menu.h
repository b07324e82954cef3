#pragma once
// The screen state machine: per-state enter / update / leave handlers, the opening and closing
// transition of every screen, the queueing of changes that arrive while one runs, the controls
// each screen animates, and the fades to and from black.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/game_types.h"

class TGuiControl;
class TTextFile;

struct TTransitionElement {
  uint8_t Kind = 4;       // 3 linear slide, 4 still
  uint8_t HoverMode = 0;  // 0 none, 2 ornament glow, 3 tab look
  TGuiControl* Control = nullptr;
  int32_t Left = 0, Top = 0;  // the control's place when the list was built
  int32_t DX = 0, DY = 0;     // start offset of a slide
  int32_t AmplitudeX = 0, AmplitudeY = 0;
};

// One state's handlers; an empty one does nothing.
struct TScreenHandlers {
  std::function<void()> Enter, Update, Leave;
};

// The layout name of a state's screen form; empty when the state has none.
const char* ScreenFormName(TScreenState s);
// The opening / closing length of a state in seconds.
float DefaultDuration(TScreenState s);

class TGameMenu {
 public:
  TGameMenu();
  TGameMenu(const TGameMenu&) = delete;
  TGameMenu& operator=(const TGameMenu&) = delete;

  bool Transitioning = false;
  TScreenState IncomingState = gsNone;
  TScreenState OutgoingState = gsNone;
  TGuiControl* OutgoingForm = nullptr;
  TGuiControl* IncomingForm = nullptr;
  bool SkipEnter = false;
  float TransitionTime = 0;
  float TransitionDir = 1;
  std::array<std::vector<TTransitionElement>, kScreenStateCount> Elements;
  std::array<float, kScreenStateCount> Durations{};
  TScreenState PendingState = gsNone;

  // Plays a sound effect by key; empty means Form1's PlaySound (tests put a recorder here).
  std::function<void(const std::string&)> PlayEffect;

  // The per-state handler table (menus/screen_handlers.cpp fills it).
  std::array<TScreenHandlers, kScreenStateCount> Handlers;

  void OpenScreen(TScreenState s);
  void ResumeScreen(TScreenState s);
  void CloseScreen(TScreenState s);
  void Update(TScreenState s);
  void BindControls();

  void SetIncomingScreen(TScreenState s);
  void SetOutgoingScreen(TScreenState s);
  void SetTransitionActive(bool on) { Transitioning = on; }
  void AddScreenAnimation(const std::string& name);
  void AddConsoleAnimation(const std::string& name);
  // The form among the state's elements; none when it has no elements.
  TGuiControl* ScreenForm(TScreenState s) const;

  // --- transitions and fades (menus/transitions.cpp) ---
  void AnimateTransition();
  void DrawWindowBlind();
  void StartFade(bool fadeOut, bool fadeIn, double outSpeed, double inSpeed, double duration);
  void DrawFadeIn(float dt);
  void DrawFadeOut(float dt);
  void SelectTab(const std::string& name);
  void DeselectTab(const std::string& name);
  // Asks the shell to open a link or a file; returns at once (menus/high_scores.cpp).
  void OpenUrl(const std::string& text);

  // --- settings and high-score tables (menus/settings.cpp) ---
  void ResetHighScores();
  void LoadSettings();
  void SaveSettings();
  // Gets the new "Config.cfg" once it is open for writing, before its first line: the driver
  // and the tests make a save fail (by throwing EInOutError) or stop part-way (through the
  // file's BeforeReplace) here. The game sets none.
  static std::function<void(TTextFile&)> SaveSettingsHook;
  // Puts the finished game's score (GetScore, PlayerName) into the table of Difficulty; false
  // when it ranks below every row.
  bool InsertHighScore();
  // The version check and the score report (menus/online.cpp); blocks until both are done.
  void SubmitScoreOnline();

  // --- start-up loading (menus/loading_screen.cpp) ---
  void EnterLoading();
  void UpdateLoading();
  // The tick after both start-up archives have loaded: fonts, layout, long-lived objects, logo.
  void FinishLoading();

  // --- developer console (menus/console.cpp) ---
  // Runs a typed line; answers its reply (empty for the commands that leave the console) and
  // may set Form1->ConsoleAction.
  std::string ExecuteConsoleCommand(const std::string& text);
  // Leaves the console for the screen of a pending action.
  void RunConsoleAction();

  // Render a frame of the current scene and show it (what every screen's update does).
  static void RenderAndPresent();

 private:
  TScreenState BindingState = gsNone;  // the state whose element list BindControls is filling
  void RunEnter(TScreenState s);
  void RunLeave(TScreenState s);
  void InstallHandlers();
};
