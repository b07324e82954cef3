/*
 * Reads and changes the hero through Form1, looking him up anew on each call, so that no pointer
 * to him is kept here. The calls that change him go through LiveHero and do nothing when it gives
 * null; the queries use HeroSprite and so also answer while HeroAlive is not set.
 */
#include "menus/hero_link.h"

#include "engine/sprite_engine.h"
#include "objects/actor.h"
#include "shell/form1.h"

TActor* LiveHero() { return Form1 && Form1->HeroAlive ? Form1->Hero.Get() : nullptr; }
TActor* HeroSprite() { return Form1 ? Form1->Hero.Get() : nullptr; }

void HeroSetInput(bool on) {
  if (TActor* h = LiveHero()) h->InputEnabled = on;
}
bool HeroInputEnabled() {
  const TActor* h = HeroSprite();
  return h && h->InputEnabled;
}

void HeroSetVisible(bool on) {
  if (TActor* h = LiveHero()) h->SetVisible(on ? 1 : 0);
}
bool HeroVisible() {
  const TActor* h = HeroSprite();
  return h && h->Visible;
}

void HeroLeaveAirTube() {
  if (TActor* h = LiveHero()) h->InAirTube = false;
}

void HeroHit(int32_t damage) {
  if (TActor* h = LiveHero()) h->Hit(damage);
}

void HeroStopWalking() {
  TActor* h = LiveHero();
  if (!h) return;
  // Code 2 becomes 0 and code 3 becomes 1, which keeps his facing; with any other code only the
  // speed is cleared.
  if (h->MoveCode == 2) {
    h->SetMoveDirection(0);
    h->SetAnimState(0);
  } else if (h->MoveCode == 3) {
    h->SetMoveDirection(1);
    h->SetAnimState(0);
  }
  h->WalkSpeed = 0;
}

bool HeroCentre(float& x, float& y) {
  const TActor* h = HeroSprite();
  const TAsphyreImage* img = h ? h->Image() : nullptr;
  if (!img) return false;
  // X and Y are the picture's corner: at X 100 a pattern 65 wide gives 132.5, the float divisor
  // keeping the half.
  x = h->X + img->PatternWidth / 2.0f;
  y = h->Y + img->PatternHeight / 2.0f;
  return true;
}

void HeroAttachParticles(const std::string& name) {
  TActor* h = LiveHero();
  float x = 0, y = 0;
  if (h && HeroCentre(x, y)) h->AttachParticles(name, x, y);
}

void CreateHeroAt(double sx, double sy, double z, int32_t rightScroll, int32_t leftScroll) {
  if (!Form1 || !Form1->SpriteEngine) return;
  // The engine owns its sprites, so the hero is not deleted here.
  auto* hero = new TActor(Form1->SpriteEngine, sx, sy, z);
  hero->RightScroll = rightScroll;
  hero->LeftScroll = leftScroll;
  Form1->Hero = hero;
}
