#include "shell/links.h"

#include "platform/ascii.h"
#include "platform/byte_stream.h"
#include "platform/log.h"
#include "platform/system.h"
#include "platform/text1251.h"
#include "platform/textfile.h"

// The desktop has no owner windows for what it opens; owner only says who asked.
void OpenPlayLink(TForm* owner) { OpenLinkFile(owner, "play.url"); }

namespace {
bool IsDesktopEntry(const std::string& name) {
  const size_t n = sizeof ".desktop" - 1;
  return name.size() >= n && LowerAscii(name.substr(name.size() - n)) == ".desktop";
}
}  // namespace

void OpenLinkFile(TForm*, const std::string& path, bool* refusalLogged) {
  if (!FileExists(path)) return;
  const auto refuse = [refusalLogged](const std::string& why) {
    if (!refusalLogged || !*refusalLogged) LogLine(why);
    if (refusalLogged) *refusalLogged = true;
  };
  // The links are the publisher's files beside the game. The opener gets the real name that
  // was checked, not the name again.
  const std::string real = WorkingFolderFile(path);
  const char* refusal = real.empty()                                  ? "it is no file inside the working folder"
                        : IsDesktopEntry(path) || IsDesktopEntry(real) ? "a desktop entry would be run"
                                                                       : nullptr;
  if (refusal) {
    // A name from a settings file may be of any length: the log quotes its start.
    refuse("'" + Cp1251ToUtf8(path.substr(0, 200)) + "' is not opened: " + refusal);
    return;
  }
  // A damaged link file opens nothing; the game goes on.
  try {
    ShellOpen(real);
  } catch (const EDataError& e) {
    refuse(e.what());
  } catch (const EInOutError& e) {
    refuse(e.what());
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
