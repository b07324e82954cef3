// gamedata layout: the GUI layout file as JSON and back.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/textfile.h"
#include "tools/lib/commands.h"
#include "tools/lib/layout_json.h"

namespace {
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be opened");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

int CmdLayout(const TArgs& args) {
  if (args.size() == 2 && args[0] == "dump") {
    const TLayoutFile f = ParseLayoutBinary(ReadAll(args[1]), args[1]);
    std::fputs(LayoutToJson(f).c_str(), stdout);
    return 0;
  }
  if (args.size() == 3 && args[0] == "build") {
    const TLayoutFile f = LayoutFromJson(ReadAll(args[1]), args[1]);
    WriteFileAtomic(args[2], WriteLayoutBinary(f));
    return 0;
  }
  std::fprintf(stderr, "usage: gamedata layout dump FILE | gamedata layout build JSON OUT\n");
  return 2;
}
