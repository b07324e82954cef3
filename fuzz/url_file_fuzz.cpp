// ".url" link files as the game opens them ("play.url" on close): read for their URL= line,
// and only an http or https address from a file of at most 64 KiB goes to the desktop.
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/ascii.h"
#include "platform/backend.h"
#include "platform/byte_stream.h"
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
  std::string url;  // none for a file the game refuses
  try {
    url = ReadUrlFile("play.url");
  } catch (const EDataError&) {
  }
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
  if (bytes.size() > 64 * 1024 || bytes.find(url) == std::string::npos)
    FuzzFinding("an address not from a link file of at most 64 KiB");
  return 0;
}
