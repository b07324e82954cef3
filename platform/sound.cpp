/*
 * Implements the FSOUND_ calls on SDL_mixer. Opening a stream reads its file and decodes it to a
 * chunk, or to music when the bytes begin with OggS; chunks play on the effect channels and music
 * on one extra channel numbered just after them. The global S owns the streams and the state of
 * the channels, and a stream counts as playing only while it and its channel name each other.
 * Chunk positions are worked out from bytes counted on the audio thread. FSOUND_Init must succeed
 * before a stream can be opened, and FSOUND_Close frees those still open.
 */
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>

#include "platform/backend.h"
#include "platform/log.h"
#include "platform/numbers.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "platform/whole_file.h"

namespace {

// Sound files past this size are refused rather than read whole into memory.
constexpr uint64_t kMaxSoundFileBytes = 256ull << 20;

struct TChannelState {
  FSOUND_STREAM* Owner = nullptr;   // stream last started here
  // On the 0..255 scale of the callers; SoundMixerVolume turns it into SDL_mixer's.
  int Volume = 255;
  unsigned LoopMode = FSOUND_LOOP_OFF;
  uint32_t StartBytes = 0;          // chunk channels: where in the chunk this pass began
  // SDL_mixer keeps a pointer to the chunk it plays, so the view has to live as long as the
  // channel and not on StartChunk's stack.
  Mix_Chunk View{};                 // the chunk from StartBytes on
  std::atomic<uint64_t> Played{0};  // bytes mixed since the start; written by the audio thread
};

struct TSoundState {
  bool Open = false;
  int Output = FSOUND_OUTPUT_DSOUND, Driver = 0, Mixer = FSOUND_MIXER_QUALITY_AUTODETECT;
  int Frequency = 44100;
  int BytesPerFrame = 4;
  int Channels = 0;  // effect channels; index Channels is the music channel
  std::unique_ptr<TChannelState[]> Ch;
  std::map<FSOUND_STREAM*, std::unique_ptr<FSOUND_STREAM>> Streams;
};
TSoundState S;

// Both loop modes count as the same forward loop, which is the one SDL_mixer plays.
bool Looping(unsigned mode) { return (mode & (FSOUND_LOOP_NORMAL | FSOUND_LOOP_BIDI)) != 0; }

// Looks the pointer up without reading through it, so one that is not in the map is turned away.
bool ValidStream(FSOUND_STREAM* s) { return S.Open && s && S.Streams.count(s) != 0; }
// The upper bound is inclusive because index Channels is the music channel.
bool ValidChannel(int ch) { return S.Open && ch >= 0 && ch <= S.Channels; }
int MusicChannel() { return S.Channels; }

// Runs on the audio thread as an effect that leaves the samples alone and only adds up their
// length.
void CountPlayed(int chan, void*, int len, void*) {
  if (chan >= 0 && chan < S.Channels && len > 0) S.Ch[chan].Played.fetch_add(static_cast<uint64_t>(len));
}

// A stream keeps its channel number after its sound ends, and another stream may have started
// there since; the Owner test tells them apart.
bool StreamPlaying(FSOUND_STREAM* s) {
  if (!ValidStream(s) || !ValidChannel(s->Channel) || S.Ch[s->Channel].Owner != s) return false;
  if (s->Channel == MusicChannel()) return Mix_PlayingMusic() != 0;
  return Mix_Playing(s->Channel) != 0;
}

// At 44100 Hz and 4 bytes per frame, 176400 bytes are 44100 frames, so 1000 ms.
uint32_t MsOfBytes(uint64_t bytes) {
  const uint64_t frames = bytes / static_cast<uint64_t>(S.BytesPerFrame);
  return static_cast<uint32_t>(std::min<uint64_t>(frames * 1000 / static_cast<uint64_t>(S.Frequency), UINT32_MAX));
}
uint32_t BytesOfMs(uint32_t ms, uint32_t limit) {
  // Done in 64 bits: 100000 ms at 44100 Hz gives a product of 4410000000, already past 32 bits.
  const uint64_t frames = static_cast<uint64_t>(ms) * static_cast<uint64_t>(S.Frequency) / 1000;
  const uint64_t bytes = frames * static_cast<uint64_t>(S.BytesPerFrame);
  // The limit is cut to a whole frame, 10 bytes to 8 with 4-byte frames, since a start inside a
  // frame would mix up the bytes of its samples.
  const uint64_t lastFrame = limit - limit % static_cast<uint32_t>(S.BytesPerFrame);
  return static_cast<uint32_t>(std::min<uint64_t>(bytes, lastFrame));
}

// (Re)starts a chunk on a channel (-1: a free one) at a byte offset; -1 when none is free.
// Past the start it plays a view into the decoded samples, so a loop then repeats the rest.
int StartChunk(int channel, FSOUND_STREAM* s, uint32_t startBytes, bool loop) {
  if (channel < 0) {
    for (int i = 0; i < S.Channels && channel < 0; ++i)
      if (!Mix_Playing(i)) channel = i;
    if (channel < 0) return -1;
  }
  // Halting comes first so that the mixer is no longer reading View or adding to Played while they
  // are reset.
  Mix_HaltChannel(channel);
  Mix_Chunk* c = s->Chunk;
  TChannelState& st = S.Ch[channel];
  st.StartBytes = std::min(startBytes, c->alen);
  // The leading 0 marks the samples as not owned by the view; they belong to s->Chunk, which must
  // outlive the playing.
  st.View = Mix_Chunk{0, c->abuf + st.StartBytes, c->alen - st.StartBytes, MIX_MAX_VOLUME};
  st.Played.store(0);
  if (Mix_PlayChannel(channel, st.StartBytes == 0 ? c : &st.View, loop ? -1 : 0) != channel) {
    st.Owner = nullptr;
    return -1;
  }
  st.Owner = s;
  // SDL_mixer drops a channel's effects when its sound ends, so the counter is registered anew at
  // each start.
  Mix_RegisterEffect(channel, CountPlayed, nullptr, nullptr);
  return channel;
}

double MusicLength(FSOUND_STREAM* s) {
  // SDL_mixer reports an unknown duration as a negative number, which becomes 0 here.
  const double d = Mix_MusicDuration(s->Music);
  return d > 0 ? d : 0;
}

// A missing file is skipped quietly, as the game expects of a sound it lacks; one that cannot
// be read (a pipe or a folder in its place, a file past the cap) is skipped the same way and
// logged.
std::string ReadSoundFile(const std::string& name, bool& found) {
  // Needed beside the returned text, which is empty both for a missing file and for an empty one.
  found = false;
  const std::string path = ResolvePath(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  try {
    std::string data = ReadWholeFile(path, kMaxSoundFileBytes);
    found = true;
    return data;
  } catch (const std::runtime_error& e) {  // EInOutError, EDataError
    LogFormat("sound: %s", e.what());
    return {};
  }
}

}  // namespace

bool FSOUND_SetOutput(int output) {
  S.Output = output;
  return true;
}
bool FSOUND_SetDriver(int driver) {
  S.Driver = driver;
  return true;
}
bool FSOUND_SetMixer(int mixer) {
  S.Mixer = mixer;
  return true;
}

bool FSOUND_Init(int mixRate, int maxChannels, unsigned) {
  // A second call changes nothing: the rate and channel count of the first stay in force.
  if (S.Open) return true;
  CurrentBackend();  // a headless run chooses SDL's dummy audio driver
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogFormat("sound: no audio (%s); the game runs silent", SDL_GetError());
    return false;
  }
  const int want = MIX_INIT_MP3 | MIX_INIT_OGG;
  const int have = Mix_Init(want);
  // A missing decoder is only logged, so sounds of the other kind can still play.
  if (!(have & MIX_INIT_MP3))
    LogLine("sound: SDL_mixer has no MP3 decoder; sound effects will be silent");
  if (!(have & MIX_INIT_OGG))
    LogLine("sound: SDL_mixer has no Ogg Vorbis decoder; music will be silent");
  if (Mix_OpenAudio(mixRate > 0 ? mixRate : 44100, AUDIO_S16SYS, 2, 1024) != 0) {
    LogFormat("sound: cannot open the audio device (%s); the game runs silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int freq = 0, chans = 0;
  Uint16 format = 0;
  // The conversions between bytes and milliseconds must use what the mixer really opened, not what
  // was asked for. Signed 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame.
  Mix_QuerySpec(&freq, &format, &chans);
  S.Frequency = freq > 0 ? freq : 44100;
  S.BytesPerFrame = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * std::max(1, chans));
  S.Channels = Mix_AllocateChannels(std::clamp(maxChannels, 1, 1024));
  // One more than the effect channels, for the music channel's state.
  S.Ch = std::make_unique<TChannelState[]>(static_cast<size_t>(S.Channels) + 1);
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  S.Open = true;
  return true;
}

void FSOUND_Close() {
  if (!S.Open) return;
  // Playing stops before any chunk or music is freed, and S.Ch goes only after Mix_CloseAudio,
  // because CountPlayed writes to it from the audio thread. Every stream pointer handed out is
  // dead afterwards.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [p, s] : S.Streams) {
    if (s->Chunk) Mix_FreeChunk(s->Chunk);
    if (s->Music) Mix_FreeMusic(s->Music);
  }
  S.Streams.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  S.Ch.reset();
  S.Channels = 0;
  S.Open = false;
}

