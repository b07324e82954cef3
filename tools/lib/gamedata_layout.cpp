// gamedata layout: the GUI layout file as JSON and back.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "gui/gui_registry.h"
#include "platform/textfile.h"
#include "tools/lib/commands.h"
#include "tools/lib/file_io.h"
#include "tools/lib/layout_json.h"

// The two directions mirror each other: dump prints JSON to stdout, build writes the binary file.
// The binary input is held to the GUI's own size limit, the JSON to the general tool limit.
int CmdLayout(const TArgs& args) {
  if (args.size() == 2 && args[0] == "dump") {
    const TLayoutFile f = ParseLayoutBinary(ReadWholeFile(args[1], kGuiMaxLayoutBytes, ThrowGuiError), args[1]);
    std::fputs(LayoutToJson(f).c_str(), stdout);
    return 0;
  }
  if (args.size() == 3 && args[0] == "build") {
    const TLayoutFile f = LayoutFromJson(ReadWholeFile(args[1], kMaxToolInputBytes), args[1]);
    // Reached only once the JSON has been parsed and converted, so bad input leaves OUT alone.
    WriteWholeFile(args[2], WriteLayoutBinary(f));
    return 0;
  }
  std::fprintf(stderr, "usage: gamedata layout dump FILE | gamedata layout build JSON OUT\n");
  return 2;
}
