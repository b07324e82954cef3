/*
 * Converts a particle settings record to text and back through one table of field names, byte
 * offsets and kinds. Dumping walks the table in order, while setting looks a name up in it and
 * writes the parsed value at that field's offset. Building from assignments starts with a zeroed
 * record and passes each split pair to the setter, so a dumped line without its newline is a valid
 * assignment.
 */
#include "tools/lib/pss.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// The member's own name becomes the text key, so renaming a member also changes the names accepted
// and printed.
#define PSS_FIELD(name, kind) {#name, offsetof(TParticleSettings, name), TPssFieldKind::kind}

// Built once, on the first call. The order of the entries is the order of the dumped lines.
const std::vector<TPssField>& PssFields() {
  static const std::vector<TPssField> fields = {
      PSS_FIELD(FirstPattern, Int32),     PSS_FIELD(LastPattern, Int32),    PSS_FIELD(Reserved, UInt32),
      PSS_FIELD(DrawFx, Int32),           PSS_FIELD(EmitRate, Int32),       PSS_FIELD(Duration, Float),
      PSS_FIELD(LifeMin, Float),          PSS_FIELD(LifeMax, Float),        PSS_FIELD(Direction, Float),
      PSS_FIELD(Spread, Float),           PSS_FIELD(FollowMotion, Byte),    PSS_FIELD(SpeedMin, Float),
      PSS_FIELD(SpeedMax, Float),         PSS_FIELD(GravityMin, Float),     PSS_FIELD(GravityMax, Float),
      PSS_FIELD(RadialMin, Float),        PSS_FIELD(RadialMax, Float),      PSS_FIELD(TangentialMin, Float),
      PSS_FIELD(TangentialMax, Float),    PSS_FIELD(ScaleStart, Float),     PSS_FIELD(ScaleMiddle, Float),
      PSS_FIELD(ScaleEnd, Float),         PSS_FIELD(ScaleVariation, Float), PSS_FIELD(RotationStart, Float),
      PSS_FIELD(RotationMiddle, Float),   PSS_FIELD(RotationEnd, Float),    PSS_FIELD(RotationVariation, Float),
      PSS_FIELD(ColorStart, Color),       PSS_FIELD(ColorMiddle, Color),    PSS_FIELD(ColorEnd, Color),
      PSS_FIELD(ColorVariation, Float),   PSS_FIELD(AlphaVariation, Float), PSS_FIELD(MiddleTime, Float),
      PSS_FIELD(NewestFirst, Byte),
  };
  return fields;
}

#undef PSS_FIELD

namespace {
char* At(TParticleSettings& s, const TPssField& f) { return reinterpret_cast<char*>(&s) + f.Offset; }
const char* At(const TParticleSettings& s, const TPssField& f) {
  return reinterpret_cast<const char*>(&s) + f.Offset;
}

[[noreturn]] void Bad(const std::string& name, const std::string& value) {
  throw std::runtime_error("pss field " + name + ": bad value \"" + value + "\"");
}

// Base 0 lets the prefix choose the radix: 31 and 0x1F both give 31, and a leading 0 means octal,
// so 010 gives 8. The long long result holds the full uint32 range before the bounds are checked.
long long ParseInt(const std::string& name, const std::string& v, long long lo, long long hi) {
  // With no digits strtoll returns 0 and leaves end on the terminator, so empty text would
  // otherwise pass as 0.
  if (v.empty()) Bad(name, v);
  // strtoll sets errno on overflow but does not clear it on success, so an old error would reject
  // a good value.
  errno = 0;
  char* end = nullptr;
  const long long r = std::strtoll(v.c_str(), &end, 0);
  if (errno || *end || r < lo || r > hi) Bad(name, v);
  return r;
}
}  // namespace

std::string PssDump(const TParticleSettings& s) {
  std::string out;
  char buf[64];
  for (const TPssField& f : PssFields()) {
    const char* p = At(s, f);
    switch (f.Kind) {
      case TPssFieldKind::Int32: {
        int32_t v;
        std::memcpy(&v, p, 4);
        std::snprintf(buf, sizeof buf, "%d", v);
        break;
      }
      case TPssFieldKind::UInt32:
      case TPssFieldKind::Color: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        // The 0x prefix is what makes ParseInt read these digits as hex again.
        std::snprintf(buf, sizeof buf, "0x%08X", v);
        break;
      }
      case TPssFieldKind::Float: {
        float v;
        std::memcpy(&v, p, 4);
        std::snprintf(buf, sizeof buf, "%.9g", double(v));
        break;
      }
      case TPssFieldKind::Byte:
        // Where char is signed, a byte of 0xFF would print as 4294967295 without the uint8_t cast;
        // with it, 255.
        std::snprintf(buf, sizeof buf, "%u", unsigned(static_cast<uint8_t>(*p)));
        break;
    }
    out += f.Name;
    out += '=';
    out += buf;
    out += '\n';
  }
  return out;
}

void PssSet(TParticleSettings& s, const std::string& name, const std::string& value) {
  for (const TPssField& f : PssFields()) {
    if (name != f.Name) continue;
    char* p = At(s, f);
    switch (f.Kind) {
      case TPssFieldKind::Int32: {
        const int32_t v = static_cast<int32_t>(ParseInt(name, value, INT32_MIN, INT32_MAX));
        std::memcpy(p, &v, 4);
        return;
      }
      case TPssFieldKind::UInt32:
      case TPssFieldKind::Color: {
        const uint32_t v = static_cast<uint32_t>(ParseInt(name, value, 0, UINT32_MAX));
        std::memcpy(p, &v, 4);
        return;
      }
      case TPssFieldKind::Float: {
        if (value.empty()) Bad(name, value);
        char* end = nullptr;
        const float v = std::strtof(value.c_str(), &end);
        if (*end) Bad(name, value);
        std::memcpy(p, &v, 4);
        return;
      }
      case TPssFieldKind::Byte:
        *p = static_cast<char>(ParseInt(name, value, 0, 255));
        return;
    }
  }
  // Each case above returns, so only a name that matches no entry, case included, gets here.
  throw std::runtime_error("pss: unknown field \"" + name + "\"");
}

TParticleSettings PssFromAssignments(const std::vector<std::string>& assignments) {
  TParticleSettings s = ZeroParticleSettings();
  for (const std::string& a : assignments) {
    // Splits at the first '='. "Duration=" gives an empty value and "=5" an empty name, and PssSet
    // rejects both.
    const size_t eq = a.find('=');
    if (eq == std::string::npos) throw std::runtime_error("pss: expected NAME=VALUE, got \"" + a + "\"");
    // A field assigned twice keeps the later value.
    PssSet(s, a.substr(0, eq), a.substr(eq + 1));
  }
  return s;
}
