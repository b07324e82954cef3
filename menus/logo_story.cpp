// The logo after start-up, the how-to-play overlay over a new game's first level, and the story
// before level 1.
#include "menus/logo_story.h"

#include "engine/sprite_engine.h"
#include "gui/gui_control.h"
#include "menus/game_menu.h"
#include "menus/menu_controls.h"
#include "objects/cursor.h"
#include "platform/numbers.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// A toggle's look: on 0, 2, 2 and off 1, 3, 3 (normal, clicked, disabled).
void SetToggleLook(const char* name, bool on) {
  // A name the layout lacks is skipped silently, so the option itself can change without a visible
  // toggle.
  if (TGuiControl* b = MenuControl(name)) {
    b->SetPropByName("NormalGlyph", on ? 0 : 1);
    b->SetPropByName("ClickedGlyph", on ? 2 : 3);
    b->SetPropByName("DisabledGlyph", on ? 2 : 3);
  }
}

// --- logo (3) ---

void EnterLogo() {
  TForm1& f = *Form1;
  f.ScreenTimer = 0;
  if (!f.SpriteEngine) return;
  // Without the image both sizes are 0 and the sprite's position is plainly (400, 300). With a 200
  // x 100 pattern it is (300, 250), which puts the middle of the picture on that same point.
  const TAsphyreImage* img = f.Images.ImageByName("logo");
  const double w = img ? img->PatternWidth : 0, h = img ? img->PatternHeight : 0;
  auto* logo = new TMenuSprite(f.SpriteEngine, "logo", 400 - w / 2, 300 - h / 2);
  // The sprite starts invisible, so nothing flashes up before the first UpdateLogo tick with a
  // positive time sets the real alpha.
  logo->SetAlpha(0);
  f.LogoSprite = logo;
}

// TransitionTime alone drives the screen: up to 2 the logo fades in, up to 3 it stands at full
// alpha, and after that the next screen opens. A missing sprite only skips the drawing steps, so
// the change of screen still happens.
void UpdateLogo(TGameMenu& m) {
  const float t = m.TransitionTime;
  TSprite* logo = Form1->LogoSprite.Get();
  if (t > 0 && t <= 2) {
    if (logo) logo->SetAlpha(LogoAlpha(t));
  } else if (t > 2 && t <= 3) {
    if (logo) logo->SetAlpha(255);
  } else if (t > 3) {
    m.CloseScreen(gsLogo);
    // Without a profile the player has to enter a name before the main menu can greet anyone.
    m.OpenScreen(ProfileCount <= 0 ? gsEnterName : gsMainMenu);
    m.StartFade(false, true, 0, 80, 100);
  }
  TGameMenu::RenderAndPresent();
}

void LeaveLogo() {
  if (TSprite* logo = Form1->LogoSprite.Get()) logo->Kill();
  Form1->LogoSprite = nullptr;
}

// --- how-to-play (30) ---

void HowToPlayOk(TGameMenu& m) {
  // Shared by the OK button and the Enter and Esc keys. It returns to the level with ResumeScreen
  // instead of OpenScreen, and hides the cursor that EnterHowToPlay had shown.
  PlayClick(m);
  m.CloseScreen(gsHowToPlay);
  m.ResumeScreen(gsPlaying);
  ShowMenuCursor(false);
}

void EnterHowToPlay() {
  TForm1& f = *Form1;
  f.AsphyreMouse1.CloseInput();
  f.ScreenTimer = 0;
  ShowMenuCursor(true);
  ShowInFront("scr_howtoplay");
  f.HowToPlayPage = 0;
  for (const char* arrow : {"b_howtoplay_left", "b_howtoplay_right"})
    if (TGuiControl* c = MenuControl(arrow)) c->Hide();
  SetToggleLook("b_howtoplay_tips", OptionTips);
}

void UpdateHowToPlay(TGameMenu& m) {
  if (KeyWasReleased(13) || KeyWasReleased(27)) HowToPlayOk(m);
  TGameMenu::RenderAndPresent();
}

// --- story (31) ---

// Whether this visit has already gone on to the level start: the fade's end is seen again on
// every tick while a page's opening queues that change.
bool StoryLeft = false;

