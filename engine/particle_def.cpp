/*
 * Converts a particle definition between its stored 136-byte record and the in-memory struct. One
 * field walk drives both directions: a reader functor fills the fields and a writer functor emits
 * them, so the two cannot disagree on order. Short records are padded before the walk starts, and
 * unused bytes travel along unchanged.
 */
#include "engine/particle_def.h"

#include <cstring>

#include "platform/byte_stream.h"

namespace {

// The record's fields in file order; f is called with each (the unused bytes as arrays).
template <class TSettings, class F>
void EachField(TSettings& s, F&& f) {
  // Comma operators run left to right, so this sequence is the file layout; a field added to the
  // struct needs a call here too.
  f(s.FirstPattern), f(s.LastPattern), f(s.Reserved), f(s.DrawFx), f(s.EmitRate), f(s.Duration);
  f(s.LifeMin), f(s.LifeMax), f(s.Direction), f(s.Spread), f(s.FollowMotion), f(s.Pad1);
  f(s.SpeedMin), f(s.SpeedMax), f(s.GravityMin), f(s.GravityMax), f(s.RadialMin), f(s.RadialMax);
  f(s.TangentialMin), f(s.TangentialMax);
  f(s.ScaleStart), f(s.ScaleMiddle), f(s.ScaleEnd), f(s.ScaleVariation);
  f(s.RotationStart), f(s.RotationMiddle), f(s.RotationEnd), f(s.RotationVariation);
  f(s.ColorStart), f(s.ColorMiddle), f(s.ColorEnd), f(s.ColorVariation), f(s.AlphaVariation);
  f(s.MiddleTime), f(s.NewestFirst), f(s.Pad2);
}

struct TFieldReader {
  TByteReader& R;
  void operator()(int32_t& v) const { v = R.ReadInt32(); }
  void operator()(uint32_t& v) const { v = R.ReadUInt32(); }
  void operator()(float& v) const { v = R.ReadF32(); }
  void operator()(uint8_t& v) const { v = R.ReadUInt8(); }
  template <size_t N>
  void operator()(uint8_t (&v)[N]) const {
    std::memcpy(v, R.ReadBytes(N, "unused bytes").data(), N);
  }
};

struct TFieldWriter {
  TByteWriter& W;
  void operator()(int32_t v) const { W.Int32(v); }
  void operator()(uint32_t v) const { W.UInt32(v); }
  void operator()(float v) const { W.F32(v); }
  void operator()(uint8_t v) const { W.UInt8(v); }
  template <size_t N>
  void operator()(const uint8_t (&v)[N]) const {
    W.Bytes({reinterpret_cast<const char*>(v), N});
  }
};

}  // namespace

TParticleSettings ZeroParticleSettings() {
  TParticleSettings s;
  std::memset(&s, 0, sizeof s);
  return s;
}

TParticleSettings ParticleSettingsFromBytes(std::string_view bytes) {
  std::string record(bytes.substr(0, ParticleSettingsSize));
  // A 40-byte record fills the fields up to Spread; the padding makes FollowMotion and everything
  // after it read as zero.
  record.resize(ParticleSettingsSize, '\0');
  TByteReader r(record, "particle definition");
  TParticleSettings s = ZeroParticleSettings();
  EachField(s, TFieldReader{r});
  return s;
}

std::string ParticleSettingsToBytes(const TParticleSettings& s) {
  TByteWriter w;
  EachField(s, TFieldWriter{w});
  return std::move(w.Out);
}

bool SameParticleSettings(const TParticleSettings& a, const TParticleSettings& b) {
  // Raw bytes count, unused ones included, so 0.0 and -0.0 differ while two NaNs with identical
  // bits match.
  return std::memcmp(&a, &b, ParticleSettingsSize) == 0;
}
