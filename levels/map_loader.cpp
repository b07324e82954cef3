/*
 * Reads a map from a file or from memory and keeps it as header, objects and one created flag per
 * object. LoadFromFile fetches the bytes and passes them to LoadFromData, which takes the fields
 * from a TMapStream strictly in file order; each list is a count followed by its entries. Failures
 * are thrown, and the map held before stays whole. Objects and Created share one index, so they
 * must be replaced or emptied together.
 */
#include "levels/map_loader.h"

#include "platform/whole_file.h"

namespace {

// Each list reader empties the target, reads the count and the entries in order.
void ReadStrParams(TMapStream& in, TStrParams& list, const char* what) {
  list.clear();
  // The count goes through ReadCount, together with the smallest size of an entry, before resize
  // allocates anything. The other list readers keep the same order.
  const int32_t n = in.ReadCount(what, MinStrParamBytes);
  list.resize(size_t(n));
  for (auto& p : list) {
    p.Name = in.ReadStr("parameter name").Text();
    p.Value = in.ReadStr("parameter value").Text();
  }
}

void ReadIntParams(TMapStream& in, TIntParams& list) {
  list.clear();
  const int32_t n = in.ReadCount("integer parameter count", MinIntParamBytes);
  list.resize(size_t(n));
  for (auto& p : list) {
    p.Name = in.ReadStr("parameter name").Text();
    p.Value = in.ReadInt32("integer parameter value");
  }
}

void ReadRealParams(TMapStream& in, TRealParams& list) {
  list.clear();
  const int32_t n = in.ReadCount("real parameter count", MinRealParamBytes);
  list.resize(size_t(n));
  for (auto& p : list) {
    p.Name = in.ReadStr("parameter name").Text();
    p.Value = in.ReadF64("real parameter value");
  }
}

void ReadStrArray(TMapStream& in, TStrArray& list) {
  list.clear();
  const int32_t n = in.ReadCount("string count", MinStrBytes);
  list.resize(size_t(n));
  for (auto& s : list) s = in.ReadStr("string").Text();
}

void ReadRealArray(TMapStream& in, TRealArray& list) {
  list.clear();
  const int32_t n = in.ReadCount("waypoint value count", MinRealBytes);
  list.resize(size_t(n));
  // Waypoint values go through ReadF64, while positions go through ReadFiniteF64.
  for (auto& v : list) v = in.ReadF64("waypoint value");
}

}  // namespace

// Searches from the end, so the last of several entries with the same name wins: "nx" 3 followed
// by "nx" 7 gives 7. A missing name gives 0, which the caller cannot tell from a stored 0.
int32_t TObjectInfo::GetInt(std::string_view name) const {
  for (auto it = IntParams.rbegin(); it != IntParams.rend(); ++it)
    if (it->Name == name) return it->Value;
  return 0;
}

double TObjectInfo::GetReal(std::string_view name) const {
  for (auto it = RealParams.rbegin(); it != RealParams.rend(); ++it)
    if (it->Name == name) return it->Value;
  return 0.0;
}

// Searches in the same direction as GetInt, so it changes the very entry GetInt would return. It
// appends only when the name is missing, so setting "nx" again does not lengthen the list.
void TObjectInfo::SetInt(std::string_view name, int32_t value) {
  for (auto it = IntParams.rbegin(); it != IntParams.rend(); ++it)
    if (it->Name == name) {
      it->Value = value;
      return;
    }
  IntParams.push_back({std::string(name), value});
}

// The order of these reads is the file layout. The stream has no field markers to resynchronise
// on, so a swapped or missing read would shift every field after it.
void TObjectInfo::Read(TMapStream& in) {
  X = in.ReadFiniteF64("object X");
  Y = in.ReadFiniteF64("object Y");
  Z = in.ReadFiniteF64("object Z");
  Kind = in.ReadInt32("object kind");
  ImageName = in.ReadStr("image name").Text();
  ReadStrParams(in, StrParams, "text parameter count");
  ReadIntParams(in, IntParams);
  ReadRealParams(in, RealParams);
  ReadStrArray(in, Strings);
  CheckPoints.clear();
  const int32_t m = in.ReadCount("waypoint count", MinCheckPointBytes);
  CheckPoints.resize(size_t(m));
  // Each waypoint carries its own list of values, with its own count, right after its coordinates.
  for (auto& cp : CheckPoints) {
    cp.X = in.ReadFiniteF64("waypoint X");
    cp.Y = in.ReadFiniteF64("waypoint Y");
    ReadRealArray(in, cp.Values);
  }
}