bool FSOUND_IsInitialised() { return S.Open; }
int FSOUND_GetMaxChannels() { return S.Open ? S.Channels : 0; }

// The pointer returned stays owned by S.Streams and is valid until FSOUND_Stream_Close or
// FSOUND_Close.
FSOUND_STREAM* FSOUND_Stream_Open(const std::string& name, unsigned mode, int offset, int length) {
  if (!S.Open) return nullptr;
  bool found = false;
  std::string data = ReadSoundFile(name, found);
  if (!found) return nullptr;
  if (offset < 0 || static_cast<size_t>(offset) > data.size()) {
    LogFormat("sound: %s: offset %d is past the end of the file", name.c_str(), offset);
    return nullptr;
  }
  size_t len = data.size() - static_cast<size_t>(offset);
  // A length of 0 or less means up to the end. For a file of 1000 bytes and offset 100, length 0
  // or 2000 gives 900 bytes and length 50 gives 50.
  if (length > 0) len = std::min(len, static_cast<size_t>(length));
  auto s = std::make_unique<FSOUND_STREAM>();
  s->Name = name;
  s->Data = data.substr(static_cast<size_t>(offset), len);
  s->Loop = (mode & FSOUND_LOOP_NORMAL) != 0;
  SDL_RWops* rw = SDL_RWFromConstMem(s->Data.data(), static_cast<int>(s->Data.size()));
  // Also taken for an empty range, as SDL refuses a memory block of size 0.
  if (!rw) return nullptr;
  if (s->Data.compare(0, 4, "OggS") == 0) {
    // The 1 hands rw to the loader, which closes it; the same holds for Mix_LoadWAV_RW.
    s->Music = Mix_LoadMUS_RW(rw, 1);  // reads s->Data while it plays
  } else {
    s->Chunk = Mix_LoadWAV_RW(rw, 1);
    s->Data.clear();  // decoded; the file's bytes are no longer needed
    s->Data.shrink_to_fit();
  }
  if (!s->Music && !s->Chunk) {
    LogFormat("sound: %s: cannot decode (%s)", name.c_str(), Mix_GetError());
    return nullptr;
  }
  FSOUND_STREAM* p = s.get();
  // Moving the unique_ptr leaves the stream itself in place, so p and the bytes the music reads
  // stay valid.
  S.Streams.emplace(p, std::move(s));
  return p;
}

