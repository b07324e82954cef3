// The hero's animation states: their pictures, frame rates and physics values.
#include "engine/particle_manager.h"
#include "objects/actor.h"
#include "objects/hud.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// After a picture change the pattern may lie past the new picture's end: forward steps wrap,
// backward steps start from the last pattern.
int32_t Forward(int32_t pattern, int32_t last) { return pattern + 1 > last ? 0 : pattern + 1; }
int32_t Backward(int32_t pattern, int32_t last) {
  if (pattern > last) return last;
  return pattern - 1 < 0 ? last : pattern - 1;
}

}  // namespace

// Entering a state restarts its picture and in most cases resets the fall values. State 2 without
// Flying, and state 11, leave those values as the previous state set them; an unknown number is
// stored but changes nothing else.
void TActor::SetAnimState(int32_t state) {
  AnimState = state;
  auto show = [this](const char* name, bool lastPattern = false) {
    SetImageName(name);
    // The index is set after the image because PatternCount has to belong to the new picture.
    SetPatternIndex(lastPattern ? PatternCount() - 1 : 0);
    AnimTimer = 1;
  };
  auto normal = [this] {
    LandingVY = 200;
    Gravity = 4200;
    MaxFall = 600;
  };
  switch (state) {
    case 0: show("actor_walk"), normal(); break;
    case 1: show("actor_flyup"), normal(); break;
    case 2:
      show("actor_falldown");
      // Gliding has a fifth of the usual gravity and half the top speed. The values last until a
      // state that calls normal() puts the usual ones back.
      if (Flying) {
        LandingVY = 40;
        Gravity = 840;
        MaxFall = 300;
      }
      break;
    case 3:
    case 4: show("actor_les"), normal(); break;
    case 5: show("actor_flyup"), normal(); break;
    case 6:
      show("actor_dead"), normal();
      SetHeroFace("act_dead");
      break;
    case 7:
      show("actor_dead");
      LandingVY = 200;
      Gravity = 4200;
      SetHeroFace("act_dead2");
      break;
    case 8:
      // Entering state 8 again must not restart the wait, so neither the opening picture nor the
      // repeating one is replaced.
      if (ImageName() != "actor_wait" && ImageName() != "actor_wait2") show("actor_wait");
      normal();
      break;
    case 9: show("actor_teleport"), normal(); break;
    case 10: show("actor_teleport", true), normal(); break;
    case 11: show("actor_nextlevel"); break;
    default: break;
  }
}

void TActor::StepAnimation() {
  const bool walking = MoveCode == 2 || MoveCode == 3;
  // The timer is tested before this frame's ticks are added, and what exceeds the threshold is
  // dropped. At 60 frames a second a frame adds 1.25, so a threshold of 3 is passed at 3.75 and
  // the pattern steps every third frame.
  const double ticks = double(FrameTime) * 75;
  auto last = [this] { return PatternCount() - 1; };
  // Steps when the timer has passed the threshold, then restarts it.
  auto due = [this](double threshold) {
    if (AnimTimer <= threshold) return false;
    AnimTimer = 0;
    return true;
  };
  // Forward to the end, then over to the picture that repeats.
  auto forwardInto = [&](const char* next) {
    if (PatternIndex >= last()) {
      SetImageName(next);
      SetPatternIndex(0);
    } else {
      SetPatternIndex(PatternIndex + 1);
    }
  };

  switch (AnimState) {
    case 0:
      // The picture is chosen anew each frame without resetting the pattern, so he can go from
      // walking to standing in the middle of a cycle.
      SetImageName(walking ? "actor_walk" : "actor_stand");
      if (due(walking ? 2 : 4)) SetPatternIndex(Forward(PatternIndex, last()));
      break;
    case 1:
    case 2:
    case 5:
      if (due(3)) SetPatternIndex(Forward(PatternIndex, last()));
      break;
    case 3:
      if (ClimbDir != 1 && !walking) return;  // a resting climber's timer stands still
      if (due(1.3)) SetPatternIndex(Forward(PatternIndex, last()));
      break;
    case 4:
      if (ClimbDir != 2 && !walking) return;
      if (due(1.3)) SetPatternIndex(Backward(PatternIndex, last()));
      break;
    case 6:
    case 7:
      if (due(3)) forwardInto("actor_dead2");
      break;
    case 8:
      if (due(5)) forwardInto("actor_wait2");
      break;
    case 9:
      // Runs once and holds the last pattern. State 10 is the reverse: it starts at the last
      // pattern and stops at 0.
      if (due(3)) SetPatternIndex(PatternIndex + 1 > last() ? last() : PatternIndex + 1);
      break;
    case 10:
      if (due(3)) SetPatternIndex(PatternIndex > last() ? last() : PatternIndex > 0 ? PatternIndex - 1 : 0);
      break;
    case 11:
      // Does not use due(), because from pattern 14 on the timer must keep running: past 3 it
      // hides the hero, past 120 it reports the level complete. The picture needs at least 15
      // patterns, or Forward would wrap before 14 and the level would not end.
      if (AnimTimer > 3) {
        if (PatternIndex < 14) {
          SetPatternIndex(Forward(PatternIndex, last()));
          AnimTimer = 0;
        } else {
          SetVisible(0);
          if (AnimTimer > 120) Form1->LevelComplete = true;
        }
      }
      if (PatternIndex == 5 && ParticleManager) {
        const double w = PatternWidth(), h = PatternHeight();
        ParticleManager->SpawnTagged("enter.pss", float(X + w / 2), float(Y + h / 2 - 20), "dontpint");
      }
      break;
    default:
      break;
  }
  AnimTimer += ticks;
}
