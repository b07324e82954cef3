// Sound effects and music over SDL's dummy audio driver, on real MP3 and Ogg Vorbis files.
#include "platform/sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "tests/support/hostile_files.h"
#include "tests/support/temp_folder.h"
#include "tools/lib/audio_encode.h"
#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::string>& StandinSounds() {
  static const std::map<std::string, std::string> files = [] {
    TStandinData data;
    AddStandinSounds(data);
    return data.Files;
  }();
  return files;
}

// Polls until the condition holds; false when it never did within a generous bound.
bool WaitFor(const std::function<bool()>& done) {
  // 400 sleeps of 10 ms give the condition at least four seconds.
  for (int i = 0; i < 400; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Looks once more after the last sleep, so a condition met during that sleep still counts.
  return done();
}

class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Folder.Path() / "Sounds");
    // A failure here makes GoogleTest skip the test body, though TearDown still runs, so
    // FSOUND_Close must cope with a device that never opened.
    ASSERT_TRUE(FSOUND_Init(44100, 64, 0)) << "SDL_AUDIODRIVER=dummy is expected";
  }
  void TearDown() override { FSOUND_Close(); }
  // Every stand-in sound except the named ones.
  void WriteStandins(const std::vector<std::string>& except = {}) {
    for (const auto& [name, bytes] : StandinSounds())
      if (std::find(except.begin(), except.end(), name) == except.end()) Folder.Write(name, bytes);
  }
  // Destroyed after TearDown, so the files are still there while FSOUND_Close shuts down the
  // streams that use them.
  TWorkingFolder Folder{"sound_test"};
};

TEST_F(SoundTest, DecodesAndPlaysRealMp3AndOgg) {
  // Both files are made at 22050 Hz while the device runs at 44100. A length computed with the
  // wrong rate would be off by a factor of two, far outside the tolerances below.
  Folder.Write("Sounds/fx.mp3", EncodeMp3(SynthTone(660, 0.2, 22050), 22050));
  Folder.Write("Sounds/tune.ogg", EncodeOggVorbis(SynthTone(330, 1.0, 22050), 22050));
  FSOUND_STREAM* fx = FSOUND_Stream_Open("sounds\\FX.mp3", FSOUND_NORMAL, 0, 0);  // case and "\" resolved
  FSOUND_STREAM* tune = FSOUND_Stream_Open("Sounds/tune.ogg", FSOUND_NORMAL, 0, 0);
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(tune, nullptr);
  EXPECT_NEAR(FSOUND_Stream_GetLengthMs(fx), 200, 80);  // the MP3 encoder adds a little padding
  EXPECT_NEAR(FSOUND_Stream_GetLengthMs(tune), 1000, 30);

  // The number returned by FSOUND_GetMaxChannels() is one past the last effect channel. These two
  // refused starts must also leave the streams usable, since both are started again below.
  EXPECT_EQ(FSOUND_Stream_Play(FSOUND_GetMaxChannels(), fx), -1) << "effects never take the music channel";
  EXPECT_EQ(FSOUND_Stream_Play(0, tune), -1) << "music plays only on its own channel";
  const int fxChannel = FSOUND_Stream_Play(FSOUND_FREE, fx);
  const int tuneChannel = FSOUND_Stream_Play(FSOUND_FREE, tune);
  ASSERT_GE(fxChannel, 0);
  ASSERT_LT(fxChannel, FSOUND_GetMaxChannels());
  EXPECT_EQ(tuneChannel, FSOUND_GetMaxChannels());
  EXPECT_TRUE(FSOUND_IsPlaying(fxChannel));
  EXPECT_TRUE(FSOUND_IsPlaying(tuneChannel));
  // Positions advance as the audio is mixed, not at the moment of the start, so the test has to
  // wait for them to leave 0.
  EXPECT_TRUE(WaitFor([&] { return FSOUND_Stream_GetPosition(tune) > 0 && FSOUND_Stream_GetPosition(fx) > 0; }));
  EXPECT_TRUE(WaitFor([&] { return !FSOUND_IsPlaying(fxChannel); })) << "a short effect ends by itself";
  EXPECT_EQ(FSOUND_Stream_GetPosition(fx), 0u);
}

