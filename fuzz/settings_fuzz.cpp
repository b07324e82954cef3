// "Config.cfg" as the game reads it at start-up: every count, volume and level within its
// bounds afterwards, what the game then saves reads back, without complaint, to the same
// settings, and the key codes and table scores read serve the key sets and a new high score.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "gui/key_names.h"
#include "menus/game_menu.h"
#include "platform/backend.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace fs = std::filesystem;

namespace {

// The start-up defaults, as before the settings are read. The form of the last input stays
// (through Form1) to the end of the process, as the game's does.
void FreshRun(TForm1*& form) {
  if (form) delete form->GameMenu;
  delete form;
  ResetGlobals();
  form = new TForm1();
  Form1 = form;
  form->DeviceFallback = true;  // no device: saving keeps the full-screen choice as read
  form->GameMenu = new TGameMenu();
  form->GameMenu->PlayEffect = [](const std::string&) {};
  OptionFullscreen = OptionAntialias = OptionTips = OptionStory = true;
  MusicVolume = EffectsVolume = 250;
  form->GameMenu->ResetHighScores();
  KeyCount = 6;
  const int32_t keys[6] = {39, 37, 38, 40, 32, 17};
  for (int i = 0; i < 6; ++i) Keys[i] = DefaultKeys[i] = keys[i];
}

// Everything the reader sets, as text; the story flag only when asked (see below).
std::string Snapshot(bool withStory) {
  std::ostringstream o;
  o << OptionFullscreen << OptionAntialias << OptionVSync << OptionTips << (withStory ? OptionStory : 0) << '|'
    << DisplayModeIndex << '|' << MusicVolume << '|' << EffectsVolume << '|' << Country << '|' << PlayerName << '|';
  for (int row = 1; row <= 10; ++row)
    for (int column = 1; column <= 3; ++column)
      o << Form1->HighScores[row].Name[column] << '|' << Form1->HighScores[row].Score[column] << '|';
  o << ProfileCount << '|' << CurrentProfile << '|';
  for (int i = 0; i < ProfileCount && i < 10; ++i) {
    const TProfile& p = Form1->Profiles[i];
    o << p.Name << '|' << p.Level << '|' << p.Score << '|' << p.Story << '|' << p.HintMask << '|';
  }
  o << KeyCount << '|';
  for (int i = 0; i < KeyCount && i < 21; ++i) o << Keys[i] << '|';
  return o.str();
}

void CheckBounds() {
  if (MusicVolume < 0 || MusicVolume > 250 || EffectsVolume < 0 || EffectsVolume > 250)
    FuzzFinding("a volume outside 0..250");
  if (ProfileCount < 0 || ProfileCount > 10) FuzzFinding("a profile count outside 0..10");
  if (CurrentProfile < 0 || CurrentProfile > (ProfileCount > 0 ? ProfileCount - 1 : 0))
    FuzzFinding("the current profile is not one of the profiles");
  for (int i = 0; i < ProfileCount; ++i)
    if (Form1->Profiles[i].Level < 1 || Form1->Profiles[i].Level > 30) FuzzFinding("a profile level outside 1..30");
  if (KeyCount < 0 || KeyCount > 21) FuzzFinding("a key count outside 0..21");
}

// Key codes and table scores are whatever the file held: what reads them next must cope (a
// code outside the key table is never held and names no free key; a score that is not a
// number ranks below every score).
void UseReadValues() {
  Form1->FreeCharKeys = StartFreeCharKeys();
  Form1->FreeSpecialKeys = StartFreeSpecialKeys();
  for (int i = 0; i < KeyCount; ++i) {
    TakeKeyFromFreeSets(Keys[i]);
    ReturnKeyToFreeSets(Keys[i]);
    KeyCodeName(Keys[i]);
  }
  Form1->SetScore(0);
  for (Difficulty = 0; Difficulty < 3; ++Difficulty) Form1->GameMenu->InsertHighScore();
}

// Every damaged copy: each input starts with none, so its own copy, if any, is "Config.cfg.bad".
void RemoveDamagedCopies(const fs::path& dir) {
  std::error_code ec;
  fs::remove(dir / "Config.cfg.bad", ec);
  for (int n = 2; n <= 10; ++n) fs::remove(dir / ("Config.cfg.bad." + std::to_string(n)), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TForm1* form = nullptr;
  static const fs::path dir = [] {
    SetBackend(TBackendKind::Headless);
    const fs::path d = ScratchPath(".settings");
    fs::create_directories(d);
    fs::current_path(d);
    return d;
  }();
  RemoveDamagedCopies(dir);
  {
    std::FILE* f = std::fopen((dir / "Config.cfg").c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  FreshRun(form);
  CapturedDialogs().clear();
  form->GameMenu->LoadSettings();
  CheckBounds();
  // A file past the cap is not read, and not copied.
  if (size > kMaxTextFileBytes) {
    if (fs::exists(dir / "Config.cfg.bad")) FuzzFinding("a file past the cap was copied");
    return 0;
  }
  // A file damaged before the profiles leaves the story flag as its options line had it, while
  // a whole file takes it from the current profile: only a whole file gives it back.
  const bool whole = !fs::exists(dir / "Config.cfg.bad");
  const std::string read = Snapshot(whole);
  if (!whole && fs::file_size(dir / "Config.cfg.bad") != size) FuzzFinding("the damaged copy is not the whole file");
  RemoveDamagedCopies(dir);

  form->GameMenu->SaveSettings();
  if (!CapturedDialogs().empty()) FuzzFinding("the settings could not be saved");
  FreshRun(form);
  form->GameMenu->LoadSettings();
  if (fs::exists(dir / "Config.cfg.bad")) FuzzFinding("the file the game saved was refused");
  if (Snapshot(whole) != read) FuzzFinding("the saved settings read back differently");
  UseReadValues();
  return 0;
}
