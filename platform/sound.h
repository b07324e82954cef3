#pragma once
// The sound library calls the game makes, over SDL2_mixer.
//
// A stream is one opened sound file. Ogg Vorbis files stream from memory as SDL_mixer music
// (one plays at a time, on the music channel); every other file (the MP3 effects) is decoded
// once into a chunk and plays on one of the mixer's channels. Channel numbers 0..n-1 are the
// mixer's channels, n (the count given to FSOUND_Init) is the music channel.
//
// Positions are milliseconds. Volumes are 0..255. Every call is harmless with no stream, a
// stream that was closed, a channel of -1 or out of range, or when no audio device opened:
// it then does nothing and answers false, -1 or 0.
#include <cstdint>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

constexpr int FSOUND_OUTPUT_NOSOUND = 0;
constexpr int FSOUND_OUTPUT_DSOUND = 2;
constexpr int FSOUND_MIXER_QUALITY_AUTODETECT = 4;
constexpr int FSOUND_FREE = -1;  // FSOUND_Stream_Play: any free channel

// Open and loop modes.
constexpr unsigned FSOUND_LOOP_OFF = 0x1;
constexpr unsigned FSOUND_LOOP_NORMAL = 0x2;
constexpr unsigned FSOUND_LOOP_BIDI = 0x4;  // played as a normal loop
constexpr unsigned FSOUND_16BITS = 0x10;
constexpr unsigned FSOUND_MONO = 0x20;
constexpr unsigned FSOUND_SIGNED = 0x100;
constexpr unsigned FSOUND_NORMAL = FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO;  // 0x130

struct FSOUND_STREAM {
  std::string Name;           // as given to FSOUND_Stream_Open
  std::string Data;           // the file's bytes; music reads them while it plays
  Mix_Chunk* Chunk = nullptr;
  _Mix_Music* Music = nullptr;
  int Channel = -1;           // channel it was last started on
  uint32_t StartMs = 0;       // where the next start begins (set while stopped)
  bool Loop = false;          // the open mode asked for a loop
};

// Recorded only: SDL picks the output and the mixer itself.
bool FSOUND_SetOutput(int output);
bool FSOUND_SetDriver(int driver);
bool FSOUND_SetMixer(int mixer);
// Opens SDL audio and the mixer with `maxChannels` effect channels. Says on stderr which
// decoders (MP3, Ogg Vorbis) are missing. False with no audio device; everything then stays
// silent and harmless.
bool FSOUND_Init(int mixRate, int maxChannels, unsigned flags);
// Stops everything, frees every stream and closes audio.
void FSOUND_Close();
bool FSOUND_IsInitialised();
int FSOUND_GetMaxChannels();  // effect channels; the music channel is this number

// The file name goes through ResolvePath. offset/length pick a part of the file (length 0:
// to its end). Null when the file is missing (silently) or cannot be decoded (said on stderr).
FSOUND_STREAM* FSOUND_Stream_Open(const std::string& name, unsigned mode, int offset, int length);
bool FSOUND_Stream_Close(FSOUND_STREAM* stream);
// Starts the stream from its start (or from a position set while it was stopped) on `channel`
// (FSOUND_FREE: any free one), at full volume; a stream that already plays starts over.
// Answers the channel, or -1.
int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream);
bool FSOUND_Stream_Stop(FSOUND_STREAM* stream);
uint32_t FSOUND_Stream_GetPosition(FSOUND_STREAM* stream);
bool FSOUND_Stream_SetPosition(FSOUND_STREAM* stream, uint32_t ms);
uint32_t FSOUND_Stream_GetLengthMs(FSOUND_STREAM* stream);

// True while the stream last started on the channel still plays there.
bool FSOUND_IsPlaying(int channel);
bool FSOUND_SetVolume(int channel, int volume);
int FSOUND_GetVolume(int channel);
// Any mode with the normal or bidirectional loop bit set (the game passes all bits) makes
// the channel's stream loop; FSOUND_LOOP_OFF alone plays it once. The sound goes on from
// where it is (music loops whole; an effect switched past its start repeats from there).
bool FSOUND_SetLoopMode(int channel, unsigned mode);
unsigned FSOUND_GetLoopMode(int channel);

// 0..255 to the mixer's 0..128, rounded; out-of-range values are clamped.
int SoundMixerVolume(int volume);
