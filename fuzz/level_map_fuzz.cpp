// Level map files: the game's loader with both checks, and the data tool's raw reading,
// whose writing must give back the same bytes.
#include <stdexcept>

#include "fuzz/fuzz_support.h"
#include "levels/map_loader.h"
#include "tools/lib/map_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (TMapCheck check : {TMapCheck::Structure, TMapCheck::Level}) {
    TMapLoader loader;
    try {
      loader.LoadFromData(bytes, "fuzz.map", check);
      for (int32_t i = -1; i <= loader.ObjectCount(); ++i) {
        loader.IsCreated(i);
        loader.SetCreated(i, true);
      }
    } catch (const std::runtime_error&) {
    }
  }
  std::string again;
  try {
    again = WriteRawMap(ParseRawMap(bytes, "fuzz.map"));
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (again != bytes.substr(0, again.size())) FuzzFinding("the map tool does not give back the bytes it read");
  return 0;
}
