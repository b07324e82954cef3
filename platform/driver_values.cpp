/*
 * Holds the registry that links the script driver to the running program: values by exact name,
 * values by prefix, extra commands and one screenshot saver. The program registers functions, and
 * the driver calls them when a script line needs them, so a value is computed at the moment it is
 * read. Registering a name again replaces the former entry.
 */
#include "platform/driver_values.h"

#include <map>

namespace {
// Built on first use, so registration also works from another file's static initialiser, whatever
// the initialisation order.
std::map<std::string, std::function<std::string()>>& Values() {
  static std::map<std::string, std::function<std::string()>> v;
  return v;
}
std::map<std::string, TDriverPrefixReader>& Prefixes() {
  static std::map<std::string, TDriverPrefixReader> p;
  return p;
}
std::map<std::string, TDriverCommand>& Commands() {
  static std::map<std::string, TDriverCommand> c;
  return c;
}
std::function<bool(const std::string&)>& Screenshot() {
  static std::function<bool(const std::string&)> f;
  return f;
}
}  // namespace

void RegisterDriverValue(const std::string& name, std::function<std::string()> read) {
  Values()[name] = std::move(read);
}

void UnregisterDriverValue(const std::string& name) { Values().erase(name); }

void ClearDriverValues() {
  Values().clear();
  Prefixes().clear();
  Commands().clear();
  Screenshot() = nullptr;
}

bool ReadDriverValue(const std::string& name, std::string& value) {
  auto it = Values().find(name);
  // An entry holding an empty function counts as absent, and the prefixes are tried next.
  if (it != Values().end() && it->second) {
    value = it->second();
    return true;
  }
  // Prefixes go in sorted order and the first reader that answers true wins, so "a." is asked
  // before "a.b.". A name equal to the prefix itself is not passed on.
  for (const auto& [prefix, read] : Prefixes())
    if (read && name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        read(name.substr(prefix.size()), value))
      return true;
  return false;
}

void RegisterDriverValuePrefix(const std::string& prefix, TDriverPrefixReader read) {
  Prefixes()[prefix] = std::move(read);
}

void UnregisterDriverValuePrefix(const std::string& prefix) { Prefixes().erase(prefix); }

std::vector<std::string> DriverValueNames() {
  std::vector<std::string> out;
  for (const auto& [name, read] : Values()) out.push_back(name);
  return out;
}

void SetDriverScreenshot(std::function<bool(const std::string&)> save) { Screenshot() = std::move(save); }

bool SaveDriverScreenshot(const std::string& path) { return Screenshot() && Screenshot()(path); }

void RegisterDriverCommand(const std::string& name, TDriverCommand run) { Commands()[name] = std::move(run); }

void UnregisterDriverCommand(const std::string& name) { Commands().erase(name); }

bool FindDriverCommand(const std::string& name, TDriverCommand& run) {
  auto it = Commands().find(name);
  if (it == Commands().end() || !it->second) return false;
  // Copied out, so the caller can still run it if the command unregisters itself meanwhile.
  run = it->second;
  return true;
}
