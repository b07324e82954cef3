// Stand-in sounds: every effect the game registers as a short MP3 tone of its own pitch, and
// the four music tracks as Ogg Vorbis phrases, all synthesised and encoded here.
#include <cmath>
#include <vector>

#include "shell/sound.h"
#include "tools/lib/audio_encode.h"
#include "tools/lib/standin.h"

namespace {

constexpr int kRate = 22050;

// Semitone n above 220 Hz.
double Note(int n) { return 220.0 * std::pow(2.0, n / 12.0); }

std::vector<int16_t> Phrase(int track) {
  // Four bars of a rising and falling figure, each track a fourth higher than the one before.
  static constexpr int kSteps[] = {0, 4, 7, 12, 7, 4, 0, -5};
  std::vector<int16_t> out;
  for (int bar = 0; bar < 4; ++bar)
    for (int step : kSteps) {
      const auto tone = SynthTone(Note(track * 5 + step + (bar % 2) * 2), 0.1, kRate, 0.2 * (track % 3));
      out.insert(out.end(), tone.begin(), tone.end());
    }
  return out;
}

}  // namespace

void AddStandinSounds(TStandinData& data) {
  int i = 0;
  for (const TEffectFile& e : EffectFiles()) {
    data.Files[std::string("Sounds/") + e.File] =
        EncodeMp3(SynthTone(Note(i), 0.15 + 0.01 * (i % 5), kRate, 0.1 * (i % 4)), kRate);
    ++i;
  }
  int track = 0;
  for (const char* name : MusicFiles()) data.Files[name] = EncodeOggVorbis(Phrase(track++), kRate);
}
