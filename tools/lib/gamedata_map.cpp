// gamedata map dump FILE | map build JSON OUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/lib/commands.h"
#include "tools/lib/map_json.h"

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error(path + ": cannot open");
  f.seekg(0, std::ios::end);
  const std::streamoff size = f.tellg();
  if (size < 0) throw std::runtime_error(path + ": cannot read");
  if (size_t(size) > MaxMapFileBytes)
    throw std::runtime_error(path + ": larger than " + std::to_string(MaxMapFileBytes) + " bytes");
  f.seekg(0);
  std::string data(size_t(size), '\0');
  if (!f.read(data.data(), size)) throw std::runtime_error(path + ": cannot read");
  return data;
}

// Written beside the target and renamed over it, so a failed write leaves no half file.
void WriteWhole(const std::string& path, const std::string& data) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(data.data(), std::streamsize(data.size())) || !f.flush())
      throw std::runtime_error(tmp + ": cannot write");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    throw std::runtime_error(path + ": cannot replace");
  }
}

}  // namespace

int CmdMap(const TArgs& args) {
  if (args.size() == 2 && args[0] == "dump") {
    const std::string json = MapToJsonText(ReadWhole(args[1]), args[1]);
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
  }
  if (args.size() == 3 && args[0] == "build") {
    const std::string json = ReadWhole(args[1]);
    std::string map;
    try {
      map = MapFromJsonText(json);
    } catch (const std::exception& e) {
      throw std::runtime_error(args[1] + ": " + e.what());
    }
    WriteWhole(args[2], map);
    return 0;
  }
  std::fprintf(stderr, "usage: gamedata map dump FILE | map build JSON OUT\n");
  return 2;
}