TEST_F(SoundTest, MissingOrDamagedFilesGiveNoStream) {
  Folder.Write("Sounds/bad.mp3", std::string(3000, '\x5a'));
  // Begins with the genuine Ogg page marker, so recognising the signature alone is not enough to
  // accept it.
  Folder.Write("Sounds/bad.ogg", "OggS" + std::string(3000, '\x01'));
  EXPECT_EQ(FSOUND_Stream_Open("Sounds/none.mp3", FSOUND_NORMAL, 0, 0), nullptr);
  for (const char* name : {"Sounds/bad.mp3", "Sounds/bad.ogg"}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(FSOUND_Stream_Open(name, FSOUND_NORMAL, 0, 0), nullptr) << name;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(name), std::string::npos) << "the error names the file";
  }
  // A pipe or a folder in a sound's place is skipped as a missing one, without waiting for a
  // writer, and named in the log.
  const std::string pipe = Folder.File("Sounds/pipe.mp3");
  ASSERT_TRUE(MakePipe(pipe));
  fs::create_directory(Folder.File("Sounds/folder.ogg"));
  for (const char* name : {"Sounds/pipe.mp3", "Sounds/folder.ogg"}) {
    testing::internal::CaptureStderr();
    // A non-null marker that is never dereferenced: a null afterwards can only have come from the
    // call itself.
    FSOUND_STREAM* s = reinterpret_cast<FSOUND_STREAM*>(1);
    EXPECT_TRUE(ReturnsWithoutWaiting(pipe, [&] { s = FSOUND_Stream_Open(name, FSOUND_NORMAL, 0, 0); })) << name;
    EXPECT_EQ(s, nullptr) << name;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a regular file"), std::string::npos) << name;
  }
}

TEST_F(SoundTest, CallsWithoutStreamOrChannelAreHarmless) {
  Folder.Write("Sounds/fx.mp3", EncodeMp3(SynthTone(660, 0.2, 22050), 22050));
  FSOUND_STREAM* closed = FSOUND_Stream_Open("Sounds/fx.mp3", FSOUND_NORMAL, 0, 0);
  ASSERT_TRUE(FSOUND_Stream_Close(closed));
  // The pointer of a closed stream must be answered just like null, including a second close.
  for (FSOUND_STREAM* s : {static_cast<FSOUND_STREAM*>(nullptr), closed}) {
    EXPECT_EQ(FSOUND_Stream_Play(FSOUND_FREE, s), -1);
    EXPECT_FALSE(FSOUND_Stream_Stop(s));
    EXPECT_EQ(FSOUND_Stream_GetPosition(s), 0u);
    EXPECT_FALSE(FSOUND_Stream_SetPosition(s, 100));
    EXPECT_FALSE(FSOUND_Stream_Close(s));
  }
  // The number FSOUND_GetMaxChannels() itself is left out because it is the music channel; one
  // more is the first number past the range. -1 is also what a failed start returns, so that
  // result may be passed on unchecked.
  for (int ch : {-1, -5, FSOUND_GetMaxChannels() + 1, 100000}) {
    EXPECT_FALSE(FSOUND_IsPlaying(ch));
    EXPECT_FALSE(FSOUND_SetVolume(ch, 100));
    EXPECT_FALSE(FSOUND_SetLoopMode(ch, FSOUND_LOOP_NORMAL));
    EXPECT_EQ(FSOUND_GetVolume(ch), 0);
  }
  // TearDown closes again, so a repeated close has to be harmless as well.
  FSOUND_Close();  // after closing, nothing opens and nothing breaks
  EXPECT_EQ(FSOUND_Stream_Open("Sounds/fx.mp3", FSOUND_NORMAL, 0, 0), nullptr);
  EXPECT_FALSE(FSOUND_IsPlaying(0));
}

TEST_F(SoundTest, VolumesMapOntoTheMixerRange) {
  // The pairs agree with in * 128 / 255 rounded to the nearest whole number: 125 gives 62.7 and so
  // 63, and 1 gives 0.502 and so 1, which keeps the lowest setting audible. Values outside 0 to
  // 255 are clamped, so -7 gives 0 and 300 gives 128.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {128, 64}, {125, 63}, {250, 125}, {255, 128}, {-7, 0}, {300, 128}};
  for (auto [in, out] : cases) EXPECT_EQ(SoundMixerVolume(in), out) << in;

  Folder.Write("Sounds/fx.mp3", EncodeMp3(SynthTone(660, 1.0, 22050), 22050));
  Folder.Write("Sounds/tune.ogg", EncodeOggVorbis(SynthTone(330, 1.0, 22050), 22050));
  const int fx = FSOUND_Stream_Play(FSOUND_FREE, FSOUND_Stream_Open("Sounds/fx.mp3", FSOUND_NORMAL, 0, 0));
  const int tune = FSOUND_Stream_Play(FSOUND_FREE, FSOUND_Stream_Open("Sounds/tune.ogg", FSOUND_NORMAL, 0, 0));
  ASSERT_GE(fx, 0);
  // A volume of -1 asks SDL_mixer for the current value without changing it.
  EXPECT_EQ(Mix_Volume(fx, -1), MIX_MAX_VOLUME);  // a start is at full volume
  ASSERT_TRUE(FSOUND_SetVolume(fx, 250));
  ASSERT_TRUE(FSOUND_SetVolume(tune, 25));
  EXPECT_EQ(Mix_Volume(fx, -1), 125);
  EXPECT_EQ(Mix_VolumeMusic(-1), 13);
  // The volume reads back as it was set, 25, although the mixer holds 13.
  EXPECT_EQ(FSOUND_GetVolume(tune), 25);
}

