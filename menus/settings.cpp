// The high-score tables' defaults and insertion, and the settings file "Config.cfg".
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "menus/game_menu.h"
#include "platform/log.h"
#include "platform/system.h"
#include "platform/text1251.h"
#include "platform/textfile.h"
#include "shell/codec.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

const char kSettingsFile[] = "Config.cfg";
constexpr size_t kMaxLineLength = 64 * 1024;
constexpr int32_t kMaxVolume = 250, kLastLevel = 30;

// "-" and digits within int32; the file's number lines are nothing else.
std::optional<int32_t> ParseInt32(const std::string& text) {
  size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  if (i == text.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
    if (v > int64_t{1} << 31) return std::nullopt;
  }
  if (text[0] == '-') v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(v);
}

// The game writes a hint mask unsigned; a signed text of the same bits reads too ("-1" is all bits).
std::optional<uint32_t> ParseMask(const std::string& text) {
  if (const auto n = ParseInt32(text)) return static_cast<uint32_t>(*n);
  if (text.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<uint64_t>(c - '0');
    if (v > UINT32_MAX) return std::nullopt;
  }
  return static_cast<uint32_t>(v);
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The file's lines, each decoded; a line longer than the cap is kept as a marker that fails
// whichever section reaches it.
struct TSettingsLines {
  std::vector<std::string> Lines;
  std::vector<bool> TooLong;
};

// Raises what the text file reader raises: EInOutError, or EDataError for a file past the cap.
void ReadSettingsLines(TTextFile& file, TSettingsLines& out) {
  file.Reset(kSettingsFile);
  while (!file.Eof()) {
    bool tooLong = false;
    const std::string line = file.ReadLine(kMaxLineLength, tooLong);
    out.Lines.push_back(tooLong ? std::string() : DecodeText(line));
    out.TooLong.push_back(tooLong);
  }
}

// Reads the lines in order. A line past the end of the file reads as an empty text, as the
// game's line reader gives it: a Boolean then reads as true and only a number line fails.
class TSettingsCursor {
 public:
  explicit TSettingsCursor(const TSettingsLines& lines) : In(lines) {}
  size_t LineNumber() const { return Next; }  // 1-based number of the line last taken
  std::string Reason;

  bool Text(std::string& v) {
    if (Next >= In.Lines.size()) {
      ++Next;
      v.clear();
      return true;
    }
    if (In.TooLong[Next]) return Fail("longer than 64 KiB", true);
    v = In.Lines[Next++];
    return true;
  }
  // Only "false" is false, as the game always read it.
  bool Bool(bool& v) {
    std::string t;
    if (!Text(t)) return false;
    v = t != "false";
    return true;
  }
  bool Int(int32_t& v, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX) {
    std::string t;
    if (!Number(t)) return false;
    const auto n = ParseInt32(t);
    if (!n) return Fail("not a number");
    if (*n < lo || *n > hi) return Fail("outside " + std::to_string(lo) + ".." + std::to_string(hi));
    v = *n;
    return true;
  }
  bool Mask(uint32_t& v) {
    std::string t;
    if (!Number(t)) return false;
    const auto n = ParseMask(t);
    if (!n) return Fail("not a 32-bit number");
    v = *n;
    return true;
  }

 private:
  bool Number(std::string& t) {
    if (Next >= In.Lines.size()) return Fail("missing", true);
    return Text(t);
  }
  // A line that was not taken (missing, too long) still counts, so the report names it.
  bool Fail(const std::string& why, bool untaken = false) {
    if (untaken) ++Next;
    Reason = why;
    return false;
  }
  const TSettingsLines& In;
  size_t Next = 0;
};

struct TProfilesSection {
  int32_t Count = 0, Current = 0;
  std::array<TProfile, 10> Profiles{};
};

// Each option line takes effect as it is read: a bad line keeps the ones before it.
bool ReadOptions(TSettingsCursor& c) {
  for (bool* option : {&OptionFullscreen, &OptionAntialias, &OptionVSync, &OptionTips, &OptionStory})
    if (!c.Bool(*option)) return false;
  if (!c.Int(DisplayModeIndex)) return false;
  for (int32_t* volume : {&MusicVolume, &EffectsVolume}) {
    int32_t v = 0;
    if (!c.Int(v)) return false;
    *volume = Clamp(v, 0, kMaxVolume);
  }
  return c.Text(Country) && c.Text(PlayerName);
}

// A score is kept as its text: one that is not a number ranks below every score on insertion.
bool ReadTables(TSettingsCursor& c, std::array<THighScoreRow, 11>& rows) {
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 10; ++row) {
      if (!c.Text(rows[row].Name[column]) || !c.Text(rows[row].Score[column])) return false;
    }
  return true;
}

