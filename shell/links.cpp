#include "shell/links.h"

#include "platform/byte_stream.h"
#include "platform/log.h"
#include "platform/system.h"
#include "platform/textfile.h"

// The desktop has no owner windows for what it opens; owner only says who asked.
void OpenPlayLink(TForm* owner) { OpenLinkFile(owner, "play.url"); }

void OpenLinkFile(TForm*, const std::string& path) {
  if (!FileExists(path)) return;
  // A damaged link file opens nothing; the game goes on.
  try {
    ShellOpen(ResolvePath(path));
  } catch (const EDataError& e) {
    LogLine(e.what());
  } catch (const EInOutError& e) {
    LogLine(e.what());
  }
}

void StartLauncher() {
  // The launcher's own parameter (a browser target) cannot be passed: xdg-open takes one
  // argument, the file, so it is dropped.
  if (FileExists("fscommand\\vrelk.exe")) ShellOpen(ResolvePath("fscommand\\vrelk.exe"));
}

// Nothing in the game plays through that library, so neither end touches it.
void InitOggUnit() {}
void FinalizeOggUnit() {}
