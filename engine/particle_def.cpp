#include "engine/particle_def.h"

#include <algorithm>
#include <cstring>

TParticleSettings ZeroParticleSettings() {
  TParticleSettings s;
  std::memset(&s, 0, sizeof s);
  return s;
}

TParticleSettings ParticleSettingsFromBytes(std::string_view bytes) {
  TParticleSettings s = ZeroParticleSettings();
  if (!bytes.empty()) std::memcpy(&s, bytes.data(), std::min(bytes.size(), ParticleSettingsSize));
  return s;
}

std::string ParticleSettingsToBytes(const TParticleSettings& s) {
  return std::string(reinterpret_cast<const char*>(&s), ParticleSettingsSize);
}

bool SameParticleSettings(const TParticleSettings& a, const TParticleSettings& b) {
  return std::memcmp(&a, &b, ParticleSettingsSize) == 0;
}