bool ReadProfiles(TSettingsCursor& c, TProfilesSection& p) {
  if (!c.Int(p.Count, 0, 10)) return false;
  if (!c.Int(p.Current, 0, p.Count > 0 ? p.Count - 1 : 0)) return false;
  for (int i = 0; i < p.Count; ++i) {
    TProfile& pr = p.Profiles[i];
    if (!c.Text(pr.Name) || !c.Int(pr.Level) || !c.Int(pr.Score) || !c.Bool(pr.Story) || !c.Mask(pr.HintMask))
      return false;
    // A level past the last has no map: the next level start would end the program.
    pr.Level = Clamp(pr.Level, 1, kLastLevel);
  }
  return true;
}

// Any code reads: one outside the key table is simply never held.
bool ReadKeys(TSettingsCursor& c, int32_t count, std::array<int32_t, 21>& keys) {
  for (int i = 0; i < count; ++i)
    if (!c.Int(keys[i])) return false;
  return true;
}

// The damaged file is kept beside the next save under the first free name, "Config.cfg.bad",
// then ".bad.2" up to ".bad.10"; an older copy is never replaced, so once all ten exist no new
// one is made.
constexpr int kMaxDamagedCopies = 10;

void KeepDamagedBytes(const std::string& path, const std::string& bytes) {
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const std::string name = path + ".bad" + (n == 1 ? "" : "." + std::to_string(n));
    try {
      if (WriteNewFileAtomic(name, bytes)) return;
    } catch (const EInOutError& e) {
      LogFormat("%s: no damaged copy (%s)", kSettingsFile, e.what());
      return;
    }
  }
  LogFormat("%s: %d damaged copies are kept already; this one is not copied", kSettingsFile, kMaxDamagedCopies);
}

// "kept" says what keeps its defaults: the bad option line and those after it, or the whole
// of a section that is applied only whole.
void KeepDamagedCopy(const std::string& path, const std::string& bytes, const TSettingsCursor& c, const char* section,
                     const char* kept) {
  LogFormat("%s: line %zu (%s): %s; %s and the later settings keep their defaults", kSettingsFile, c.LineNumber(),
            section, c.Reason.c_str(), kept);
  KeepDamagedBytes(path, bytes);
}

std::string TextOf(bool v) { return v ? "true" : "false"; }

}  // namespace

std::function<void(TTextFile&)> TGameMenu::SaveSettingsHook;

void TGameMenu::ResetHighScores() {
  if (!Form1) return;
  const std::string name = W1251("Ликса");
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 10; ++row) {
      THighScoreRow& r = Form1->HighScores[row];
      r.Place[column] = std::to_string(row);
      r.Name[column] = name;
      r.Score[column] = std::to_string((11 - row) * 100);
    }
}

