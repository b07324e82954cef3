#include <gtest/gtest.h>

#include <limits>

#include "levels/map_loader.h"
#include "platform/text1251.h"
#include "tests/support/temp_folder.h"
#include "tools/lib/commands.h"
#include "tools/lib/map_json.h"
#include "tools/lib/standin.h"

namespace {

// Takes the length apart from the bytes, so a string can claim a length it does not have, such as
// -5 with no bytes.
TRawStr Raw(int32_t length, std::string bytes) { return TRawStr{length, std::move(bytes)}; }
TRawStr Text(const std::string& s) { return Raw(int32_t(s.size()), s); }

// Everything the game's reader would drop or the JSON could lose.
std::string OddMap() {
  TRawMap m;
  m.Name = Text(W1251("Уровень первый"));
  m.Width = -3;
  m.Height = std::numeric_limits<int32_t>::max();
  m.Value1 = std::numeric_limits<int32_t>::min();
  // The second pair holds two empty strings that differ only in stored length, -5 and 0. The third
  // has a zero byte inside, so its six bytes are counted explicitly.
  m.Params = {{Text("a"), Text("back")}, {Raw(-5, ""), Raw(0, "")},
              {Text("c"), Raw(6, std::string("ab\0cd\xff", 6))}, {Text("d"), Text("\"q\\\n\t\x01")}};
  TRawObject o;
  // Equal to 0.0 in a comparison, yet its sign bit must come back.
  o.X = -0.0;
  o.Y = 0.1;
  o.Z = 1e-310;  // subnormal
  o.Kind = 999;
  o.ImageName = Text("\x98");  // no Unicode character for it
  o.StrParams = {{Text(W1251("имя")), Text(W1251("ёЁ"))}};
  // The same name twice: the pairs must stay a list in order, since a keyed object would keep only
  // one.
  o.IntParams = {{Text("AI"), -1}, {Text("AI"), 3}};
  o.RealParams = {{Text("nan"), std::numeric_limits<double>::quiet_NaN()},
                  {Text("inf"), -std::numeric_limits<double>::infinity()},
                  {Text("big"), 1.7976931348623157e308}};
  o.Strings = {Raw(-1, ""), Text(std::string(255, 'z'))};
  // One point has no extra numbers and one has two; 1.0 / 3 returns exactly only if enough digits
  // are written.
  o.CheckPoints = {{1.5, -2.25, {}}, {3, 4, {0.3, 1.0 / 3}}};
  // A default object follows the full one, so empty lists are covered as well.
  m.Objects = {o, TRawObject{}};
  // Bytes after the last object have to be carried through the JSON too.
  m.Trailing = std::string("\0\x01junk", 6);
  return WriteRawMap(m);
}

TEST(GamedataMap, RoundTripsByteForByte) {
  const std::string bytes = OddMap();
  const std::string json = MapToJsonText(bytes, "odd.map");
  EXPECT_EQ(MapFromJsonText(json), bytes);
  // Texts appear as UTF-8; a second dump is the same text.
  EXPECT_NE(json.find("Уровень первый"), std::string::npos);
  EXPECT_NE(json.find("\"ёЁ\""), std::string::npos);
  // The name passed in differs from the first dump, which shows that it does not reach the JSON.
  EXPECT_EQ(MapToJsonText(MapFromJsonText(json), "again.map"), json);
}

TEST(GamedataMap, CommandsWriteAndReadFiles) {
  const TTempFolder folder("gamedata_map");
  const std::string bytes = OddMap();
  const std::string map = folder.Write("gm_in.map", bytes), out = folder.File("gm_out.map");
  const std::string json = folder.Write("gm.json", MapToJsonText(bytes, map));
  EXPECT_EQ(CmdMap({"build", json, out}), 0);
  EXPECT_EQ(folder.Read("gm_out.map"), bytes);
  // An unknown subcommand answers 2, while bad input to a known one throws, as checked below.
  EXPECT_EQ(CmdMap({"frobnicate"}), 2);
  folder.Write("gm.json", "{\"name\": 5}");
  EXPECT_THROW(CmdMap({"build", json, out}), std::runtime_error);
}

TEST(GamedataMap, DumpedMapLoadsInTheGame) {
  TMapInfo info;
  info.Params = {{"0", "b"}, {"1", "p"}, {"2", "true"}, {"3", "c"}};
  TObjectInfo start;
  start.Kind = 999;
  start.X = 100;
  TObjectInfo tile;
  tile.Kind = 5;
  tile.ImageName = W1251("плитка");
  tile.IntParams = {{"nx", 2}};
  const std::string bytes = WriteMap(info, {start, tile});
  TMapLoader m;
  // The loader gets the bytes rebuilt from JSON, not the ones WriteMap made.
  m.LoadFromData(MapFromJsonText(MapToJsonText(bytes, "m.map")), "m.map");
  ASSERT_EQ(m.ObjectCount(), 2);
  EXPECT_EQ(m.Objects[1].ImageName, W1251("плитка"));
  EXPECT_EQ(m.Objects[1].GetInt("nx"), 2);
}

TEST(GamedataMap, RejectsBadJson) {
  const std::string good = MapToJsonText(OddMap(), "odd.map");
  // Each case swaps one piece of good JSON for a bad one and names what the error must mention,
  // usually the path of the field. For example, 3000000000 is a whole number but exceeds the
  // 32-bit limit of 2147483647, and length 7 contradicts the six bytes given.
  struct Case {
    std::string from, to, message;
  } cases[] = {
      {"\"kind\": 999", "\"kind\": 1.5", "objects[0].kind"},
      {"\"kind\": 999", "\"kind\": 3000000000", "objects[0].kind"},
      {"\"width\": -3", "\"width\": \"wide\"", "width"},
      {"\"length\": 6", "\"length\": 7", "params[2].value"},
      {"\"value\": \"back\"", "\"value\": \"\\u4e2d\"", "Windows-1251"},
      {"\"value\": \"back\"", "\"value\": \"back", "JSON"},
      {"\"x\": 1.5", "\"x\": \"0x12\"", "checkPoints[0].x"},
      {"\"intParams\"", "\"intParamz\"", "intParams"},
  };
  for (const auto& c : cases) {
    std::string json = good;
    const size_t at = json.find(c.from);
    // Stops the test if the dump no longer contains the text to replace, as the case would then
    // change nothing.
    ASSERT_NE(at, std::string::npos) << c.from;
    json.replace(at, c.from.size(), c.to);
    try {
      MapFromJsonText(json);
      // Reached only when the bad JSON was accepted without an exception.
      ADD_FAILURE() << c.to << ": no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(GamedataMap, DumpRefusesDamagedStructure) {
  const std::string bytes = OddMap();
  // Forty bytes end the data well before the objects.
  EXPECT_THROW(MapToJsonText(std::string_view(bytes).substr(0, 40), "cut.map"), EMapError);
}

TEST(GamedataMap, StandinLevelsLoadAndRoundTrip) {
  TStandinData data;
  AddStandinMaps(data);
  for (int level = 1; level <= 30; ++level) {
    const std::string name = "data/level" + std::to_string(level) + ".map";
    // Checked first because operator[] below would quietly insert an empty file under a missing
    // name.
    ASSERT_EQ(data.Files.count(name), 1u) << name;
    const std::string& bytes = data.Files[name];
    TMapLoader m;
    m.LoadFromData(bytes, name);
    EXPECT_GT(m.ObjectCount(), 10) << name;
    EXPECT_EQ(MapFromJsonText(MapToJsonText(bytes, name)), bytes) << name;
  }
}

}  // namespace
