#pragma once
// Names the game asked for and did not find (pictures, fonts, particle effects), kept so that
// the driver can tell a run over a data set that lacks something from one that has it all.
#include <string>
#include <string_view>
#include <vector>

void NoteLookupMiss(const char* kind, std::string_view name);
// "kind:name" with the name lower-cased, each once, sorted.
std::vector<std::string> LookupMisses();
void ClearLookupMisses();
