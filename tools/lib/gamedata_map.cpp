// gamedata map dump FILE | map build JSON OUT
#include <cstdio>
#include <stdexcept>

#include "tools/lib/commands.h"
#include "tools/lib/file_io.h"
#include "tools/lib/map_json.h"

int CmdMap(const TArgs& args) {
  if (args.size() == 2 && args[0] == "dump") {
    const std::string json = MapToJsonText(ReadWholeFile(args[1], MaxMapFileBytes, ThrowMapError), args[1]);
    // Writes by length, so the text is neither cut at a zero byte nor treated as a format.
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
  }
  if (args.size() == 3 && args[0] == "build") {
    const std::string json = ReadWholeFile(args[1], kMaxToolInputBytes);
    std::string map;
    // The converter gets only the text, so the input path is added to its errors here. The write
    // stays outside the try because its errors already name the output file.
    try {
      map = MapFromJsonText(json);
    } catch (const std::exception& e) {
      throw std::runtime_error(args[1] + ": " + e.what());
    }
    WriteWholeFile(args[2], map);
    return 0;
  }
  std::fprintf(stderr, "usage: gamedata map dump FILE | map build JSON OUT\n");
  return 2;
}
