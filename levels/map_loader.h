#pragma once
// The level map: a header and the list of map objects, read from ".\data\levelN.map".
// Game objects keep their map index and read their settings from their TObjectInfo.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "levels/map_stream.h"
#include "platform/textfile.h"

struct TStrParam {
  std::string Name, Value;
};
struct TIntParam {
  std::string Name;
  int32_t Value = 0;
};
struct TRealParam {
  std::string Name;
  double Value = 0;
};
using TStrParams = std::vector<TStrParam>;
using TIntParams = std::vector<TIntParam>;
using TRealParams = std::vector<TRealParam>;
using TStrArray = std::vector<std::string>;
using TRealArray = std::vector<double>;

// A path point in map pixels; Values[0] is the wait there.
struct TCheckPoint {
  double X = 0, Y = 0;
  TRealArray Values;
};

class TObjectInfo {
 public:
  double X = 0, Y = 0, Z = 0;
  int32_t Kind = 0;
  std::string ImageName;
  TIntParams IntParams;
  TRealParams RealParams;
  TStrParams StrParams;
  std::vector<TCheckPoint> CheckPoints;
  TStrArray Strings;

  // The last parameter of exactly that name (case-sensitive); 0 when there is none.
  int32_t GetInt(std::string_view name) const;
  double GetReal(std::string_view name) const;
  // Changes the last parameter of that name, or appends one.
  void SetInt(std::string_view name, int32_t value);
  int32_t CheckPointCount() const { return static_cast<int32_t>(CheckPoints.size()); }

  // One object record.
  void Read(TMapStream& in);
};

struct TMapInfo {
  std::string Name;
  int32_t Width = 800, Height = 600;
  int32_t Value1 = 10, Value2 = 10;
  // Used by position: 0 fixed background, 1 parallax background, 2 "true" for tile shine,
  // 3 cloud image. A map must have all four.
  TStrParams Params;
};

inline constexpr size_t MapHeaderParamsNeeded = 4;
inline constexpr int32_t StartObjectKind = 999;

// The file could not be opened or read (the level reports "file not exists").
class EMapOpenError : public EInOutError {
 public:
  EMapOpenError(const std::string& fileName, const std::string& message) : EInOutError(message), FileName(fileName) {}
  std::string FileName;
};

// What a read asks of the content beyond its structure.
enum class TMapCheck {
  Structure,  // counts, lengths, truncation, finite positions
  Level,      // also the four header parameters and a start object, which a level needs
};

class TMapLoader {
 public:
  TMapLoader() { Clear(); }

  TMapInfo Info;
  std::vector<TObjectInfo> Objects;  // by map index
  // One flag per object: 1 while a tile sprite exists for it.
  std::vector<uint8_t> Created;

  // Back to an empty 800 x 600 map.
  void Clear();
  // Reads a map file (a real path). Throws EMapOpenError when it cannot be opened and
  // EMapError when its content is damaged; the current map is then left as it was.
  bool LoadFromFile(const std::string& path, TMapCheck check = TMapCheck::Level);
  // The same on bytes already in memory; fileName names them in errors.
  void LoadFromData(std::string_view data, const std::string& fileName,
                    TMapCheck check = TMapCheck::Level);

  int32_t ObjectCount() const { return static_cast<int32_t>(Objects.size()); }
  // None when the index is not a map index.
  TObjectInfo* Object(int32_t index);
  const TObjectInfo* Object(int32_t index) const;
  // Out-of-range indexes read as 0 and are not written.
  bool IsCreated(int32_t index) const;
  void SetCreated(int32_t index, bool created);
};

// Files past this size are refused rather than read into memory.
inline constexpr size_t MaxMapFileBytes = 64u << 20;
