/*
 * Keeps the profiles packed in slots 0 to ProfileCount - 1, with CurrentProfile selecting one of
 * them. Creation fills the first free slot and deletion closes the gap it leaves.
 */
#include "menus/profiles.h"

#include "shell/form1.h"
#include "shell/globals.h"

namespace {
constexpr uint32_t kAllHints = 0x0FFFFFFF;
}  // namespace

std::string TrimBlanks(const std::string& typed) {
  const size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // For two blanks, "Ann" and one blank, first is 2 and the last letter is at 4, so 4 - 2 + 1 = 3
  // characters remain.
  return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

void ResetProfileSlot(TProfile& p) {
  p.Name.clear();
  p.Level = 1;
  p.Score = 0;
  p.Story = true;
  p.HintMask = kAllHints;
  p.Keys.fill(0);
}

bool CreateProfile(TForm1& f, const std::string& typed) {
  const std::string name = TrimBlanks(typed);
  // All refusals come before the first write, so a failed call leaves slots and globals as they
  // were.
  if (name.empty() || ProfileCount < 0 || ProfileCount >= static_cast<int32_t>(f.Profiles.size())) return false;
  TProfile& p = f.Profiles[static_cast<size_t>(ProfileCount)];
  ResetProfileSlot(p);
  p.Name = name;
  for (size_t k = 0; k < p.Keys.size(); ++k) p.Keys[k] = DefaultKeys[k];
  CurrentProfile = ProfileCount;
  ++ProfileCount;
  PlayerName = name;
  // Tips come back on for every player, not only the new one.
  OptionTips = true;
  OptionStory = true;
  return true;
}

void DeleteCurrentProfile(TForm1& f) {
  const int32_t c = CurrentProfile;
  if (ProfileCount <= 0 || ProfileCount > static_cast<int32_t>(f.Profiles.size()) || c < 0 || c >= ProfileCount)
    return;
  const size_t last = static_cast<size_t>(ProfileCount - 1);
  if (c == ProfileCount - 1) {
    ResetProfileSlot(f.Profiles[last]);
    // Deleting the only profile leaves CurrentProfile at 0 instead of -1.
    if (ProfileCount > 1) CurrentProfile = c - 1;
  } else {
    // The profile that followed the deleted one takes its index and stays selected.
    for (size_t j = static_cast<size_t>(c); j < last; ++j) f.Profiles[j] = f.Profiles[j + 1];
    // The shift leaves a second copy of the last profile here, which is wiped.
    ResetProfileSlot(f.Profiles[last]);
  }
  --ProfileCount;
  PlayerName = f.CurrentProfileSlot().Name;
}
