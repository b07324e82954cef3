// ".url" link files as the game opens them ("play.url" on close): read for their URL= line,
// and only an http or https address from the file's first 64 KiB goes to the desktop.
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/ascii.h"
#include "platform/backend.h"
#include "platform/system.h"
#include "shell/links.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    SetBackend(TBackendKind::Headless);  // what would be started is captured
    const fs::path d = ScratchPath(".links");
    fs::create_directories(d);
    fs::current_path(d);
    return d;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  WriteScratchFile(data, size, ".links/play.url");
  CapturedShellOpens().clear();
  OpenPlayLink(nullptr);
  const auto opened = CapturedShellOpens();
  const std::string url = ReadUrlFile("play.url");
  if (opened.size() > 1) FuzzFinding("one link file started more than once");
  if (opened.empty() != url.empty()) FuzzFinding("the link opened is not the one the file names");
  if (opened.empty()) return 0;
  if (opened[0].size() != 2 || opened[0][0] != "xdg-open" || opened[0][1] != url)
    FuzzFinding("the opener was not given the file's address alone");
  const std::string l = LowerAscii(url);
  if (!((l.rfind("http://", 0) == 0 && l.size() > 7) || (l.rfind("https://", 0) == 0 && l.size() > 8)))
    FuzzFinding("a link file gave an address that is neither http nor https");
  for (unsigned char c : url)
    if (c < 32 || c == 127) FuzzFinding("a control character in an address (a line end among them)");
  if (std::string_view(bytes).substr(0, 64 * 1024).find(url) == std::string_view::npos)
    FuzzFinding("an address not within the file's first 64 KiB");
  return 0;
}
