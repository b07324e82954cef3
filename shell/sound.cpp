// Sound effects by key and the four music tracks.
#include <algorithm>
#include <climits>

#include "shell/sound.h"

#include "platform/sound.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// Registration order matters: a later entry with the same key wins ("startlevel" plays 18.mp3),
// and the first entry is what an unknown key plays.
constexpr TEffectFile kEffects[] = {
    {"1.mp3", "check"},          {"2.mp3", ""},
    {"3.mp3", "startlevel"},     {"4.mp3", "stagecomplete"},
    {"5.mp3", "gameover"},       {"6.mp3", "superjump"},
    {"7.mp3", "savetable"},      {"9.1.mp3", "gunshot"},
    {"9.3.mp3", "arbalet"},      {"11a.mp3", "shoter1"},
    {"11b.mp3", "shoter2"},      {"11c.mp3", "shoter3"},
    {"12.mp3", "bonus"},         {"13.mp3", "kristallcrush"},
    {"14.mp3", "jump"},          {"15.mp3", "toteleport"},
    {"16.mp3", "fromteleport"},  {"17.mp3", "jumptothenextlevel"},
    {"18.mp3", "startlevel"},    {"19.mp3", "playerhit"},
    {"20.mp3", "lostlife"},      {"22.1.mp3", "orkdead0"},
    {"22.2.mp3", "orkdead1"},    {"22.3.mp3", "orkdead2"},
    {"22.4.mp3", "orkdead3"},    {"22.5.mp3", "orkdead4"},
    {"23.1.mp3", "bonus_fly"},   {"23.2.mp3", "bonus_fire"},
    {"23.3.mp3", "bonus_life"},  {"24.mp3", "playerfire"},
    {"26.1.mp3", "enemyshot1"},  {"26.2.mp3", "enemyshot2"},
    {"26.3.mp3", "enemyshot3"},  {"32.mp3", "winclose"},
    {"33.mp3", "winopen"},       {"34.mp3", "snake_dead"},
    {"35.mp3", "ulitka_dead"},   {"36.mp3", "kolya"},
};

constexpr const char* kMusicFiles[] = {"Sounds/1.ogg", "Sounds/2.ogg", "Sounds/3.ogg", "Sounds/4.ogg"};
constexpr int kInitialSoundSlots = 52;
constexpr unsigned kMusicLoopMode = 0xFFFFFFFFu;  // every loop bit: the track repeats

void StopEntry(TSoundEntry& e) {
  FSOUND_Stream_Stop(e.Stream);
  e.Channel = -1;
  e.Playing = false;
}

}  // namespace

std::span<const TEffectFile> EffectFiles() { return kEffects; }
std::span<const char* const> MusicFiles() { return kMusicFiles; }

void TForm1::LoadSounds() {
  Sounds.assign(kInitialSoundSlots, TSoundEntry{});
  SoundCount = 0;
  for (const TEffectFile& e : kEffects) AddSound(e.File, e.Key);
  for (size_t i = 0; i < Music.size(); ++i) {
    Music[i] = TSoundEntry{};
    Music[i].Stream = FSOUND_Stream_Open(kMusicFiles[i], FSOUND_NORMAL, 0, 0);
  }
}

void TForm1::AddSound(const std::string& file, const std::string& key) {
  if (SoundCount < 0) SoundCount = 0;
  if (static_cast<size_t>(SoundCount) >= Sounds.size()) Sounds.resize(static_cast<size_t>(SoundCount) + 1);
  TSoundEntry& e = Sounds[static_cast<size_t>(SoundCount)];
  e = TSoundEntry{};
  e.Stream = FSOUND_Stream_Open("Sounds/" + file, FSOUND_NORMAL, 0, 0);
  if (!e.Stream) return;  // the slot stays empty: its key must not be found
  e.Key = key;
  ++SoundCount;
}

std::function<void(const std::string& key)> OnEffectPlayed;

void TForm1::PlaySound(const std::string& key) {
  if (OnEffectPlayed) OnEffectPlayed(key);
  const int count = std::min<int>(SoundCount, static_cast<int>(Sounds.size()));
  if (count <= 0) return;
  // Only registered entries are searched, from the last one down to entry 1; entry 0 is what
  // an unknown key plays.
  int index = 0;
  for (int i = count - 1; i >= 1; --i) {
    if (Sounds[static_cast<size_t>(i)].Key == key) {
      index = i;
      break;
    }
  }
  TSoundEntry& e = Sounds[static_cast<size_t>(index)];
  if (e.Playing) StopEntry(e);  // restart rather than layer the effect over itself
  e.Channel = FSOUND_Stream_Play(FSOUND_FREE, e.Stream);
  e.Playing = e.Channel >= 0;
  FSOUND_SetVolume(e.Channel, EffectsVolume);
}

void TForm1::PlayMusic(int track) {
  if (track < 0 || track >= static_cast<int>(Music.size())) return;
  for (TSoundEntry& m : Music)
    if (m.Playing) StopEntry(m);
  TSoundEntry& m = Music[static_cast<size_t>(track)];
  m.Channel = FSOUND_Stream_Play(FSOUND_FREE, m.Stream);
  // Flagged even when it did not start: screens then do not ask again, and the frame tick
  // restarts a track that is not playing.
  m.Playing = true;
  FSOUND_SetVolume(m.Channel, MusicVolume);
  FSOUND_SetLoopMode(m.Channel, kMusicLoopMode);
  CurrentTrack = track;
}

void TForm1::PauseMusic() {
  if (CurrentTrack < 0 || CurrentTrack >= static_cast<int>(Music.size())) return;
  TSoundEntry& m = Music[static_cast<size_t>(CurrentTrack)];
  MusicPosition = static_cast<int32_t>(std::min<uint32_t>(FSOUND_Stream_GetPosition(m.Stream), INT32_MAX));
  FSOUND_Stream_Stop(m.Stream);  // the playing flag stays: resuming restarts this track
}

void TForm1::ResumeMusic() {
  if (CurrentTrack < 0 || CurrentTrack >= static_cast<int>(Music.size())) return;
  PlayMusic(CurrentTrack);
  FSOUND_Stream_SetPosition(Music[static_cast<size_t>(CurrentTrack)].Stream,
                            static_cast<uint32_t>(std::max<int32_t>(MusicPosition, 0)));
}
