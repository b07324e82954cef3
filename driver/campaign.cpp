#include "driver/campaign.h"

#include <bitset>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/sprite_engine.h"
#include "objects/actor.h"
#include "objects/bonus.h"
#include "objects/enemy.h"
#include "objects/shaman.h"
#include "platform/clock.h"
#include "platform/driver_values.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "shell/form1.h"
#include "shell/game_types.h"
#include "shell/globals.h"

namespace {

std::bitset<256> Visited;
int RouteTicks = 0, RouteLivesLost = 0;
double JumpReach = 120;  // how far ahead a target starts a jump

void Note() { Visited.set(static_cast<size_t>(GameState)); }

// Both timers are watched on their way in and out, so a state one handler opens and the next
// leaves is still seen.
void Watch(std::function<void()>& event) {
  auto inner = event;
  event = [inner] {
    Note();
    if (inner) inner();
    Note();
  };
}

bool Step() {
  if (Application.IsTerminated()) return false;
  HeadlessAdvanceClock(20);
  Application.ProcessOnePass();
  return !Application.IsTerminated();
}

void Tap(int key) {
  InjectKey(key, true);
  Step();
  InjectKey(key, false);
}

// The hero's place in the level: his screen place less the camera's.
double HeroWorldX() {
  TActor* hero = Form1 && Form1->HeroAlive ? Form1->Hero.Get() : nullptr;
  return hero ? double(hero->X) - Form1->CameraX : 0;
}

// The centre of the nearest thing to land on ahead of the hero (screen coordinates, as the
// sprites keep them): a crystal not yet smashed, or a live enemy on the ground. False when
// there is none within reach.
bool TargetAhead(const TActor& hero, double reach, double& target) {
  TSpriteEngine* engine = Form1->SpriteEngine;
  if (!engine) return false;
  const double centre = (double(hero.Quad.X1) + hero.Quad.X2) / 2;
  bool found = false;
  for (int i = 0; i < engine->Count(); ++i) {
    TSprite* s = engine->SpriteAt(i);
    double x = 0;
    if (auto* b = dynamic_cast<TBonus*>(s)) {
      if (b->Kind != TBonus::CrystalKind || b->Taken || b->Dead()) continue;
      x = (double(b->Quad.X1) + b->Quad.X2) / 2;
    } else if (auto* e = dynamic_cast<TEnemy*>(s)) {
      if (e->Dying || e->Flying || e->State == 4 || e->Dead()) continue;
      x = (double(e->HitQuad.X1) + e->HitQuad.X2) / 2;
    } else {
      continue;
    }
    if (x - centre > -40 && x - centre <= reach && (!found || x < target)) {
      target = x;
      found = true;
    }
  }
  return found;
}

void Hold(int key, bool down, bool& held) {
  if (down != held) InjectKey(key, down);
  held = down;
}

bool Route(const TDriverCommandArgs& args, std::string& error) {
  int maxTicks = 0;
  try {
    if (args.Words.empty() || args.Words.size() > 2) throw 0;
    maxTicks = std::stoi(args.Words[0]);
    JumpReach = args.Words.size() == 2 ? std::stod(args.Words[1]) : 220;
  } catch (...) {
    maxTicks = 0;
  }
  if (maxTicks <= 0) {
    error = "usage: route MAXTICKS [REACH]";
    return false;
  }
  if (!Form1) {
    error = "no game";
    return false;
  }
  RouteTicks = 0;
  RouteLivesLost = 0;
  bool lost = false, right = false, left = false, jump = false;
  double bestX = HeroWorldX();
  int still = 0, jumpTicks = 0;
  for (; RouteTicks < maxTicks; ++RouteTicks) {
    if (Form1->LevelComplete) break;
    if (Form1->GameOver || GameState == gsGameOver) {
      error = "game over after " + std::to_string(RouteTicks) + " ticks";
      break;
    }
    if (Form1->LifeLost && !lost) ++RouteLivesLost;
    lost = Form1->LifeLost;
    TActor* hero = Form1->HeroAlive ? Form1->Hero.Get() : nullptr;
    if (GameState != gsPlaying || !hero) {
      // The prompt after a lost life takes any key.
      Hold(vk::Right, false, right);
      Hold(vk::Left, false, left);
      Hold(vk::Space, false, jump);
      if (PressAnyKeyPrompt) {
        Tap(vk::Space);
      } else if (!Step()) {
        break;
      }
      bestX = HeroWorldX();
      still = 0;
      continue;
    }
    const double x = HeroWorldX();
    if (x > bestX + 0.5) {
      bestX = x;
      still = 0;
    } else {
      ++still;
    }
    const double centre = (double(hero->Quad.X1) + hero->Quad.X2) / 2;
    // Once the exit is open, walk onto its middle and wait there while hurt.
    TBonus* portal = Form1->HasExitPortal ? Form1->ExitPortal.Get() : nullptr;
    if (portal && portal->Taken && !portal->Dead()) {
      const double middle = (double(portal->Quad.X1) + portal->Quad.X2) / 2;
      if (std::fabs(middle - centre) < 400) {
        Hold(vk::Space, false, jump);
        jumpTicks = 0;
        Hold(vk::Right, centre < middle - 3, right);
        Hold(vk::Left, centre > middle + 3, left);
        if (!Step()) break;
        continue;
      }
    }
    // The boss is fought, not passed: kept at a distance until its pause after an attack,
    // then jumped on.
    TShaman* boss = Form1->BossPresent ? Form1->Boss.Get() : nullptr;
    if (boss && !boss->Dying && !boss->Dead()) {
      const double body = (double(boss->HitQuad.X1) + boss->HitQuad.X2) / 2, d = body - centre;
      const bool open = boss->ImageName() == "shaman_at2";
      const bool grounded = hero->VerticalState == 0;
      if (jumpTicks > 0) {
        --jumpTicks;
      } else if (open && grounded && std::fabs(d) < 150) {
        jumpTicks = 40;
      }
      Hold(vk::Space, jumpTicks > 0, jump);
      bool toRight = false, toLeft = false;
      if (open) {
        toRight = d > 4;
        toLeft = d < -4;
      } else if (std::fabs(d) < 200) {
        toRight = d < 0;
        toLeft = d > 0;
      } else if (std::fabs(d) > 250) {
        toRight = d > 0;
        toLeft = d < 0;
      }
      Hold(vk::Right, toRight, right);
      Hold(vk::Left, toLeft, left);
      if (!Step()) break;
      continue;
    }
    double target = 0;
    const bool aiming = TargetAhead(*hero, JumpReach, target);
    const bool grounded = hero->VerticalState == 0;
    if (jumpTicks > 0) {
      --jumpTicks;
    } else if (grounded && (still >= 8 || aiming)) {
      // Stuck against something, or something to land on ahead: a full jump.
      jumpTicks = 12;
      still = 0;
    }
    Hold(vk::Space, jumpTicks > 0, jump);
    // In the air over a target, steer onto its centre; otherwise go right.
    const bool steer = aiming && !grounded;
    Hold(vk::Right, !steer || centre < target - 4, right);
    Hold(vk::Left, steer && centre > target + 4, left);
    if (!Step()) break;
  }
  Hold(vk::Right, false, right);
  Hold(vk::Left, false, left);
  Hold(vk::Space, false, jump);
  if (!error.empty()) return false;
  if (Application.IsTerminated()) {
    error = "the program ended";
    return false;
  }
  if (!Form1->LevelComplete) {
    // For looking into a failed route: VORPEL_ROUTE_SHOT names a picture of where it ended.
    if (const char* shot = std::getenv("VORPEL_ROUTE_SHOT")) SaveDriverScreenshot(shot);
    error = "the level was not complete after " + std::to_string(RouteTicks) + " ticks (hero at x " +
            std::to_string(static_cast<int>(HeroWorldX())) + ", " + std::to_string(RouteLivesLost) + " lives lost, " +
            std::to_string(Form1->CrystalsLeft) + " crystals left)";
    return false;
  }
  return true;
}

}  // namespace

void RegisterCampaignDriver() {
  Visited.reset();
  Note();
  if (Form1) {
    Watch(Form1->Timer.OnTimer);
    Watch(Form1->Timer1.OnTimer);
  }
  RegisterDriverValue("StatesVisited", [] {
    std::string names;
    for (int s = 0; s < kScreenStateCount; ++s)
      if (Visited.test(static_cast<size_t>(s))) names += (names.empty() ? "" : ",") + std::string(ScreenStateName(s));
    return names;
  });
  RegisterDriverValue("RouteTicks", [] { return std::to_string(RouteTicks); });
  RegisterDriverValue("RouteLivesLost", [] { return std::to_string(RouteLivesLost); });
  RegisterDriverCommand("route", Route);
}

void UnregisterCampaignDriver() {
  UnregisterDriverValue("StatesVisited");
  UnregisterDriverValue("RouteTicks");
  UnregisterDriverValue("RouteLivesLost");
  UnregisterDriverCommand("route");
}
