#include "shell/links.h"

#include "platform/system.h"

// The desktop has no owner windows for what it opens; owner only says who asked.
void OpenPlayLink(TForm* owner) { OpenLinkFile(owner, "play.url"); }

void OpenLinkFile(TForm*, const std::string& path) {
  if (FileExists(path)) ShellOpen(ResolvePath(path));
}

void StartLauncher() {
  // The launcher's own parameter (a browser target) cannot be passed: xdg-open takes one
  // argument, the file, so it is dropped.
  if (FileExists("fscommand\\vrelk.exe")) ShellOpen(ResolvePath("fscommand\\vrelk.exe"));
}

// Nothing in the game plays through that library, so neither end touches it.
void InitOggUnit() {}
void FinalizeOggUnit() {}