void TMapLoader::Clear() {
  Info = TMapInfo{};
  while (!Objects.empty()) Objects.pop_back();  // the last first
  Created.clear();
}

void TMapLoader::LoadFromData(std::string_view data, const std::string& fileName,
                              TMapCheck check) {
  const bool level = check == TMapCheck::Level;
  TMapStream in(data, fileName);
  // Parse into a new map; the current one is replaced only once all of it has been read.
  TMapLoader map;
  map.Info.Name = in.ReadStr("map name").Text();
  map.Info.Width = in.ReadInt32("map width");
  map.Info.Height = in.ReadInt32("map height");
  map.Info.Value1 = in.ReadInt32("header value 1");
  map.Info.Value2 = in.ReadInt32("header value 2");
  // Remembered before the list is read, so the error below points to where the parameters begin
  // and not past them.
  const size_t paramsAt = in.Offset();
  ReadStrParams(in, map.Info.Params, "header parameter count");
  // Only a level check insists on these; Build reads header parameters by fixed index.
  if (level && map.Info.Params.size() < MapHeaderParamsNeeded)
    in.Fail(paramsAt, "header has " + std::to_string(map.Info.Params.size()) +
                          " parameters, the level needs " +
                          std::to_string(MapHeaderParamsNeeded));
  const int32_t n = in.ReadCount("object count", MinObjectBytes);
  map.Objects.resize(size_t(n));
  bool hasStart = false;
  for (auto& obj : map.Objects) {
    obj.Read(in);
    // Collects over all objects, so the start object may stand anywhere in the list and may occur
    // more than once.
    hasStart |= obj.Kind == StartObjectKind;
  }
  if (level && !hasStart) in.Fail(in.Offset(), "map has no start object (kind 999)");
  // All flags start at 0, so no tile counts as placed yet.
  map.Created.assign(map.Objects.size(), 0);

  // Parsing is over here, so the three parts change together. Pointers that Object returned for
  // the old map are no longer valid afterwards.
  Info = std::move(map.Info);
  Objects = std::move(map.Objects);
  Created = std::move(map.Created);
}

bool TMapLoader::LoadFromFile(const std::string& path, TMapCheck check) {
  std::string data;
  try {
    data = ReadWholeFile(path, MaxMapFileBytes, ThrowMapError);
  } catch (const EInOutError& e) {
    // Turned into its own type so that TGameLevel::Load can report a file that could not be read
    // apart from one with bad content.
    throw EMapOpenError(path, e.what());
  }
  LoadFromData(data, path, check);
  // The result is true whenever the call returns at all.
  return true;
}

// The pointer leads into Objects itself, so changes through it alter the map, and it lasts only
// until the list is resized or replaced. An index out of range gives null.
TObjectInfo* TMapLoader::Object(int32_t index) {
  return index >= 0 && size_t(index) < Objects.size() ? &Objects[size_t(index)] : nullptr;
}

const TObjectInfo* TMapLoader::Object(int32_t index) const {
  return index >= 0 && size_t(index) < Objects.size() ? &Objects[size_t(index)] : nullptr;
}

// An index out of range counts as not created, and SetCreated ignores one, so neither needs a
// check by the caller.
bool TMapLoader::IsCreated(int32_t index) const {
  return index >= 0 && size_t(index) < Created.size() && Created[size_t(index)] != 0;
}

void TMapLoader::SetCreated(int32_t index, bool created) {
  if (index >= 0 && size_t(index) < Created.size()) Created[size_t(index)] = created ? 1 : 0;
}
