// The frame tick: the capped frame time, the transition clock and the state's update.
#include "menus/frame_tick.h"

#include "menus/game_menu.h"
#include "platform/clock.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// The simulation's longest step: the single nearest to 0.0142857, a little under single(1/70).
constexpr float kPlayFrameCap = 0.0142857f;
constexpr float kMenuFrameCap = 0.1f;

// States that run the simulation: their step never exceeds about 1/70 s.
bool IsPlayState(TScreenState s) {
  switch (s) {
    case gsPlaying:
    case gsGameOver:
    case gsStageComplete:
    case gsYourScore:
    case gsSendScore:
    case gsLostLife:
    case gsYourCountry:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TimerTimer(TForm1& f) {
  const uint32_t now = GetTickCount();
  if (LastTick == 0) {
    FrameTime = 0;
  } else {
    // Unsigned difference: a wrap of the tick counter still gives the true interval.
    FrameTime = static_cast<float>(static_cast<uint32_t>(now - LastTick) * 0.001);
    const float cap = IsPlayState(GameState) ? kPlayFrameCap : kMenuFrameCap;
    if (FrameTime > cap) FrameTime = cap;
  }
  LastTick = now;
  if (f.GameMenu) {
    f.GameMenu->TransitionTime += f.GameMenu->TransitionDir * FrameTime;
    f.GameMenu->Update(GameState);
  }
  f.ClearKeysReleased();
}