TEST_F(SoundTest, PositionsSurviveStopAndLoopChanges) {
  // Both sounds are longer than the 1500 ms jumped to below, so they are still playing when their
  // positions are checked.
  Folder.Write("Sounds/tune.ogg", EncodeOggVorbis(SynthTone(330, 3.0, 22050), 22050));
  Folder.Write("Sounds/fx.mp3", EncodeMp3(SynthTone(660, 2.0, 22050), 22050));
  for (const char* name : {"Sounds/tune.ogg", "Sounds/fx.mp3"}) {
    SCOPED_TRACE(name);
    FSOUND_STREAM* s = FSOUND_Stream_Open(name, FSOUND_NORMAL, 0, 0);
    const int ch = FSOUND_Stream_Play(FSOUND_FREE, s);
    ASSERT_GE(ch, 0);
    ASSERT_TRUE(FSOUND_Stream_SetPosition(s, 1500));
    EXPECT_GE(FSOUND_Stream_GetPosition(s), 1500u);
    // Playback goes on between the calls, so the position gets 500 ms of slack instead of an exact
    // match.
    EXPECT_LT(FSOUND_Stream_GetPosition(s), 2000u);
    ASSERT_TRUE(FSOUND_SetVolume(ch, 100));
    ASSERT_TRUE(FSOUND_SetLoopMode(ch, 0xFFFFFFFFu));  // the game's "every bit" loop mode
    EXPECT_EQ(FSOUND_GetLoopMode(ch), 0xFFFFFFFFu);
    EXPECT_TRUE(FSOUND_IsPlaying(ch));
    EXPECT_GE(FSOUND_Stream_GetPosition(s), 1500u) << "a loop change keeps the place";
    EXPECT_EQ(FSOUND_GetVolume(ch), 100) << "and the volume";
    // Stopping puts the position back to 0, so a position meant for the next start has to be set
    // after the stop.
    ASSERT_TRUE(FSOUND_Stream_Stop(s));
    EXPECT_FALSE(FSOUND_IsPlaying(ch));
    EXPECT_EQ(FSOUND_Stream_GetPosition(s), 0u);
    // Set while stopped: the next start begins there.
    ASSERT_TRUE(FSOUND_Stream_SetPosition(s, 1000));
    ASSERT_EQ(FSOUND_Stream_Play(FSOUND_FREE, s), ch);
    EXPECT_GE(FSOUND_Stream_GetPosition(s), 1000u);
    EXPECT_LT(FSOUND_Stream_GetPosition(s), 1500u);
  }
}

TEST_F(SoundTest, LoopedMusicWrapsAroundInsteadOfEnding) {
  Folder.Write("Sounds/tune.ogg", EncodeOggVorbis(SynthTone(330, 0.4, 22050), 22050));
  FSOUND_STREAM* s = FSOUND_Stream_Open("Sounds/tune.ogg", FSOUND_NORMAL, 0, 0);
  const int ch = FSOUND_Stream_Play(FSOUND_FREE, s);
  ASSERT_TRUE(FSOUND_SetLoopMode(ch, 0xFFFFFFFFu));
  uint32_t last = 0;
  EXPECT_TRUE(WaitFor([&] {
    const uint32_t now = FSOUND_Stream_GetPosition(s);
    // A position below the highest one seen means the track began again. The comparison comes
    // before last is updated; with last at 0 the first poll can never report a wrap.
    const bool wrapped = now < last;
    last = std::max(last, now);
    return wrapped;
  }));
  // A track that had simply ended would also fall back to position 0, so this check is what tells
  // a loop from an end.
  EXPECT_TRUE(FSOUND_IsPlaying(ch));
}

