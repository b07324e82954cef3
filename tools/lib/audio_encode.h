#pragma once
// Synthesised tones and their encoding as real MP3 and Ogg Vorbis files, for the stand-in data
// and the tests. The sound layer then decodes these exactly as it decodes the game's own files.
#include <cstdint>
#include <string>
#include <vector>

// A mono 16-bit tone: a sine at `frequency` Hz, with a short fade at both ends so it does not
// click. `wobble` (0..1) adds a second partial an octave up, to make tones easy to tell apart.
std::vector<int16_t> SynthTone(double frequency, double seconds, int sampleRate, double wobble = 0);

// Whole files in memory. Throw std::runtime_error when the encoder refuses the input.
std::string EncodeMp3(const std::vector<int16_t>& mono, int sampleRate);
std::string EncodeOggVorbis(const std::vector<int16_t>& mono, int sampleRate);
