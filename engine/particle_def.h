#pragma once
// The particle definition: the 136-byte settings record stored whole in a ".pss" entry.
// Little-endian, singles are IEEE 32-bit, angles in radians, times in seconds, packed colours
// 0xAABBGGRR (red in byte 0).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TParticleSettings {
  int32_t FirstPattern;       // 0: pattern of a new particle
  int32_t LastPattern;        // 4: pattern at the end of life; < 0 or == FirstPattern: no animation
  uint8_t Reserved[4];        // 8
  int32_t DrawFx;             // 12: blend effect code
  int32_t EmitRate;           // 16: births per second while emitting
  float Duration;             // 20: emitting time; emits only when above 0
  float LifeMin, LifeMax;     // 24, 28
  float Direction;            // 32
  float Spread;               // 36: width of the emission fan
  uint8_t FollowMotion;       // 40: 1 adds the emitter's backward motion to each direction
  uint8_t Pad1[3];            // 41
  float SpeedMin, SpeedMax;   // 44, 48: pixels per second
  float GravityMin, GravityMax;        // 52, 56: times 10 pixels per second squared
  float RadialMin, RadialMax;          // 60, 64: times 10
  float TangentialMin, TangentialMax;  // 68, 72: times 10
  float ScaleStart, ScaleMiddle, ScaleEnd, ScaleVariation;              // 76..88
  float RotationStart, RotationMiddle, RotationEnd, RotationVariation;  // 92..104
  uint32_t ColorStart, ColorMiddle, ColorEnd;  // 108, 112, 116
  float ColorVariation;       // 120
  float AlphaVariation;       // 124
  float MiddleTime;           // 128: fraction of each particle's life
  uint8_t NewestFirst;        // 132: 1 draws newest to oldest (the oldest end on top)
  uint8_t Pad2[3];            // 133
};

constexpr size_t ParticleSettingsSize = 136;
static_assert(sizeof(TParticleSettings) == ParticleSettingsSize);
static_assert(offsetof(TParticleSettings, FollowMotion) == 40);
static_assert(offsetof(TParticleSettings, ColorStart) == 108);
static_assert(offsetof(TParticleSettings, NewestFirst) == 132);

// All fields zero.
TParticleSettings ZeroParticleSettings();
// Up to 136 bytes of an entry; bytes past a short entry's end read as zero, bytes past 136
// are ignored.
TParticleSettings ParticleSettingsFromBytes(std::string_view bytes);
std::string ParticleSettingsToBytes(const TParticleSettings& s);
bool SameParticleSettings(const TParticleSettings& a, const TParticleSettings& b);  // byte for byte
