#include "platform/system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/ascii.h"
#include "platform/whole_file.h"

namespace {
constexpr size_t kMaxUrlFileBytes = 64 * 1024;

bool IsHttpUrl(const std::string& url) {
  const std::string l = LowerAscii(url);
  return (l.rfind("http://", 0) == 0 && l.size() > 7) || (l.rfind("https://", 0) == 0 && l.size() > 8);
}

bool EndsWithUrlExt(const std::string& s) { return s.size() >= 4 && LowerAscii(s.substr(s.size() - 4)) == ".url"; }

std::string TrimSpaces(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

void ShowMessageDlg(const std::string& text, TMsgIcon icon) { CurrentBackend().ShowMessage(text, icon); }

std::string DialogLines(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      out += '\n';
    }
  }
  return out;
}

std::string ClipboardText() { return CurrentBackend().ClipboardText(); }

void SetClipboardText(const std::string& text) { CurrentBackend().SetClipboardText(text); }

std::string ReadUrlFile(const std::string& path) {
  const std::string real = ResolvePath(path);
  // Link files are a few lines: a larger one is refused rather than read through.
  const std::string text = ReadWholeFile(real, kMaxUrlFileBytes);
  // A line ends at CR, LF or both, as in the game's other text files; an address with a
  // control character in it is no address.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = TrimSpaces(text.substr(start, end - start));
    const size_t at = start;
    start = end + 1;
    if (line.size() > 4 && LowerAscii(line.substr(0, 4)) == "url=") {
      const std::string url = TrimSpaces(line.substr(4));
      for (unsigned char c : url)
        if (c < 32 || c == 127) throw EDataError(real, at, "a control character in the address");
      if (!IsHttpUrl(url)) throw EDataError(real, at, "the address is no http or https address");
      return url;
    }
  }
  throw EDataError(real, EDataError::NoOffset, "no URL= line");
}

bool ShellOpen(const std::string& target) {
  if (target.empty()) return false;
  std::string what;
  if (IsHttpUrl(target)) {
    what = target;
  } else if (EndsWithUrlExt(target)) {
    what = ReadUrlFile(target);
  } else {
    what = ResolvePath(target);
    // Folders, devices and pipes are not handed on: only files the desktop can open.
    if (!IsRegularFile(what)) return false;
  }
  // A leading '-' would read as an option of xdg-open.
  if (!what.empty() && what[0] == '-') what = "./" + what;
  return CurrentBackend().StartDetached({"xdg-open", what});
}

namespace {
std::string& ProgramFolderOverride() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetProgramFolder(const std::string& folder) {
  ProgramFolderOverride() = folder;
  if (!folder.empty() && folder.back() != '/') ProgramFolderOverride() += '/';
}

std::string ProgramFolder() {
  if (!ProgramFolderOverride().empty()) return ProgramFolderOverride();
  // The run script points this at a data folder kept apart from the program.
  if (const char* env = std::getenv("VORPEL_PROGRAM_DIR"); env && *env) {
    std::string p = env;
    if (p.back() != '/') p += '/';
    return p;
  }
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string p(buf, static_cast<size_t>(n));
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string("./") : p.substr(0, slash + 1);
}

namespace {
bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// The entry of dir whose name matches name ignoring ASCII case; exact matches win.
bool FindEntry(const std::string& dir, const std::string& name, std::string& found) {
  if (Exists(dir + name)) {
    found = name;
    return true;
  }
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  const std::string want = LowerAscii(name);
  bool ok = false;
  while (dirent* e = readdir(d)) {
    if (LowerAscii(e->d_name) == want) {
      found = e->d_name;
      ok = true;
      break;
    }
  }
  closedir(d);
  return ok;
}
// Every entry of dir whose name matches name ignoring ASCII case, the exact one first.
std::vector<std::string> Candidates(const std::string& dir, const std::string& name) {
  std::vector<std::string> out;
  if (Exists(dir + name)) out.push_back(name);
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return out;
  const std::string want = LowerAscii(name);
  while (dirent* e = readdir(d))
    if (LowerAscii(e->d_name) == want && name != e->d_name) out.push_back(e->d_name);
  closedir(d);
  return out;
}

// Folders that differ only in case ("Data" and "data") are one folder to the game: try each
// until the whole path exists.
bool ResolveExisting(const std::string& dir, const std::vector<std::string>& parts, size_t k,
                     std::string& result) {
  if (k == parts.size()) {
    result = dir;
    return true;
  }
  const bool last = k + 1 == parts.size();
  if (parts[k] == "..") return ResolveExisting(dir + "../", parts, k + 1, result);
  for (const std::string& c : Candidates(dir, parts[k]))
    if (ResolveExisting(dir + c + (last ? "" : "/"), parts, k + 1, result)) return true;
  return false;
}
}  // namespace

std::string ResolvePath(const std::string& gameName) {
  std::string name = gameName;
  for (char& c : name)
    if (c == '\\') c = '/';
  {
    std::vector<std::string> parts;
    size_t i = name.empty() || name[0] != '/' ? 0 : 1;
    while (i <= name.size()) {
      size_t j = name.find('/', i);
      if (j == std::string::npos) j = name.size();
      const std::string part = name.substr(i, j - i);
      if (!part.empty() && part != ".") parts.push_back(part);
      i = j + 1;
    }
    std::string found;
    if (!parts.empty() && ResolveExisting(name[0] == '/' ? "/" : "", parts, 0, found)) {
      if (name.back() == '/' && found.back() != '/') found += '/';
      return found;
    }
  }
  std::string out;
  size_t i = 0;
  if (!name.empty() && name[0] == '/') {
    out = "/";
    i = 1;
  }
  bool resolving = true;
  while (i <= name.size()) {
    size_t j = name.find('/', i);
    if (j == std::string::npos) j = name.size();
    const std::string part = name.substr(i, j - i);
    const bool last = j >= name.size();
    if (part.empty() || part == ".") {
      if (part == "." && out.empty() && last) out = ".";
    } else if (part == "..") {
      out += "../";
    } else {
      std::string real = part;
      if (resolving && !FindEntry(out, part, real)) resolving = false;
      out += real;
      if (!last) out += '/';
    }
    i = j + 1;
  }
  // A trailing separator names a folder.
  if (!name.empty() && name.back() == '/' && !out.empty() && out.back() != '/') out += '/';
  return out;
}

bool FileExists(const std::string& gameName) {
  struct stat st;
  return stat(ResolvePath(gameName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string WorkingFolderFile(const std::string& gameName) {
  const auto real = [](const std::string& path) {
    std::string out;
    if (char* p = realpath(path.c_str(), nullptr)) {
      out = p;
      std::free(p);
    }
    return out;
  };
  const std::string file = real(ResolvePath(gameName));
  std::string folder = real(".");
  if (file.empty() || folder.empty()) return {};
  if (folder.back() != '/') folder += '/';
  // The folder itself and its neighbours with a longer name ("/game2" beside "/game") are not in it.
  if (file.size() <= folder.size() || file.compare(0, folder.size(), folder) != 0) return {};
  if (!IsRegularFile(file)) return {};
  return file.substr(folder.size());
}