bool FSOUND_Stream_Close(FSOUND_STREAM* stream) {
  if (!ValidStream(stream)) return false;
  // The mixer must stop reading the samples before they are freed; for music, the file bytes in
  // Data go last, with the erase.
  FSOUND_Stream_Stop(stream);
  if (stream->Chunk) Mix_FreeChunk(stream->Chunk);
  if (stream->Music) Mix_FreeMusic(stream->Music);
  S.Streams.erase(stream);
  return true;
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM* s) {
  if (!ValidStream(s)) return -1;
  if (channel != FSOUND_FREE && !ValidChannel(channel)) return -1;
  // A channel named by the caller must suit the stream: with 8 effect channels, 8 takes only music
  // and 0 to 7 only chunks.
  if (channel != FSOUND_FREE && (channel == MusicChannel()) != (s->Music != nullptr)) return -1;
  if (StreamPlaying(s)) FSOUND_Stream_Stop(s);
  const uint32_t startMs = s->StartMs;
  // A start position set while stopped serves one play; the next begins at 0 unless it is set
  // again.
  s->StartMs = 0;
  int ch;
  if (s->Music) {
    if (Mix_PlayMusic(s->Music, s->Loop ? -1 : 0) != 0) return -1;
    if (startMs > 0) Mix_SetMusicPosition(startMs / 1000.0);
    ch = MusicChannel();
    // Taking over Owner also makes the previous music stream count as stopped.
    S.Ch[ch].Owner = s;
    Mix_VolumeMusic(MIX_MAX_VOLUME);
  } else {
    ch = StartChunk(channel, s, BytesOfMs(startMs, s->Chunk->alen), s->Loop);
    if (ch < 0) return -1;
    Mix_Volume(ch, MIX_MAX_VOLUME);
  }
  S.Ch[ch].Volume = 255;
  S.Ch[ch].LoopMode = s->Loop ? FSOUND_LOOP_NORMAL : FSOUND_LOOP_OFF;
  s->Channel = ch;
  return ch;
}

