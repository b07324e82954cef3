#pragma once
// What the screens do to the hero, in one place. Every call acts only on a live hero: after his
// death fall the engine frees him and Form1->Hero reads none, so HeroAlive alone is not enough.
#include <cstdint>
#include <string>

class TActor;

// The hero when HeroAlive is set and the handle still holds him; none otherwise.
TActor* LiveHero();
// The hero whenever the handle holds him (the arrival shows him before he takes input).
TActor* HeroSprite();

void HeroSetInput(bool on);
bool HeroInputEnabled();
void HeroSetVisible(bool on);
bool HeroVisible();
void HeroLeaveAirTube();
void HeroHit(int32_t damage);
// Stops a walking hero where he stands, facing the way he walked.
void HeroStopWalking();
// The centre of the hero's picture on screen; false without a hero or picture.
bool HeroCentre(float& x, float& y);
void HeroAttachParticles(const std::string& name);
// A new hero in the form's sprite engine at a screen point (into Form1->Hero).
void CreateHeroAt(double sx, double sy, double z, int32_t rightScroll, int32_t leftScroll);