// Runs both as the screen's Leave handler and directly from UpdateStory, so its steps must bear
// being repeated. Each one sets a fixed state and none of them toggles.
void LeaveStory() {
  TForm1& f = *Form1;
  HideToBack("scr_story");
  f.AsphyreMouse1.CloseInput();
  f.HowToPlayPending = false;
  f.CurrentProfileSlot().Story = false;  // the story is shown once per profile
}

void StoryNext(TGameMenu& m) {
  TForm1& f = *Form1;
  PlayClick(m);
  // StoryPage starts at 0 and five calls take it to 5; the sixth finds it above 4 and starts the
  // closing fade. With OptionStory off, the first call already goes to the fade, whatever the
  // page.
  if (f.StoryPage > 4 || !OptionStory) {
    PlayClick(m);
    m.StartFade(true, false, 70, 0, 100);
  } else {
    f.StoryPage += 1;
    m.TransitionTime = 0;  // the next page fades in over the screen's opening
    m.SetTransitionActive(true);
  }
}

void StoryCheck() {
  OptionStory = !OptionStory;
  Form1->CurrentProfileSlot().Story = OptionStory;
  SetToggleLook("b_story_check", OptionStory);
}

void EnterStory() {
  TForm1& f = *Form1;
  // Without this reset a second visit in the same run would never get past its closing fade,
  // because UpdateStory changes screens only while the flag is false.
  StoryLeft = false;
  HideToBack("scr_back");
  f.AsphyreMouse1.OpenInput();
  f.AsphyreMouse1.ClearOnUpdate = true;
  ShowMenuCursor(true);
  ShowInFront("scr_story");
  f.StoryPage = 0;
  SetToggleLook("b_story_check", OptionStory);
  StorySuppressed = false;
}

void UpdateStory(TGameMenu& m) {
  TForm1& f = *Form1;
  TGameMenu::RenderAndPresent();
  // During a fade no input is read, so a further click cannot start the fade again or turn a page.
  if (f.FadingIn || f.FadingOut) {
    if (f.FadeTimer <= 0 && !StoryLeft) {
      StoryLeft = true;
      LeaveStory();
      m.OpenScreen(gsLevelStart);
      ShowMenuCursor(false);
    }
    return;
  }
  // StoryNext sets the time back to 0, so each page ignores input until it reaches 1. This keeps
  // one press from running through several pages.
  if (m.TransitionTime < 1) return;
  bool any = f.AsphyreMouse1.ButtonReleased(1) || f.AsphyreMouse1.ButtonReleased(0);
  // Keys count while they are held, but mouse buttons only on release. A key kept down therefore
  // turns the next page as soon as the wait above is over.
  for (bool down : f.KeysDown) any = any || down;
  if (any) StoryNext(m);
}

}  // namespace

// At t = 1 the product is 127.5, which rounds to the even 128; at t = 2 it is 255. Nothing is
// clamped here, so the caller must keep t within 0..2.
int32_t LogoAlpha(float t) { return RoundHalfEven(t * 255.0 * 0.5); }

std::vector<TMenuButton> LogoStoryButtons() {
  return {
      {"b_howtoplay_ok", [](TGameMenu& m, TGuiComponent*) { HowToPlayOk(m); }},
      {"b_howtoplay_tips",
       [](TGameMenu&, TGuiComponent*) {
         OptionTips = !OptionTips;
         SetToggleLook("b_howtoplay_tips", OptionTips);
       }},
      {"b_story_next", [](TGameMenu& m, TGuiComponent*) { StoryNext(m); }},
      {"b_story_check", [](TGameMenu&, TGuiComponent*) { StoryCheck(); }},
  };
}

void InstallLogoStoryHandlers(TGameMenu& menu) {
  // The handlers keep this pointer, so the menu must stay at the same address for as long as they
  // can be called.
  TGameMenu* m = &menu;
  menu.Handlers[gsLogo] = {[] { EnterLogo(); }, [m] { UpdateLogo(*m); }, [] { LeaveLogo(); }};
  menu.Handlers[gsHowToPlay] = {[] { EnterHowToPlay(); }, [m] { UpdateHowToPlay(*m); },
                                [] { HideToBack("scr_howtoplay"); }};
  menu.Handlers[gsStory] = {[] { EnterStory(); }, [m] { UpdateStory(*m); }, [] { LeaveStory(); }};
}
