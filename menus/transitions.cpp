// The visible side of the state machine: the animated transition elements, the blind behind a
// changing screen and the fades to and from black.
#include <algorithm>

#include "gui/gui_control.h"
#include "menus/game_menu.h"
#include "menus/gui_button_link.h"
#include "platform/numbers.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// A fade's alpha stays within 0..255: a timer read past its end would otherwise wrap.
void DrawBlack(int alpha) {
  if (!Form1 || !Form1->MyCanvas) return;
  alpha = std::clamp(alpha, 0, 255);
  TAsphyreImage* black = Form1->Images.ImageByName("blackscreen");
  if (black) Form1->MyCanvas->DrawImageAlpha(black, 0, 0, 0, alpha, fxBlend);
}

}  // namespace

void TGameMenu::AnimateTransition() {
  // GameState indexes both Durations and Elements below, so a state past the end has to leave
  // before either is read.
  if (GameState >= kScreenStateCount) return;
  const float duration = Durations[GameState];
  for (TTransitionElement& e : Elements[GameState]) {
    if (!e.Control) continue;
    // Slides the element home: at p = 0 it stands the full DX and DY away, at p = 1 on Left and
    // Top. With Left 100, DX -200 and p 0.25, the offset is -150 and the control stands at -50.
    // Once the time has passed the duration, this code leaves the position alone, while the hover
    // handling below goes on.
    if (TransitionTime <= duration && e.Kind == 3) {
      const float p = TransitionTime / duration;
      e.Control->SetLeft(e.Left + RoundHalfEven((1.0 - p) * e.DX));
      e.Control->SetTop(e.Top + RoundHalfEven((1.0 - p) * e.DY));
    }
    if (e.HoverMode == 2) {
      if (float* offset = GuiButtonOrnamentOffset(e.Control)) {
        // One rounding of the sum, as the offset is stored.
        const double step = 30.0 * FrameTime;
        if (e.Control->MouseOver)
          *offset = static_cast<float>(std::min(*offset + step, 6.0));
        else
          *offset = static_cast<float>(std::max(*offset - step, 0.0));
      }
    } else if (e.HoverMode == 3 && IsGuiButton(e.Control)) {
      if (e.Control->MouseOver)
        SelectTab(e.Control->Name);
      else
        DeselectTab(e.Control->Name);
    }
  }
}

void TGameMenu::DrawWindowBlind() {
  if (!OutgoingForm || !IncomingForm || GameState >= kScreenStateCount) return;
  if (GameState == gsStory || GameState == gsLevelStart) return;
  const float duration = Durations[GameState];
  if (!(TransitionTime <= duration) || !Form1 || !Form1->MyCanvas) return;
  const float p = TransitionTime / duration;
  // Falls from half cover to none: 127.5 rounds to 128 at p = 0, 64 is left halfway and 0 at the
  // end.
  const int alpha = RoundHalfEven((1.0 - p) * 0.5 * 255);
  switch (GameState) {
    case gsExitToMenu:
    case gsGameOver:
    case gsStageComplete:
    case gsYourScore:
    case gsSendScore:
    case gsYourCountry:
      if (TAsphyreImage* img = Form1->Images.ImageByName("window4_blind"))
        Form1->MyCanvas->DrawImageAlpha(img, 256, 182, 0, alpha, fxBlend);
      break;
    default:
      if (TAsphyreImage* img = Form1->Images.ImageByName("window3_blind"))
        Form1->MyCanvas->DrawImageAlpha(img, OutgoingForm->Left(), OutgoingForm->Top(), 0, alpha, fxBlend);
      break;
  }
}

void TGameMenu::StartFade(bool fadeOut, bool fadeIn, double outSpeed, double inSpeed, double duration) {
  if (!Form1) return;
  // FadeTimer counts down from the duration, and both draw methods read it as a fraction of
  // FadeDuration, so the two are set together.
  Form1->FadeTimer = duration;
  Form1->FadeDuration = duration;
  Form1->FadeOutSpeed = outSpeed;
  Form1->FadeInSpeed = inSpeed;
  Form1->FadingOut = fadeOut;
  Form1->FadingIn = fadeIn;
}

void TGameMenu::DrawFadeOut(float dt) {
  if (!Form1) return;
  // Black grows as the timer runs down: with a duration of 2 and 0.5 left, alpha is 191. The timer
  // drops after drawing, so the first frame is still fully clear.
  DrawBlack(RoundHalfEven((Form1->FadeDuration - Form1->FadeTimer) / Form1->FadeDuration * 255));
  Form1->FadeTimer -= Form1->FadeOutSpeed * dt;
}

void TGameMenu::DrawFadeIn(float dt) {
  if (!Form1) return;
  // Runs the other way on the same timer, from 255 down to 0. A timer already used up by a fade
  // out would give no black at all, so StartFade has to refill it first.
  DrawBlack(RoundHalfEven(Form1->FadeTimer / Form1->FadeDuration * 255));
  Form1->FadeTimer -= Form1->FadeInSpeed * dt;
}