// Not on the SoundTest fixture, whose SetUp requires the device to open.
TEST(SoundWithoutDevice, EverythingStaysSilentAndHarmless) {
  // Copied into a string because the pointer from getenv may become invalid once setenv changes
  // the variable.
  const std::string old = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  testing::internal::CaptureStderr();
  const bool opened = FSOUND_Init(44100, 64, 0);
  const std::string said = testing::internal::GetCapturedStderr();
  // Restored before the assertion, so that a failure here does not leave later tests with a driver
  // that does not exist.
  old.empty() ? unsetenv("SDL_AUDIODRIVER") : setenv("SDL_AUDIODRIVER", old.c_str(), 1);
  ASSERT_FALSE(opened);
  EXPECT_NE(said.find("silent"), std::string::npos) << said;
  ResetGlobals();
  TForm1 form;
  form.LoadSounds();
  EXPECT_EQ(form.SoundCount, 0);
  form.PlaySound("check");
  form.PlayMusic(0);
  form.PauseMusic();
  form.ResumeMusic();
  EXPECT_FALSE(FSOUND_IsPlaying(FSOUND_GetMaxChannels()));
  FSOUND_Close();
}

// --- the game's sound members ---

class GameSoundTest : public SoundTest {
 protected:
  // The device comes first, then the globals; the volumes are set after the reset so that it
  // cannot overwrite them.
  void SetUp() override {
    SoundTest::SetUp();
    ResetGlobals();
    MusicVolume = EffectsVolume = 250;
  }
  // The entry whose stream is playing now; -1 when none.
  int PlayingEntry() {
    int found = -1;
    // Channel numbers are reused, so an entry that has finished may still hold a number now
    // playing something else. It counts only when its stream names the same channel.
    for (int i = 0; i < form_.SoundCount; ++i)
      if (FSOUND_IsPlaying(form_.Sounds[i].Channel) && form_.Sounds[i].Stream->Channel == form_.Sounds[i].Channel) {
        EXPECT_EQ(found, -1) << "two effects play";
        found = i;
      }
    return found;
  }
  std::string PlayedFile(const std::string& key) {
    // Silences everything first, so that the entry found afterwards is the one this key started.
    // Slots without a stream are passed over.
    for (TSoundEntry& e : form_.Sounds)
      if (e.Stream) FSOUND_Stream_Stop(e.Stream), e.Playing = false;
    form_.PlaySound(key);
    const int i = PlayingEntry();
    return i < 0 ? "" : form_.Sounds[i].Stream->Name;
  }
  // Built before SetUp opens the device, so it holds no sounds until a test has prepared its files
  // and calls LoadSounds.
  TForm1 form_;
};

TEST_F(GameSoundTest, EffectsAreFoundByExactKeyTheLaterDuplicateWinning) {
  WriteStandins();
  form_.LoadSounds();
  EXPECT_EQ(form_.SoundCount, static_cast<int>(EffectFiles().size()));
  const std::pair<const char*, const char*> cases[] = {
      {"startlevel", "Sounds/18.mp3"},  // registered twice: the later one plays
      {"jump", "Sounds/14.mp3"},
      {"kolya", "Sounds/36.mp3"},
      {"JUMP", "Sounds/1.mp3"},         // exact case: unknown, so entry 0
      {"no such key", "Sounds/1.mp3"},
      {"", "Sounds/2.mp3"},             // the one effect registered without a key
  };
  for (auto [key, file] : cases) EXPECT_EQ(PlayedFile(key), file) << key;
}

TEST_F(GameSoundTest, MissingFilesShiftTheTableButNotTheLookup) {
  WriteStandins({"Sounds/2.mp3", "Sounds/36.mp3", "Sounds/3.ogg"});
  form_.LoadSounds();
  // Two fewer, not three: the Ogg file left out is a music track and has no entry in the effects
  // table.
  EXPECT_EQ(form_.SoundCount, static_cast<int>(EffectFiles().size()) - 2);
  // Effects close up over a gap, so 3.mp3 moves into the slot of the missing 2.mp3. Music tracks
  // keep their index: the missing 3.ogg leaves Music[2] empty and Music[3] in place.
  EXPECT_EQ(form_.Sounds[1].Stream->Name, "Sounds/3.mp3");
  EXPECT_EQ(form_.Sounds[1].Key, "startlevel");
  // Entry 1 has this key too, yet the later registration still wins after the shift.
  EXPECT_EQ(PlayedFile("startlevel"), "Sounds/18.mp3");
  EXPECT_EQ(PlayedFile("kolya"), "Sounds/1.mp3") << "its file is missing, so the key is not registered";
  EXPECT_EQ(Music[2].Stream, nullptr);
  EXPECT_NE(Music[3].Stream, nullptr);

  // A failed last registration leaves no key behind, and empty slots are never searched.
  form_.AddSound("ghost.mp3", "ghost");
  EXPECT_EQ(PlayedFile("ghost"), "Sounds/1.mp3");
  for (size_t i = form_.SoundCount; i < form_.Sounds.size(); ++i) EXPECT_EQ(form_.Sounds[i].Key, "") << i;
}

