// The layout tool's JSON: a layout built from it must read back and build to the same bytes.
#include <exception>

#include "fuzz/fuzz_support.h"
#include "tools/lib/layout_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes;
  try {
    bytes = WriteLayoutBinary(LayoutFromJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz"));
  } catch (const std::exception&) {
    return 0;
  }
  std::string again;
  try {
    again = WriteLayoutBinary(LayoutFromJson(LayoutToJson(ParseLayoutBinary(bytes, "built")), "dumped"));
  } catch (const std::exception& e) {
    FuzzFinding(std::string("a built layout does not read back: ") + e.what());
  }
  if (again != bytes) FuzzFinding("a built layout does not dump and build to the same bytes");
  return 0;
}
