#pragma once
// The two pseudo-random generators of the game. Both start at 0 and are never seeded,
// so every run repeats the same sequence; the order of calls is part of the behaviour.
#include <cstdint>

// Game logic: state := state * 134775813 + 1 (mod 2^32).
extern uint32_t RandSeed;
// 0..n-1 (the high 32 bits of n * new state); 0 when n <= 0.
int32_t Random(int32_t n);
// [0, 1): new state / 2^32.
double RandomFloat();
void ResetGameRandom();

// Particles: state := state * 214013 + 2531011 (mod 2^32).
extern uint32_t ParticleRandSeed;
uint32_t ParticleRandNext();
// lo + (hi - lo) * (state >> 16) / 65535 with lo, hi the smaller and larger of a, b; both bounds reachable.
float ParticleRandom(float a, float b);
void ResetParticleRandom();
