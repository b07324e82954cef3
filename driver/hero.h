#pragma once
// The hero's values for the headless driver's `print` and `expect`: HeroX, HeroY, HeroVY,
// HeroVerticalState, HeroMoveCode, HeroAnimState, HeroImage, HeroAlive, Health,
// HeroOnStairs, HeroClimbing, HeroOnMovingPanel. Without a hero they read "none".
void RegisterHeroDriverValues();
void UnregisterHeroDriverValues();
