#pragma once
// Named values the headless driver's `expect` command reads, and the screenshot it saves.
// The running program registers them (the game: GameState by its gs* name, and others).
#include <functional>
#include <string>
#include <vector>

void RegisterDriverValue(const std::string& name, std::function<std::string()> read);
// Values read by a name's prefix: the reader gets the rest of the name and answers false when
// it names nothing. Exact names come first.
using TDriverPrefixReader = std::function<bool(const std::string& rest, std::string& value)>;
void RegisterDriverValuePrefix(const std::string& prefix, TDriverPrefixReader read);
void UnregisterDriverValuePrefix(const std::string& prefix);
void UnregisterDriverValue(const std::string& name);
void ClearDriverValues();
// False when no value of that name is registered.
bool ReadDriverValue(const std::string& name, std::string& value);
std::vector<std::string> DriverValueNames();

// Script commands the running program adds to the driver (for instance `play LEVEL`). The
// command gets the words after its name and the raw rest of the line; it answers false with a
// message in error to fail the script. A registered name never overrides a built-in command.
struct TDriverCommandArgs {
  std::vector<std::string> Words;  // after the command's name
  std::string Rest;                // the line after the name, one separating space removed
};
using TDriverCommand = std::function<bool(const TDriverCommandArgs& args, std::string& error)>;
void RegisterDriverCommand(const std::string& name, TDriverCommand run);
void UnregisterDriverCommand(const std::string& name);
// False when no command of that name (lower-case) is registered.
bool FindDriverCommand(const std::string& name, TDriverCommand& run);

// Saves the program's current picture as PNG; set by whatever the driver started.
void SetDriverScreenshot(std::function<bool(const std::string& path)> save);
bool SaveDriverScreenshot(const std::string& path);
