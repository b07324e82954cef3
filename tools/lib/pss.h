#pragma once
// Particle definitions as text: every field of the 136-byte record by name, for the gamedata
// tool, the tests and the stand-in data.
#include <string>
#include <vector>

#include "engine/particle_def.h"

enum class TPssFieldKind { Int32, UInt32, Float, Byte, Color };
struct TPssField {
  const char* Name;
  size_t Offset;
  TPssFieldKind Kind;
};
// In record order.
const std::vector<TPssField>& PssFields();

// One "Name=value" line per field, in record order. Floats round-trip (%.9g), colours as
// 0xAABBGGRR hex, Reserved as a hex uint32.
std::string PssDump(const TParticleSettings& s);
// Sets one field from text (decimal or 0x hex integers, reals including nan and inf).
// Throws std::runtime_error naming the field on an unknown name or a bad value.
void PssSet(TParticleSettings& s, const std::string& name, const std::string& value);
// A zeroed record with the "NAME=VALUE" assignments applied in order.
TParticleSettings PssFromAssignments(const std::vector<std::string>& assignments);
