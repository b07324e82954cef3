#pragma once
// The sound files the game opens: the effects under "Sounds/" with their lookup keys, in
// registration order, and the four music tracks. TForm1's sound members are in shell/form1.h.
#include <span>

struct TEffectFile {
  const char* File;  // under "Sounds/"
  const char* Key;
};
std::span<const TEffectFile> EffectFiles();
// "Sounds/1.ogg" .. "Sounds/4.ogg": menus, levels 1-10, 11-20, 21-30.
std::span<const char* const> MusicFiles();
