/*
 * Moves the game from one screen to the next as a small state machine: the old screen closes, its
 * leave handler runs, then the new one's enter handler runs and it opens. The frame tick moves
 * TransitionTime by TransitionDir times the frame time and calls Update, which notices when the
 * time passes either end. Requests made during a transition wait in IncomingState, OutgoingState
 * and PendingState, and GameState changes only when a screen really opens. BindControls must run
 * once the layout is loaded, or the screens have no elements to move and the buttons no handlers.
 */
#include "menus/game_menu.h"

#include "gui/gui_base.h"
#include "menus/gui_button_link.h"
#include "menus/menu_buttons.h"
#include "platform/log.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// Indexed by TScreenState, so the order must follow the enum. An empty name means a state without
// a layout form.
constexpr const char* kScreenForms[kScreenStateCount] = {
    "scr_exittomm",       // gsExitToMenu
    "scr_entername",      // gsEnterName
    "",                   // gsNone
    "",                   // gsLogo
    "scr_mainmenu",       // gsMainMenu
    "scr_help",           // gsHelp
    "scr_options",        // gsOptions
    "scr_highscore",      // gsHighScore
    "scr_clear",          // gsClearScores
    "scr_exitgame",       // gsExitGame
    "",                   // gsReserved10
    "",                   // gsPlaying
    "scr_gameover",       // gsGameOver
    "scr_choosedif",      // gsChooseDifficulty
    "scr_stagecomplete",  // gsStageComplete
    "",                   // gsReserved15
    "",                   // gsPause
    "scr_create",         // gsCreatePlayer
    "scr_change",         // gsChangePlayer
    "scr_delete",         // gsDeletePlayer
    "scr_yourscoreis",    // gsYourScore
    "scr_sendscore",      // gsSendScore
    "",                   // gsLostLife
    "scr_sound",          // gsSound
    "scr_graphics",       // gsGraphics
    "scr_controls",       // gsControls
    "",                   // gsResumeDelay
    "",                   // gsEndGame
    "scr_ycountry",       // gsYourCountry
    "",                   // gsExitScreen
    "scr_howtoplay",      // gsHowToPlay
    "",                   // gsStory
    "scr_console",        // gsConsole
    "",                   // gsLevelStart
    "scr_cl",             // gsChooseLevel
    "",                   // gsLoading
};

// A control the screens name; one missing from the layout is reported and skipped.
TGuiControl* LayoutControl(const std::string& name) {
  TGuiBase* gui = Form1 ? Form1->GuiBase : nullptr;
  if (!gui) return nullptr;
  TGuiControl* c = gui->FindControl(name);
  if (!c) LogFormat("layout: no control \"%s\"", name.c_str());
  return c;
}

}  // namespace

// Gives an empty text, not null, for a state out of range, so BindControls can build a string from
// it.
const char* ScreenFormName(TScreenState s) { return s < kScreenStateCount ? kScreenForms[s] : ""; }

// In seconds, for each direction. With frames of 20 ms a 0.25 s opening ends on the 13th, when the
// time first exceeds the duration.
float DefaultDuration(TScreenState s) {
  switch (s) {
    case gsLogo:
      return 2.0f;
    case gsStory:
    case gsLevelStart:
      return 1.0f;
    case gsNone:
    case gsReserved10:
    case gsPlaying:
    case gsReserved15:
    case gsPause:
    case gsLostLife:
    case gsResumeDelay:
    case gsEndGame:
    case gsExitScreen:
    case gsLoading:
      return 0.000001f;  // not 0: these open and close within one tick
    default:
      return 0.25f;
  }
}

TGameMenu::TGameMenu() {
  // The durations are a fixed table; BindControls sets them again along with the elements.
  for (int s = 0; s < kScreenStateCount; ++s) Durations[s] = DefaultDuration(static_cast<TScreenState>(s));
  InstallHandlers();
}

void TGameMenu::RunEnter(TScreenState s) {
  if (s < kScreenStateCount && Handlers[s].Enter) Handlers[s].Enter();
}

void TGameMenu::RunLeave(TScreenState s) {
  if (s < kScreenStateCount && Handlers[s].Leave) Handlers[s].Leave();
}

