#pragma once
// Named values the headless driver's `expect` command reads, and the screenshot it saves.
// The running program registers them (the game: GameState by its gs* name, and others).
#include <functional>
#include <string>
#include <vector>

void RegisterDriverValue(const std::string& name, std::function<std::string()> read);
void UnregisterDriverValue(const std::string& name);
void ClearDriverValues();
// False when no value of that name is registered.
bool ReadDriverValue(const std::string& name, std::string& value);
std::vector<std::string> DriverValueNames();

// Saves the program's current picture as PNG; set by whatever the driver started.
void SetDriverScreenshot(std::function<bool(const std::string& path)> save);
bool SaveDriverScreenshot(const std::string& path);
