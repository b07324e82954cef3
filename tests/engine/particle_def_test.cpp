// The 136-byte particle definition: field offsets, short entries, and the by-name text form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/particle_def.h"
#include "tools/lib/pss.h"

namespace {

// Stores v low byte first by shifting, so the bytes come out the same on a host of either byte
// order: 0x504 at offset 12 becomes 04 05 00 00. It overwrites in place and never grows the
// string, so b must already hold off + 4 bytes.
void PutU32(std::string& b, size_t off, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutF32(std::string& b, size_t off, float v) {
  // Copying the bits, not converting the value, keeps the exact float pattern: 1.5f is 0x3FC00000
  // and lands as 00 00 C0 3F.
  uint32_t u;
  std::memcpy(&u, &v, 4);
  PutU32(b, off, u);
}

// Every field a distinct value, written at the offsets of the record's layout.
std::string DistinctBytes() {
  // Starting from zeros matters for the bytes no line below sets, 41 to 43 and 133 to 135 after
  // the two one-byte flags. The tests compare all 136 bytes, so the packer has to write zeros
  // there too.
  std::string b(136, '\0');
  PutU32(b, 0, 3);
  PutU32(b, 4, 9);
  PutU32(b, 8, 0xDDCCBBAA);
  PutU32(b, 12, 0x504);
  PutU32(b, 16, 250);
  // Each pair is an offset and its value. The offsets are small whole numbers, which a float holds
  // exactly, so the cast back to size_t loses nothing. The values are exact in binary as well,
  // which lets the tests compare without a tolerance.
  const float floats[][2] = {{20, 1.5f},   {24, 0.25f},  {28, 0.75f},  {32, 3.125f}, {36, 0.5f},
                             {44, 11},     {48, 22},     {52, 33},     {56, 44},     {60, 55},
                             {64, 66},     {68, 77},     {72, 88},     {76, 1.25f},  {80, 2.25f},
                             {84, 3.25f},  {88, 0.125f}, {92, -1},     {96, -2},     {100, -3},
                             {104, 0.375f}, {120, 0.625f}, {124, 0.875f}, {128, 0.4375f}};
  for (const auto& f : floats) PutF32(b, static_cast<size_t>(f[0]), f[1]);
  b[40] = 1;
  PutU32(b, 108, 0x11223344);
  PutU32(b, 112, 0x55667788);
  PutU32(b, 116, 0x99AABBCC);
  b[132] = 1;
  return b;
}

// The same 34 values as DistinctBytes, by name and in offset order. The two must change together,
// since the tests expect both to give identical bytes.
const char* const DistinctAssignments[] = {
    "FirstPattern=3",       "LastPattern=9",       "Reserved=0xDDCCBBAA",  "DrawFx=0x504",
    "EmitRate=250",         "Duration=1.5",        "LifeMin=0.25",         "LifeMax=0.75",
    "Direction=3.125",      "Spread=0.5",          "FollowMotion=1",       "SpeedMin=11",
    "SpeedMax=22",          "GravityMin=33",       "GravityMax=44",        "RadialMin=55",
    "RadialMax=66",         "TangentialMin=77",    "TangentialMax=88",     "ScaleStart=1.25",
    "ScaleMiddle=2.25",     "ScaleEnd=3.25",       "ScaleVariation=0.125", "RotationStart=-1",
    "RotationMiddle=-2",    "RotationEnd=-3",      "RotationVariation=0.375", "ColorStart=0x11223344",
    "ColorMiddle=0x55667788", "ColorEnd=0x99AABBCC", "ColorVariation=0.625", "AlphaVariation=0.875",
    "MiddleTime=0.4375",    "NewestFirst=1",
};

TEST(ParticleDefinition, EveryFieldReadsFromItsOffset) {
  const TParticleSettings s = ParticleSettingsFromBytes(DistinctBytes());
  EXPECT_EQ(s.FirstPattern, 3);
  EXPECT_EQ(s.LastPattern, 9);
  EXPECT_EQ(s.DrawFx, 0x504);
  EXPECT_EQ(s.EmitRate, 250);
  // Pairs with want by position, in offset order without the integers, flags and colours. A
  // failure prints only the index: 2, for example, is LifeMax at offset 28.
  const float got[] = {s.Duration,      s.LifeMin,       s.LifeMax,        s.Direction,      s.Spread,
                       s.SpeedMin,      s.SpeedMax,      s.GravityMin,     s.GravityMax,     s.RadialMin,
                       s.RadialMax,     s.TangentialMin, s.TangentialMax,  s.ScaleStart,     s.ScaleMiddle,
                       s.ScaleEnd,      s.ScaleVariation, s.RotationStart, s.RotationMiddle, s.RotationEnd,
                       s.RotationVariation, s.ColorVariation, s.AlphaVariation, s.MiddleTime};
  const float want[] = {1.5f, 0.25f, 0.75f, 3.125f, 0.5f, 11, 22, 33, 44, 55, 66, 77,
                        88,   1.25f, 2.25f, 3.25f,  0.125f, -1, -2, -3, 0.375f, 0.625f, 0.875f, 0.4375f};
  for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(got[i], want[i]) << "float field " << i;
  EXPECT_EQ(s.FollowMotion, 1);
  EXPECT_EQ(s.NewestFirst, 1);
  EXPECT_EQ(s.ColorStart, 0x11223344u);
  EXPECT_EQ(s.ColorMiddle, 0x55667788u);
  EXPECT_EQ(s.ColorEnd, 0x99AABBCCu);
  // Also covers Reserved, which no line above reads: its 0xDDCCBBAA has to survive the round trip
  // at offset 8.
  EXPECT_EQ(ParticleSettingsToBytes(s), DistinctBytes());
}

TEST(ParticleDefinition, NamedFieldsPackToTheSameBytesAndDumpBack) {
  const std::vector<std::string> assignments(std::begin(DistinctAssignments), std::end(DistinctAssignments));
  const TParticleSettings packed = PssFromAssignments(assignments);
  EXPECT_EQ(ParticleSettingsToBytes(packed), DistinctBytes());
  // A field added to PssFields without an assignment in the list above fails here.
  EXPECT_EQ(PssFields().size(), assignments.size());

  // The dump is itself a list of assignments that rebuilds the record.
  std::vector<std::string> lines;
  std::istringstream dump(PssDump(packed));
  for (std::string line; std::getline(dump, line);) lines.push_back(line);
  EXPECT_EQ(lines.size(), PssFields().size());
  EXPECT_EQ(lines[0], "FirstPattern=3");
  EXPECT_TRUE(SameParticleSettings(PssFromAssignments(lines), packed));
}

TEST(ParticleDefinition, ShortEntryReadsWithAZeroTailAndLongOneIsCut) {
  const std::string full = DistinctBytes();
  // 22 bytes hold the five integers and two bytes of Duration. Those two are the zero low half of
  // 1.5f, so Duration comes back as 0.
  const TParticleSettings s = ParticleSettingsFromBytes(full.substr(0, 22));  // half of Duration
  EXPECT_EQ(s.FirstPattern, 3);
  EXPECT_EQ(s.EmitRate, 250);
  const std::string back = ParticleSettingsToBytes(s);
  EXPECT_EQ(back.substr(0, 22), full.substr(0, 22));
  // 136 - 22 = 114 bytes that the short entry did not supply.
  EXPECT_EQ(back.substr(22), std::string(114, '\0'));

  EXPECT_EQ(ParticleSettingsToBytes(ParticleSettingsFromBytes("")), std::string(136, '\0'));
  EXPECT_EQ(ParticleSettingsToBytes(ParticleSettingsFromBytes(full + "extra")), full);
}

TEST(ParticleDefinition, BadNamedValuesAreRefusedNamingTheField) {
  // Each row breaks one rule: an unknown name, a fraction for a whole number, 256 for a one-byte
  // flag, text for a real, a negative colour, and a name without a value.
  const char* const bad[][2] = {{"Nope=1", "Nope"},          {"EmitRate=1.5", "EmitRate"},
                                {"FollowMotion=256", "FollowMotion"}, {"LifeMin=abc", "LifeMin"},
                                {"ColorStart=-1", "ColorStart"}, {"Duration", "Duration"}};
  for (const auto& c : bad) {
    // Caught by hand because the message has to name the field. ADD_FAILURE does not stop the
    // loop, so the remaining rows are still tried after one is wrongly accepted.
    try {
      PssFromAssignments({c[0]});
      ADD_FAILURE() << c[0] << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c[1]), std::string::npos) << e.what();
    }
  }
  // Non-finite reals can be written on purpose, for fixtures of damaged data.
  EXPECT_TRUE(std::isnan(PssFromAssignments({"Duration=nan"}).Duration));
}

}  // namespace