// The first form among the state's elements, which AddScreenAnimation puts ahead of its buttons.
// Null for states without a form and before BindControls.
TGuiControl* TGameMenu::ScreenForm(TScreenState s) const {
  if (s >= kScreenStateCount) return nullptr;
  for (const TTransitionElement& e : Elements[s])
    if (e.Control && e.Control->IsForm()) return e.Control;
  return nullptr;
}

void TGameMenu::SetIncomingScreen(TScreenState s) {
  IncomingState = s;
  // With nothing closing either, clearing the state keeps IncomingForm, so it still points to the
  // form of the screen that has just been opened.
  if (!(s == gsNone && OutgoingState == gsNone)) IncomingForm = ScreenForm(s);
}

void TGameMenu::SetOutgoingScreen(TScreenState s) {
  OutgoingState = s;
  // While another screen waits to open, clearing the state keeps OutgoingForm. A filled
  // PendingState leaves the form null, as a second close is still to come.
  if (!(s == gsNone && IncomingState != gsNone)) {
    OutgoingForm = nullptr;
    if (PendingState == gsNone) OutgoingForm = ScreenForm(s);
  }
}

// When idle the screen opens at once. During an opening the direction is reversed and s waits;
// during a close s simply replaces the screen that was waiting, so the last request wins.
void TGameMenu::OpenScreen(TScreenState s) {
  if (s != gsLogo && s != gsPlaying && s != gsStageComplete) {
    if (PlayEffect)
      PlayEffect("winclose");
    else if (Form1)
      Form1->PlaySound("winclose");
  }
  if (Transitioning) {
    if (TransitionDir > 0) {
      // The half-opened screen closes from where it is.
      TransitionDir = -TransitionDir;
      // The screen that was opening must now close. If a different one is already marked as
      // outgoing, it goes to PendingState and closes after that one.
      if (OutgoingState == gsNone || OutgoingState == GameState)
        SetOutgoingScreen(GameState);
      else
        PendingState = GameState;
    }
    SetIncomingScreen(s);
    SkipEnter = false;
    return;
  }
  Transitioning = true;
  TransitionDir = 1;
  TransitionTime = 0;
  if (SkipEnter)
    SkipEnter = false;
  else
    RunEnter(s);
  // Set after the enter handler, which therefore still finds the previous state in GameState.
  GameState = s;
}

// Opens a screen without its enter handler, so what it had set up is kept. When idle, OpenScreen
// uses the flag up at once, so it is set before; during a transition OpenScreen clears it and the
// opening comes later from Update, so it is set after.
void TGameMenu::ResumeScreen(TScreenState s) {
  if (!Transitioning) {
    SkipEnter = true;
    OpenScreen(s);
  } else {
    OpenScreen(s);
    SkipEnter = true;
  }
}

// Starts a close from the full duration, or turns a running opening round at its present time.
// During a close it only queues s.
void TGameMenu::CloseScreen(TScreenState s) {
  auto queueOrTake = [this, s] {
    if (OutgoingState != gsNone && OutgoingState != s)
      PendingState = s;
    else
      SetOutgoingScreen(s);
  };
  if (!Transitioning) {
    TransitionDir = -1;
    TransitionTime = s < kScreenStateCount ? Durations[s] : 0.0f;
    Transitioning = true;
    queueOrTake();
  } else if (TransitionDir > 0) {
    TransitionDir = -1;
    SetIncomingScreen(gsNone);  // a queued opening is dropped
    if (OutgoingState != gsNone)
      PendingState = s;
    else
      SetOutgoingScreen(s);
  } else if (TransitionTime > 0) {
    queueOrTake();
  } else {
    // Reached from Update when a close has run out: Transitioning is still true and the time is 0.
    RunLeave(s);
  }
}

void TGameMenu::Update(TScreenState s) {
  if (s < kScreenStateCount && Handlers[s].Update) Handlers[s].Update();
  if (Transitioning) {
    // Taken from GameState, not s, since the handler above may just have opened another screen.
    const float duration = GameState < kScreenStateCount ? Durations[GameState] : 0.0f;
    if (TransitionTime > duration && TransitionDir > 0) {
      // Clamped so that the last step lands exactly on the end position.
      TransitionTime = duration;
      AnimateTransition();
      Transitioning = false;
    } else if (TransitionTime < 0) {
      TransitionTime = 0;
      AnimateTransition();
      if (OutgoingState != gsNone) {
        // Transitioning must still be true here, or this call would start a new close. An
        // OpenScreen made by the leave handler is then only queued, and is picked up below.
        CloseScreen(OutgoingState);  // the close has run out: its leave handler runs
        SetOutgoingScreen(PendingState);
        PendingState = gsNone;
      }
      Transitioning = false;
      if (OutgoingState != gsNone) {
        // Copied first, because the next call clears it. The second screen gets a close of its own
        // while IncomingState goes on waiting.
        const TScreenState next = OutgoingState;
        SetOutgoingScreen(gsNone);
        CloseScreen(next);
      } else {
        const TScreenState next = IncomingState;
        SetIncomingScreen(gsNone);
        if (next != gsNone) OpenScreen(next);
      }
    }
  }
  AnimateTransition();
}

