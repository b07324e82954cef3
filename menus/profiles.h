#pragma once
// Creating and deleting player profiles: the slots of Form1->Profiles, ProfileCount,
// CurrentProfile and PlayerName.
#include <string>

class TForm1;
struct TProfile;

// The name with its blanks (code 32 only) removed at both ends.
std::string TrimBlanks(const std::string& typed);
// A slot as a fresh profile has it, with an empty name and no keys.
void ResetProfileSlot(TProfile& p);
// A new profile in the next free slot, selected, from the typed name; switches tips and story
// on. Answers false and changes nothing when the trimmed name is empty or all ten slots are used.
bool CreateProfile(TForm1& f, const std::string& typed);
// Deletes profile CurrentProfile; later profiles move down. Nothing when there is no profile
// or CurrentProfile selects none.
void DeleteCurrentProfile(TForm1& f);
