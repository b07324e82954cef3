// Enemies: the hit box, the terrain pass of walkers and the contact with the hero.
#include "objects/enemy.h"

#include "objects/game_classes.h"

// The hero's flags arrive with his class; until then he is never hurt.
bool TEnemy::HeroIsHurt(const TActor&) { return false; }

void TEnemy::UpdateHitQuad() {}

void TEnemy::CheckTerrain(float) {}

void TEnemy::TouchHero(float) {}
