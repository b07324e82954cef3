// The map tool's JSON: a map built from it must dump and build again to the same bytes.
#include <exception>

#include "fuzz/fuzz_support.h"
#include "tools/lib/map_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string map;
  try {
    map = MapFromJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  std::string again;
  try {
    again = MapFromJsonText(MapToJsonText(map, "fuzz.map"));
  } catch (const std::exception& e) {
    FuzzFinding(std::string("a built map does not read back: ") + e.what());
  }
  if (again != map) FuzzFinding("a built map does not dump and build to the same bytes");
  return 0;
}