// Links the buttons to their handlers and records where the controls of each screen rest. It can
// run again, as the element lists are emptied first. Without a GUI only the durations are set.
void TGameMenu::BindControls() {
  TGuiBase* gui = Form1 ? Form1->GuiBase : nullptr;
  if (gui) {
    for (const TMenuButton& b : MenuButtons()) {
      TGuiControl* c = gui->FindControl(b.Name);
      if (!c) {
        LogFormat("layout: no button \"%s\"", b.Name.c_str());
        continue;
      }
      auto handler = b.Handler;
      TGameMenu* self = this;
      // The click keeps a plain pointer to this menu, which must outlive the controls.
      c->OnClick = [handler, self](TGuiComponent* sender) { handler(*self, sender); };
    }
  }
  for (int i = 0; i < kScreenStateCount; ++i) {
    const auto s = static_cast<TScreenState>(i);
    Durations[i] = DefaultDuration(s);
    Elements[i].clear();
    const std::string form = ScreenFormName(s);
    if (form.empty()) continue;
    // The element lists are filled per state, so AddScreenAnimation appends to state i.
    BindingState = s;
    if (s == gsConsole) {
      const size_t before = Elements[i].size();
      AddConsoleAnimation(form);
      // A console missing from the layout adds nothing, and back() on an empty list would be
      // undefined.
      if (Elements[i].size() > before) {
        TTransitionElement& e = Elements[i].back();
        e.Kind = 3;
        e.HoverMode = 0;
        e.AmplitudeX = e.AmplitudeY = 0;
      }
    } else {
      AddScreenAnimation(form);
    }
  }
  BindingState = gsNone;
}

// Records a control's resting place, then goes on to the buttons directly inside a form. Children
// are looked up again by name, so button names must be unique in the layout.
void TGameMenu::AddScreenAnimation(const std::string& name) {
  if (BindingState >= kScreenStateCount) return;
  TGuiControl* c = LayoutControl(name);
  if (!c) return;
  TTransitionElement e;
  e.Kind = 4;
  e.HoverMode = 0;
  e.Control = c;
  e.Left = c->Left();
  e.Top = c->Top();
  if (IsGuiButton(c)) {
    const int image = GuiButtonImageIndex(c);
    // Buttons with these four images keep HoverMode 0; others get 3 on the main menu and 2
    // elsewhere.
    if (image != 3 && image != 10 && image != 14 && image != 15)
      e.HoverMode = (c->Parent() && c->Parent()->Name == "scr_mainmenu") ? 3 : 2;
  }
  Elements[BindingState].push_back(e);
  if (c->IsForm()) {
    for (int i = 0; i < c->ControlCount(); ++i) {
      TGuiControl* child = c->GetControl(i);
      if (child && IsGuiButton(child)) AddScreenAnimation(child->Name);
    }
  }
}

void TGameMenu::AddConsoleAnimation(const std::string& name) {
  if (BindingState >= kScreenStateCount) return;
  TGuiControl* c = LayoutControl(name);
  if (!c) return;
  TTransitionElement e;
  e.Control = c;
  e.Left = c->Left();
  e.Top = c->Top();
  e.DX = 0;
  // With Top 0 and height 200 the offset is -220, which leaves the lower edge 20 pixels above the
  // screen.
  e.DY = -(e.Top + c->Height() + 20);  // starts just above the screen
  Elements[BindingState].push_back(e);
}

// Called from a screen's update handler, it draws before Update reaches that tick's
// AnimateTransition.
void TGameMenu::RenderAndPresent() {
  if (!Form1) return;
  Form1->Device.RenderFrame(0, true);
  Form1->Device.PresentFrame();
}