// Reading stops at the first bad line and keeps what was read before it. The option lines take
// effect one by one; the tables, the profiles with their counts and the key bindings with
// their count are each read into a copy and applied only whole, so that a half-read list never
// applies. A file that stopped is kept beside the next save as a damaged copy (above); a file
// past the text files' cap is not read at all, and not copied.
void TGameMenu::LoadSettings() {
  if (!Form1 || !FileExists(kSettingsFile)) return;
  TForm1& f = *Form1;
  const std::string path = ResolvePath(kSettingsFile);
  TTextFile file;
  TSettingsLines lines;
  try {
    ReadSettingsLines(file, lines);
  } catch (const std::runtime_error& e) {  // EInOutError, EDataError (past the cap: not copied)
    LogFormat("%s: cannot be read (%s); the defaults stay", kSettingsFile, e.what());
    return;
  }
  TSettingsCursor c(lines);
  const char kWhole[] = "the whole section";

  if (!ReadOptions(c)) return KeepDamagedCopy(path, file.Contents(), c, "options", "it");

  std::array<THighScoreRow, 11> rows = f.HighScores;
  if (!ReadTables(c, rows)) return KeepDamagedCopy(path, file.Contents(), c, "high scores", kWhole);
  f.HighScores = rows;

  TProfilesSection p;
  p.Profiles = f.Profiles;
  if (!ReadProfiles(c, p)) return KeepDamagedCopy(path, file.Contents(), c, "profiles", kWhole);
  f.Profiles = p.Profiles;
  ProfileCount = p.Count;
  CurrentProfile = p.Current;

  int32_t keyCount = 0;
  if (!c.Int(keyCount, 0, 21)) return KeepDamagedCopy(path, file.Contents(), c, "keys", kWhole);
  // The story option follows the current profile from here on; line 5 has no lasting effect.
  OptionStory = f.CurrentProfileSlot().Story;
  std::array<int32_t, 21> keys = Keys;
  if (!ReadKeys(c, keyCount, keys)) return KeepDamagedCopy(path, file.Contents(), c, "keys", kWhole);
  KeyCount = keyCount;
  Keys = keys;
}

// A failed write leaves the old file as it was; the player is told and the game goes on.
void TGameMenu::SaveSettings() {
  if (!Form1) return;
  TForm1& f = *Form1;
  if (!f.DeviceFallback) OptionFullscreen = !f.Device.Windowed();
  if (f.MyCanvas) OptionAntialias = f.MyCanvas->GetAntialias();
  try {
    TTextFile file;
    file.Rewrite(kSettingsFile);
    if (SaveSettingsHook) SaveSettingsHook(file);
    auto line = [&file](const std::string& text) {
      file.WriteLine(EncodeText(text));
    };
    for (bool b : {OptionFullscreen, OptionAntialias, OptionVSync, OptionTips, OptionStory}) line(TextOf(b));
    line(std::to_string(DisplayModeIndex));
    line(std::to_string(MusicVolume));
    line(std::to_string(EffectsVolume));
    line(Country);
    line(PlayerName);
    for (int column = 1; column <= 3; ++column)
      for (int row = 1; row <= 10; ++row) {
        line(f.HighScores[row].Name[column]);
        line(f.HighScores[row].Score[column]);
      }
    const int32_t profiles = Clamp(ProfileCount, 0, 10);
    line(std::to_string(profiles));
    line(std::to_string(CurrentProfile));
    for (int i = 0; i < profiles; ++i) {
      const TProfile& p = f.Profiles[i];
      line(p.Name);
      line(std::to_string(p.Level));
      line(std::to_string(p.Score));
      line(TextOf(p.Story));
      line(std::to_string(p.HintMask));
    }
    const int32_t keys = Clamp(KeyCount, 0, 21);
    line(std::to_string(keys));
    for (int i = 0; i < keys; ++i) line(std::to_string(Keys[i]));
    file.Close();
  } catch (const std::exception& e) {
    LogFormat("%s: %s", kSettingsFile, e.what());
    ShowMessageDlg("Failed to save settings!\r" + Utf8ToCp1251(e.what()), TMsgIcon::Error);
  }
}

bool TGameMenu::InsertHighScore() {
  if (!Form1 || Difficulty > 2) return false;
  TForm1& f = *Form1;
  const int d = Difficulty + 1;
  const int32_t score = f.GetScore();
  int found = 0;
  for (int row = 1; row <= 10 && found == 0; ++row) {
    // A stored score that is not a number (an edited file) ranks below every score.
    const auto stored = ParseInt32(f.HighScores[row].Score[d]);
    if (!stored || *stored <= score) found = row;
  }
  if (found == 0) return false;
  for (int row = 9; row >= found; --row) {
    f.HighScores[row + 1].Name[d] = f.HighScores[row].Name[d];
    f.HighScores[row + 1].Score[d] = f.HighScores[row].Score[d];
  }
  f.HighScores[found].Name[d] = PlayerName;
  f.HighScores[found].Score[d] = std::to_string(score);
  return true;
}