bool FSOUND_Stream_Stop(FSOUND_STREAM* s) {
  if (!ValidStream(s)) return false;
  // Halts only a channel this stream still owns, so a sound started there later by another stream
  // goes on.
  if (ValidChannel(s->Channel) && S.Ch[s->Channel].Owner == s) {
    if (s->Channel == MusicChannel())
      Mix_HaltMusic();
    else
      Mix_HaltChannel(s->Channel);
    S.Ch[s->Channel].Owner = nullptr;
  }
  s->Channel = -1;
  s->StartMs = 0;
  return true;
}

uint32_t FSOUND_Stream_GetPosition(FSOUND_STREAM* s) {
  if (!ValidStream(s)) return 0;
  // While stopped, this is the position the next play will start from.
  if (!StreamPlaying(s)) return s->StartMs;
  if (s->Music) {
    const double pos = Mix_GetMusicPosition(s->Music);
    return pos > 0 ? static_cast<uint32_t>(std::max<int64_t>(0, RoundHalfEven64(pos * 1000))) : 0;
  }
  const TChannelState& st = S.Ch[s->Channel];
  uint64_t bytes = st.StartBytes + st.Played.load();
  if (s->Chunk->alen > 0 && Looping(st.LoopMode)) {
    const uint64_t pass = s->Chunk->alen - st.StartBytes;  // a looped view repeats itself
    // With a chunk of 1000 bytes started at 400, a pass is 600 bytes; after 1500 mixed bytes the
    // position is 400 + 1500 % 600 = 700.
    bytes = st.StartBytes + (pass > 0 ? st.Played.load() % pass : 0);
  }
  return MsOfBytes(std::min<uint64_t>(bytes, s->Chunk->alen));
}

