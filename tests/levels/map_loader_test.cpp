/*
 * Checks the reading of binary map files, from single text items up to whole maps, and the lookup
 * of object parameters by name. SmallMap writes a valid map field by field into a TFixture, which
 * remembers the offset of each field; the loader tests then load it whole, with one field patched,
 * or cut short. A bad file must raise an error that carries a byte offset, and a failed load must
 * leave the map loaded before it untouched.
 */
#include "levels/map_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "levels/map_stream.h"
#include "tests/support/temp_folder.h"

namespace {

// A small map written field by field, remembering where each field starts.
struct TFixture {
  std::string Bytes;
  // Start offset of each field by name. A name written again overwrites the earlier offset, so
  // "pname" and "pvalue" point at the fourth parameter, and "value2" at the check point's second
  // value instead of the header integer.
  std::map<std::string, size_t> At;

  // Call this before appending the field's bytes, as it records the current end of Bytes.
  void Mark(const std::string& name) { At[name] = Bytes.size(); }
  void Int(const std::string& name, int32_t v) {
    Mark(name);
    Bytes += Le32(v);
  }
  void Real(const std::string& name, double v) {
    Mark(name);
    Bytes += Le64(v);
  }
  // The recorded offset is that of the length in front of the text, so PatchInt on a text field
  // changes its declared length and leaves the characters alone.
  void Str(const std::string& name, std::string_view s) {
    Mark(name);
    TByteWriter w;
    w.Str(s);
    Bytes += w.Out;
  }
  // Overwrites the same number of bytes, so the other offsets stay valid. A misspelt name throws
  // from at() instead of patching offset 0.
  void PatchInt(const std::string& name, int32_t v) { Bytes.replace(At.at(name), 4, Le32(v)); }
  void PatchReal(const std::string& name, double v) { Bytes.replace(At.at(name), 8, Le64(v)); }
  static std::string Le32(int32_t v) {
    TByteWriter w;
    w.Int32(v);
    return w.Out;
  }
  static std::string Le64(double v) {
    TByteWriter w;
    w.F64(v);
    return w.Out;
  }
};

// The order of these calls is the file layout, and each count stands directly before its list.
// When a list here gets longer, its count has to be raised with it.
TFixture SmallMap() {
  TFixture f;
  f.Str("name", "test");
  f.Int("width", 3000);
  f.Int("height", 1000);
  f.Int("value1", 7);
  f.Int("value2", 8);
  f.Int("paramCount", 4);
  for (const char* v : {"back", "para", "true", "clouds"}) {
    f.Str("pname", "p");
    f.Str("pvalue", v);
  }
  f.Int("objectCount", 2);
  // object 0: the start point, no lists
  f.Real("x0", 100);
  f.Real("y0", 900);
  f.Real("z0", 5);
  f.Int("kind0", 999);
  f.Str("image0", "");
  for (const char* n : {"sp0", "ip0", "rp0", "st0", "cp0"}) f.Int(n, 0);
  // object 1: one entry in every list
  f.Real("x1", 112.5);
  f.Real("y1", -37.5);
  f.Real("z1", 2.5);
  f.Int("kind1", 570);
  f.Str("image1", "panel");
  f.Int("sp1", 1);
  f.Str("spName", "label");
  f.Str("spValue", "text");
  // The same name twice with different values, so that a lookup shows which entry wins: the last
  // one, 3.
  f.Int("ip1", 2);
  f.Str("ipName", "AI");
  f.Int("ipValue", 1);
  f.Str("ipName2", "AI");
  f.Int("ipValue2", 3);
  f.Int("rp1", 1);
  f.Str("rpName", "Speed");
  f.Real("rpValue", 1.25);
  f.Int("st1", 1);
  f.Str("string", "free");
  f.Int("cp1", 1);
  f.Real("cpX", 10);
  f.Real("cpY", 20);
  f.Int("valueCount", 2);
  f.Real("value", 0.5);
  f.Real("value2", 4);
  // Adds no bytes: it marks the offset just past the last field, where a missing start object is
  // reported and where the truncation loop stops.
  f.Mark("end");
  return f;
}

// An item is a 4-byte length followed by that many bytes. The text stops at the first zero byte,
// but the whole declared length is consumed: 6 bytes holding "ab", a zero and "cde" read as "ab"
// and move the offset to 4 + 6 = 10. A zero or negative length gives an empty text and consumes
// just the length field.
TEST(MapStream, TextItems) {
  struct Case {
    int32_t length;
    std::string bytes;
    std::string text;
    size_t consumed;
  } cases[] = {
      {0, "", "", 4},
      {-5, "", "", 4},
      {6, std::string("ab\0cde", 6), "ab", 10},
      {3, "xyz", "xyz", 7},
      {255, std::string(255, 'q'), std::string(255, 'q'), 259},
  };
  for (const auto& c : cases) {
    std::string data;
    data += TFixture::Le32(c.length);
    data += c.bytes;
    // Extra bytes after the item show that the reader stops at the declared length and not at the
    // end of the data.
    data += "tail";
    TMapStream in(data, "t.map");
    EXPECT_EQ(in.ReadStr("text").Text(), c.text) << c.length;
    EXPECT_EQ(in.Offset(), c.consumed) << c.length;
  }
}

// All 256 bytes of the long text are present, so it is refused for its length alone; 255 is the
// longest accepted, as the test above shows.
TEST(MapStream, RejectsLongAndShortTexts) {
  std::string tooLong;
  tooLong += TFixture::Le32(256);
  tooLong += std::string(256, 'a');
  std::string shortOfBytes;
  shortOfBytes += TFixture::Le32(3);
  shortOfBytes += "ab";
  // The long one is refused at its length field, the short one where its bytes run out.
  for (const auto& [data, offset] : {std::pair{tooLong, 0u}, std::pair{shortOfBytes, 4u}}) {
    TMapStream in(data, "t.map");
    try {
      in.ReadStr("image name");
      ADD_FAILURE() << "no error";
    } catch (const EMapError& e) {
      EXPECT_EQ(e.Offset, offset);
      EXPECT_NE(std::string(e.what()).find("t.map"), std::string::npos);
    }
  }
}

// Integers and reals are separate lists, so "Speed" can be 9 in one and 2.5 in the other. Names
// match by case, the last match wins, and a missing name reads as 0.
TEST(ObjectInfo, ParametersByLastExactName) {
  TObjectInfo o;
  o.IntParams = {{"AI", 1}, {"Speed", 9}, {"AI", 3}};
  o.RealParams = {{"Speed", 1.5}, {"Speed", 2.5}};
  EXPECT_EQ(o.GetInt("AI"), 3);
  EXPECT_EQ(o.GetInt("ai"), 0);
  EXPECT_EQ(o.GetInt("missing"), 0);
  EXPECT_EQ(o.GetReal("Speed"), 2.5);
  EXPECT_EQ(o.GetReal("speed"), 0.0);

  o.SetInt("nx", 4);
  ASSERT_EQ(o.IntParams.size(), 4u);
  // The first SetInt found no "nx" and appended it; this one must change that entry in place, so
  // the size stays at 4.
  o.SetInt("nx", 5);
  EXPECT_EQ(o.IntParams.size(), 4u);
  EXPECT_EQ(o.GetInt("nx"), 5);
  o.SetInt("AI", 7);  // the last of the two
  EXPECT_EQ(o.IntParams[0].Value, 1);
  EXPECT_EQ(o.IntParams[2].Value, 7);
}

TEST(MapLoader, ReadsEveryField) {
  TFixture f = SmallMap();
  f.Bytes += "ignored trailing bytes";
  TMapLoader m;
  m.LoadFromData(f.Bytes, "small.map");
  EXPECT_EQ(m.Info.Name, "test");
  EXPECT_EQ(m.Info.Width, 3000);
  EXPECT_EQ(m.Info.Height, 1000);
  EXPECT_EQ(m.Info.Value1, 7);
  EXPECT_EQ(m.Info.Value2, 8);
  ASSERT_EQ(m.Info.Params.size(), 4u);
  EXPECT_EQ(m.Info.Params[3].Value, "clouds");
  ASSERT_EQ(m.ObjectCount(), 2);
  // Loading gives one flag per object, all cleared.
  EXPECT_EQ(m.Created, std::vector<uint8_t>(2, 0));
  const TObjectInfo& o = m.Objects[1];
  EXPECT_EQ(o.X, 112.5);
  EXPECT_EQ(o.Y, -37.5);
  EXPECT_EQ(o.Z, 2.5);
  EXPECT_EQ(o.Kind, 570);
  EXPECT_EQ(o.ImageName, "panel");
  ASSERT_EQ(o.StrParams.size(), 1u);
  EXPECT_EQ(o.StrParams[0].Value, "text");
  EXPECT_EQ(o.GetInt("AI"), 3);
  EXPECT_EQ(o.GetReal("Speed"), 1.25);
  EXPECT_EQ(o.Strings, TStrArray{"free"});
  ASSERT_EQ(o.CheckPointCount(), 1);
  EXPECT_EQ(o.CheckPoints[0].X, 10);
  EXPECT_EQ(o.CheckPoints[0].Y, 20);
  EXPECT_EQ(o.CheckPoints[0].Values, (TRealArray{0.5, 4}));
}

TEST(MapLoader, MapWithoutObjects) {
  TFixture f = SmallMap();
  // Keeps everything before the object count, then writes a count of 0 in its place. The structure
  // check accepts that, while the default check also asks for a start object, kind 999 in
  // SmallMap.
  std::string empty = f.Bytes.substr(0, f.At["objectCount"]);
  empty += TFixture::Le32(0);
  TMapLoader m;
  m.LoadFromData(empty, "empty.map", TMapCheck::Structure);
  EXPECT_EQ(m.ObjectCount(), 0);
  EXPECT_TRUE(m.Created.empty());
  // A level needs its start object.
  EXPECT_THROW(m.LoadFromData(empty, "empty.map"), EMapError);
}

// Every damaged variant fails at the named field and leaves the loaded map as it was.
TEST(MapLoader, DamagedContentNamesTheOffset) {
  // Counts are compared with the bytes left before their list is read. Two check points need at
  // least 2 x (8 + 8 + 4) = 40 bytes, but 36 follow "cp1". For "rp1", 0x10000000 entries of at
  // least 12 bytes come to 3221225472, which no longer fits a signed 32-bit integer, so the
  // comparison must hold for such sizes too.
  struct Case {
    const char* field;
    bool real;
    double value;
    const char* message;
    const char* errorAt;  // the field whose offset the error names; "" = the same field
  } cases[] = {
      {"paramCount", false, -1, "negative", ""},
      {"paramCount", false, 3, "parameters", ""},
      {"objectCount", false, -2, "negative", ""},
      {"objectCount", false, 100, "exceeds", ""},
      {"objectCount", false, 0x7FFFFFFF, "exceeds", ""},
      {"sp1", false, 1000, "exceeds", ""},
      {"ip1", false, -1, "negative", ""},
      {"rp1", false, 0x10000000, "exceeds", ""},
      {"st1", false, -7, "negative", ""},
      {"cp1", false, 2, "exceeds", ""},
      {"valueCount", false, -1, "negative", ""},
      {"image1", false, 256, "bytes long", ""},
      {"spName", false, 1000, "bytes long", ""},
      {"x1", true, std::numeric_limits<double>::quiet_NaN(), "non-finite", ""},
      {"z0", true, -std::numeric_limits<double>::infinity(), "non-finite", ""},
      {"cpY", true, std::numeric_limits<double>::infinity(), "non-finite", ""},
      {"kind0", false, 998, "start object", "end"},
  };
  const TFixture good = SmallMap();
  for (const auto& c : cases) {
    TFixture f = good;
    if (c.real) f.PatchReal(c.field, c.value);
    else f.PatchInt(c.field, static_cast<int32_t>(c.value));
    TMapLoader m;
    m.LoadFromData(good.Bytes, "good.map");
    // A flag set after the good load; it still being set at the end shows that the failed load did
    // not replace the state.
    m.SetCreated(1, true);
    try {
      m.LoadFromData(f.Bytes, "bad.map");
      ADD_FAILURE() << c.field << ": no error";
    } catch (const EMapError& e) {
      // Changing "kind0" to 998 leaves a well-formed file. The fault shows up when the objects
      // have all been read, so its error names "end" instead of the patched field.
      const size_t at = good.At.at(*c.errorAt ? c.errorAt : c.field);
      EXPECT_EQ(e.Offset, at) << c.field;
      const std::string what = e.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << c.field << ": " << what;
      EXPECT_NE(what.find("bad.map"), std::string::npos) << what;
      EXPECT_NE(what.find("at byte " + std::to_string(at)), std::string::npos) << what;
    }
    EXPECT_EQ(m.Info.Name, "test") << c.field;
    EXPECT_EQ(m.ObjectCount(), 2) << c.field;
    EXPECT_TRUE(m.IsCreated(1)) << c.field;
  }
}

TEST(MapLoader, TruncationAtEveryOffsetKeepsThePreviousMap) {
  const TFixture f = SmallMap();
  const size_t end = f.At.at("end");
  ASSERT_EQ(end, f.Bytes.size());
  for (size_t n = 0; n < end; ++n) {
    TMapLoader m;
    m.LoadFromData(f.Bytes, "good.map");
    // Both loads use the same content, so ordinary fields could not tell the old objects from
    // newly read ones. The marker is in no file and can survive only if the old objects do.
    m.Objects[0].SetInt("marker", 1);
    m.SetCreated(0, true);
    try {
      m.LoadFromData(std::string_view(f.Bytes).substr(0, n), "cut.map");
      ADD_FAILURE() << "no error at length " << n;
    } catch (const EMapError& e) {
      // The error may name a field that starts before the cut, but no offset beyond the data that
      // was given.
      EXPECT_LE(e.Offset, n);
      // Either a read runs out, or a count already asks for more than is left.
      const std::string what = e.what();
      EXPECT_TRUE(what.find("file ends") != std::string::npos ||
                  what.find("exceeds") != std::string::npos)
          << what;
    }
    ASSERT_EQ(m.ObjectCount(), 2) << n;
    EXPECT_EQ(m.Objects[0].GetInt("marker"), 1) << n;
    EXPECT_TRUE(m.IsCreated(0)) << n;
    EXPECT_EQ(m.Info.Width, 3000) << n;
  }
}

TEST(MapLoader, FileOpenClearAndIndexing) {
  TMapLoader m;
  EXPECT_THROW(m.LoadFromFile("/nonexistent/level1.map"), EMapOpenError);

  const TTempFolder folder("map_loader_test");
  const std::string path = folder.Write("level.map", SmallMap().Bytes);
  EXPECT_TRUE(m.LoadFromFile(path));
  EXPECT_EQ(m.ObjectCount(), 2);

  // With two objects the valid indexes are 0 and 1. Others are ignored on writing and give false
  // or a null pointer on reading; the unchanged flags after the loop confirm that nothing was
  // written.
  for (int32_t i : {-1, 2, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
    m.SetCreated(i, true);
    EXPECT_FALSE(m.IsCreated(i));
    EXPECT_EQ(m.Object(i), nullptr);
  }
  EXPECT_EQ(m.Created, std::vector<uint8_t>(2, 0));

  // Clear goes back to the default size and values, not to zeros.
  m.Clear();
  EXPECT_EQ(m.Info.Width, 800);
  EXPECT_EQ(m.Info.Height, 600);
  EXPECT_EQ(m.Info.Value1, 10);
  EXPECT_EQ(m.Info.Value2, 10);
  EXPECT_TRUE(m.Info.Name.empty());
  EXPECT_TRUE(m.Info.Params.empty());
  EXPECT_EQ(m.ObjectCount(), 0);
  EXPECT_TRUE(m.Created.empty());
}

}  // namespace
