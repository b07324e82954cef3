#pragma once
// The sound files the game opens: the effects under "Sounds/" with their lookup keys, in
// registration order, and the four music tracks. TForm1's sound members are in shell/form1.h.
#include <functional>
#include <span>
#include <string>

struct TEffectFile {
  const char* File;  // under "Sounds/"
  const char* Key;
};
std::span<const TEffectFile> EffectFiles();
// "Sounds/1.ogg" .. "Sounds/4.ogg": menus, levels 1-10, 11-20, 21-30.
std::span<const char* const> MusicFiles();

// Told the key of every effect the game asks TForm1::PlaySound for, found or not; none unless
// a test or the driver listens.
extern std::function<void(const std::string& key)> OnEffectPlayed;