bool FSOUND_Stream_SetPosition(FSOUND_STREAM* s, uint32_t ms) {
  if (!ValidStream(s)) return false;
  ms = std::min(ms, FSOUND_Stream_GetLengthMs(s));
  if (!StreamPlaying(s)) {
    // Only remembered here; FSOUND_Stream_Play applies it.
    s->StartMs = ms;
    return true;
  }
  if (s->Music) return Mix_SetMusicPosition(ms / 1000.0) == 0;
  const int ch = s->Channel;
  const int volume = S.Ch[ch].Volume;
  const unsigned loop = S.Ch[ch].LoopMode;
  Mix_HaltChannel(ch);
  // A playing chunk cannot be moved, so it is started again on the same channel at the new offset,
  // and its loop mode and volume are put back below.
  if (StartChunk(ch, s, BytesOfMs(ms, s->Chunk->alen), Looping(loop)) < 0) {
    S.Ch[ch].Owner = nullptr;
    s->Channel = -1;
    return false;
  }
  S.Ch[ch].LoopMode = loop;
  FSOUND_SetVolume(ch, volume);
  return true;
}

uint32_t FSOUND_Stream_GetLengthMs(FSOUND_STREAM* s) {
  if (!ValidStream(s)) return 0;
  if (s->Music) return static_cast<uint32_t>(std::max<int64_t>(0, RoundHalfEven64(MusicLength(s) * 1000)));
  return MsOfBytes(s->Chunk->alen);
}

bool FSOUND_IsPlaying(int channel) {
  if (!ValidChannel(channel)) return false;
  FSOUND_STREAM* owner = S.Ch[channel].Owner;
  return owner && owner->Channel == channel && StreamPlaying(owner);
}

int SoundMixerVolume(int volume) {
  volume = std::clamp(volume, 0, 255);
  // Adding 255, half the divisor, rounds to nearest: 1 gives 511 / 510 = 1, and 255 gives 65535 /
  // 510 = 128.
  return (volume * 2 * MIX_MAX_VOLUME + 255) / 510;  // round(volume * 128 / 255)
}

bool FSOUND_SetVolume(int channel, int volume) {
  if (!ValidChannel(channel)) return false;
  volume = std::clamp(volume, 0, 255);
  // Kept unscaled so that FSOUND_GetVolume returns the clamped value, which the coarser mixer
  // scale could not give back.
  S.Ch[channel].Volume = volume;
  if (channel == MusicChannel())
    Mix_VolumeMusic(SoundMixerVolume(volume));
  else
    Mix_Volume(channel, SoundMixerVolume(volume));
  return true;
}

int FSOUND_GetVolume(int channel) { return ValidChannel(channel) ? S.Ch[channel].Volume : 0; }

bool FSOUND_SetLoopMode(int channel, unsigned mode) {
  if (!ValidChannel(channel)) return false;
  TChannelState& st = S.Ch[channel];
  const bool was = Looping(st.LoopMode);
  st.LoopMode = mode;
  FSOUND_STREAM* s = st.Owner;
  // A change between the two loop modes, or on a channel with nothing playing, needs no restart;
  // the mode is just stored.
  if (Looping(mode) == was || !s || !FSOUND_IsPlaying(channel)) return true;
  // SDL_mixer fixes the loop count when a sound starts, so start it again where it is.
  if (channel == MusicChannel()) {
    // Read before Mix_PlayMusic, which starts the music from the beginning.
    const double pos = std::max(0.0, Mix_GetMusicPosition(s->Music));
    if (Mix_PlayMusic(s->Music, Looping(mode) ? -1 : 0) != 0) {
      st.Owner = nullptr;
      s->Channel = -1;
      return false;
    }
    if (pos > 0) Mix_SetMusicPosition(pos);
    Mix_VolumeMusic(SoundMixerVolume(st.Volume));
    return true;
  }
  const uint64_t at = std::min<uint64_t>(st.StartBytes + st.Played.load(), s->Chunk->alen);
  Mix_HaltChannel(channel);
  if (StartChunk(channel, s, static_cast<uint32_t>(at), Looping(mode)) < 0) {
    // Both ends of the link are cleared, so the stream counts as stopped.
    st.Owner = nullptr;
    s->Channel = -1;
    return false;
  }
  st.LoopMode = mode;
  Mix_Volume(channel, SoundMixerVolume(st.Volume));
  return true;
}

unsigned FSOUND_GetLoopMode(int channel) { return ValidChannel(channel) ? S.Ch[channel].LoopMode : 0; }
