#include "menus/program_entry.h"

#include <string>

#include "engine/sprite_engine.h"
#include "gui/gui_base.h"
#include "levels/game_level.h"
#include "menus/form_main.h"
#include "menus/frame_tick.h"
#include "menus/game_menu.h"
#include "menus/game_session.h"
#include "menus/hint_panel.h"
#include "menus/scene_render.h"
#include "menus/share_screen.h"
#include "objects/object_factory.h"
#include "platform/form.h"
#include "platform/signals.h"
#include "platform/thread.h"
#include "shell/fatal.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/links.h"

namespace {

TStartupHook Hook;

// The lambdas hold the form by reference, so they must not be called once it is freed.
void WireForm(TForm1& f) {
  // The form's own handlers go in first: the GUI root hooks them and runs them before itself.
  f.Events.OnKeyDown = [&f](uint16_t& key, uint8_t shift) { FormKeyDown(f, key, shift); };
  f.Events.OnKeyUp = [&f](uint16_t& key, uint8_t shift) { FormKeyUp(f, key, shift); };
  f.Events.OnMouseDown = [&f](TMouseButton b, uint8_t shift, int x, int y) { FormMouseDown(f, b, shift, x, y); };
  f.OnCloseQuery = [&f](bool& canClose) { FormCloseQuery(f, canClose); };
  f.OnClose = [&f] { FormClose(f); };
  f.OnActivateApp = [&f](bool active) { WMActivateApp(f, active); };
  f.Device.OnInitialize = [&f] { DeviceInitialize(f); };
  f.Device.OnRender = [&f] { DeviceRender(f); };
  f.Timer.OnTimer = [&f] { TimerTimer(f); };
  f.Timer1.OnTimer = [&f] { Timer1Timer(f); };
}

}  // namespace

void SetStartupHook(TStartupHook hook) { Hook = hook; }

bool GameStartup() {
  InstallTerminationSignals();
  ClearFatalError();
  Application.Title = "Квилло";
  WireForm(GameSession().CreateForm());
  Application.MainForm = Form1;
  Application.FrameTimer = &Form1->Timer;
  Application.Timers[0] = &Form1->Timer1;
  GameSession().CreateGuiBase();
  // Errors that escape a screen's update end the program the way the frame's own do.
  Application.OnException = [](const std::string& message) { FatalExit(message); };
  ZeroExitCountdown = [] {
    if (ShareScreen) ShareScreen->Countdown = 0;
  };
  SetLevelObjectFactory(&GameObjectFactory());
  // A signal ends the game as quitting from the menu does: the settings saved, then the
  // normal shutdown (no exit screen, no link opened).
  Application.OnTerminationSignal = [] {
    if (Form1 && Form1->GameMenu && !FatalErrorHappened()) Form1->GameMenu->SaveSettings();
    Application.Terminate();
  };
  InstallHintPanelHooks();
  if (Hook.Install) Hook.Install();
  FormCreate(*Form1);
  return !Application.IsTerminated();
}

void GameShutdown() {
  if (!Form1) return;
  FormDestroy(*Form1);
  JoinAllThreads();  // the loaders write into the form
  Application.DropPosted();  // and what they posted is for this run's form alone
  if (Hook.Remove) Hook.Remove();
  RemoveHintPanelHooks();
  SetLevelObjectFactory(nullptr);
  ZeroExitCountdown = nullptr;
  Application.OnException = nullptr;
  Application.OnTerminationSignal = nullptr;
  Application.MainForm = nullptr;
  Application.FrameTimer = nullptr;
  Application.Timers[0] = nullptr;
  GameSession().Clear();
}

int ProgramEntry() {
  InitOggUnit();
  // Shutdown follows even when start-up fails, because the form and the registrations exist by
  // then.
  if (GameStartup()) Application.Run();
  GameShutdown();
  FinalizeOggUnit();
  return FatalErrorHappened() ? 1 : 0;
}
