/*
 * Keeps two independent generator states, so the number of particle draws never shifts the game's
 * own sequence.
 */
#include "platform/random.h"

uint32_t RandSeed = 0;
uint32_t ParticleRandSeed = 0;

int32_t Random(int32_t n) {
  RandSeed = RandSeed * 134775813u + 1u;
  // The state has already advanced, so a call with n <= 0 still uses up one step.
  if (n <= 0) return 0;
  // From seed 0, Random(100) gives 0 (state 1), then 3 (state 134775814).
  return static_cast<int32_t>((static_cast<uint64_t>(RandSeed) * static_cast<uint64_t>(n)) >> 32);
}

double RandomFloat() {
  RandSeed = RandSeed * 134775813u + 1u;
  return static_cast<double>(RandSeed) / 4294967296.0;
}

void ResetGameRandom() { RandSeed = 0; }

uint32_t ParticleRandNext() {
  ParticleRandSeed = ParticleRandSeed * 214013u + 2531011u;
  return ParticleRandSeed;
}

float ParticleRandom(float a, float b) {
  const double lo = a < b ? a : b;
  const double hi = a < b ? b : a;
  const uint32_t s = ParticleRandNext();
  return static_cast<float>(lo + (hi - lo) * static_cast<double>(s >> 16) / 65535.0);
}

void ResetParticleRandom() { ParticleRandSeed = 0; }