TEST_F(GameSoundTest, NothingPlaysWithoutEffects) {
  form_.LoadSounds();  // an empty Sounds folder
  EXPECT_EQ(form_.SoundCount, 0);
  form_.PlaySound("check");
  form_.PlayMusic(0);
  form_.PauseMusic();
  form_.ResumeMusic();
  // Neither number may become the current track, so CurrentTrack stays at 0.
  form_.PlayMusic(4);
  form_.PlayMusic(-1);
  EXPECT_EQ(form_.CurrentTrack, 0);
  EXPECT_EQ(Music[0].Channel, -1);
  // With -1 Mix_Playing counts all busy effect channels; music is not among them.
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(GameSoundTest, AnEffectRestartsRatherThanLayering) {
  WriteStandins();
  form_.LoadSounds();
  // Set before the start, because a start takes over the volume in force at that time.
  EffectsVolume = 125;
  form_.PlaySound("jump");
  const int first = form_.Sounds[14].Channel;
  ASSERT_GE(first, 0);
  form_.PlaySound("jump");
  // Layering would make this 2, with the first run still sounding under the second.
  EXPECT_EQ(Mix_Playing(-1), 1) << "one channel plays it";
  EXPECT_TRUE(form_.Sounds[14].Playing);
  // The channel is read from the entry again, since a restart may land on another one than the
  // first start.
  EXPECT_TRUE(FSOUND_IsPlaying(form_.Sounds[14].Channel));
  EXPECT_EQ(FSOUND_GetVolume(form_.Sounds[14].Channel), 125);
  EXPECT_EQ(Mix_Volume(form_.Sounds[14].Channel, -1), 63);
  form_.PlaySound("check");  // a different effect does layer
  EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(GameSoundTest, SwitchingTracksStopsTheOldOne) {
  WriteStandins();
  form_.LoadSounds();
  MusicVolume = 100;
  form_.PlayMusic(0);
  EXPECT_TRUE(FSOUND_IsPlaying(Music[0].Channel));
  form_.PlayMusic(2);
  EXPECT_FALSE(Music[0].Playing);
  // All tracks share the one music channel, so an old number left in the table or the stream would
  // make the stopped track look as if it were playing.
  EXPECT_EQ(Music[0].Channel, -1);
  EXPECT_EQ(Music[0].Stream->Channel, -1);
  EXPECT_TRUE(Music[2].Playing);
  EXPECT_TRUE(FSOUND_IsPlaying(Music[2].Channel));
  EXPECT_EQ(FSOUND_GetVolume(Music[2].Channel), 100);
  EXPECT_EQ(FSOUND_GetLoopMode(Music[2].Channel), 0xFFFFFFFFu);
  EXPECT_EQ(form_.CurrentTrack, 2);
}

TEST_F(GameSoundTest, PauseAndResumeKeepThePosition) {
  WriteStandins();
  form_.LoadSounds();
  form_.PlayMusic(1);
  // Gets well past the beginning first, so that resuming in place can be told from starting over.
  ASSERT_TRUE(WaitFor([&] { return FSOUND_Stream_GetPosition(Music[1].Stream) >= 200; }));
  form_.PauseMusic();
  EXPECT_GE(MusicPosition, 200);
  EXPECT_FALSE(FSOUND_IsPlaying(Music[1].Channel));
  EXPECT_TRUE(Music[1].Playing) << "the flag stays, so resuming restarts this track";
  form_.ResumeMusic();
  EXPECT_TRUE(FSOUND_IsPlaying(Music[1].Channel));
  const uint32_t at = FSOUND_Stream_GetPosition(Music[1].Stream);
  EXPECT_GE(at, static_cast<uint32_t>(MusicPosition));
  // Allows up to a second of playback between the resume and the reading.
  EXPECT_LT(at, static_cast<uint32_t>(MusicPosition) + 1000);
}

}  // namespace
