#pragma once
// The level map file in its raw form (every length field and byte as in the file), its
// writer, and its JSON form for `gamedata map dump` / `build`. The raw form keeps what the
// game's reader drops (negative lengths, bytes after a zero byte, bytes after the last
// object), so a dumped map builds back byte for byte.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "levels/map_loader.h"
#include "levels/map_stream.h"
#include "tools/lib/json.h"

struct TRawStrParam {
  TRawStr Name, Value;
};
struct TRawIntParam {
  TRawStr Name;
  int32_t Value = 0;
};
struct TRawRealParam {
  TRawStr Name;
  double Value = 0;
};
struct TRawCheckPoint {
  double X = 0, Y = 0;
  std::vector<double> Values;
};
struct TRawObject {
  double X = 0, Y = 0, Z = 0;
  int32_t Kind = 0;
  TRawStr ImageName;
  std::vector<TRawStrParam> StrParams;
  std::vector<TRawIntParam> IntParams;
  std::vector<TRawRealParam> RealParams;
  std::vector<TRawStr> Strings;
  std::vector<TRawCheckPoint> CheckPoints;
};
struct TRawMap {
  TRawStr Name;
  int32_t Width = 800, Height = 600, Value1 = 10, Value2 = 10;
  std::vector<TRawStrParam> Params;
  std::vector<TRawObject> Objects;
  std::string Trailing;  // bytes after the last object
};

// The structure only (counts, lengths, truncation); it does not ask for a start object,
// four header parameters or finite positions, so any map the game reads can be dumped and
// a broken one can still be inspected. Throws EMapError.
TRawMap ParseRawMap(std::string_view data, const std::string& fileName);
std::string WriteRawMap(const TRawMap& map);

// A raw map made from the game's model, every text written with its own length.
TRawMap RawMapFromModel(const TMapInfo& info, const std::vector<TObjectInfo>& objects);
inline std::string WriteMap(const TMapInfo& info, const std::vector<TObjectInfo>& objects) {
  return WriteRawMap(RawMapFromModel(info, objects));
}

// Texts become UTF-8 JSON strings; a text whose bytes the plain string cannot give back
// becomes {"text", "length", "bytes" (hex)}; a non-finite real becomes its bits as "0x..." hex.
TJson RawMapToJson(const TRawMap& map);
// Throws std::runtime_error naming the JSON member that is wrong.
TRawMap RawMapFromJson(const TJson& json);

// The two directions of the tool: map bytes to JSON text and back.
std::string MapToJsonText(std::string_view mapBytes, const std::string& fileName);
std::string MapFromJsonText(std::string_view jsonText);
