/*
 * Generates mono 16-bit sine tones and compresses sample vectors into complete MP3 or Ogg Vorbis
 * byte strings. The functions share no state: each encoder sets up its codec, feeds it the
 * samples, drains it and releases it within one call. Both need an explicit end step after the
 * last sample, because the codecs hold back audio until they are told that no more will come.
 */
#include "tools/lib/audio_encode.h"

#include <lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "platform/numbers.h"

std::vector<int16_t> SynthTone(double frequency, double seconds, int sampleRate, double wobble) {
  // A rate or duration that is zero or negative gives an empty vector, so the divisions by
  // sampleRate below are never reached with zero.
  const int64_t count = sampleRate > 0 && seconds > 0 ? RoundHalfEven64(seconds * sampleRate) : 0;
  std::vector<int16_t> out(static_cast<size_t>(count));
  const double fade = 0.01 * sampleRate;
  for (int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    double v = std::sin(2 * std::numbers::pi * frequency * t);
    // The two weights add up to 1, so for wobble in 0..1 the mix stays within -1..1 and the 12000
    // peak below fits an int16_t.
    v = (1 - wobble) * v + wobble * std::sin(4 * std::numbers::pi * frequency * t);
    double env = 1;
    if (i < fade) env = i / fade;
    // The fades last 10 ms, 80 samples at 8000 Hz. Taking the smaller ramp lets them overlap in a
    // short tone: with 80 samples in all, sample 40 gets min(40/80, 39/80). The first and last
    // samples are exactly zero.
    if (count - 1 - i < fade) env = std::min(env, (count - 1 - i) / fade);
    out[static_cast<size_t>(i)] = static_cast<int16_t>(RoundHalfEven(v * env * 12000));
  }
  return out;
}

std::string EncodeMp3(const std::vector<int16_t>& mono, int sampleRate) {
  // The deleter closes the encoder on each throw below as well as on return.
  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
  if (!lame) throw std::runtime_error("mp3 encoder: lame_init failed");
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_in_samplerate(lame.get(), sampleRate);
  lame_set_out_samplerate(lame.get(), sampleRate);
  lame_set_brate(lame.get(), 64);
  lame_set_quality(lame.get(), 5);
  // The tag frame sits at the start of the stream and has to be rewritten after encoding, which
  // this append-only output does not do.
  lame_set_bWriteVbrTag(lame.get(), 0);
  // The settings above take effect here, so they must all come before this call, and encoding
  // after it.
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("mp3 encoder: bad parameters");

  std::string out;
  // The worst-case size the encoder documents: 1.25 x samples + 7200.
  std::vector<unsigned char> buf(mono.size() * 5 / 4 + 7200);
  std::vector<int16_t> samples = mono;  // the encoder takes a non-const buffer
  int n = lame_encode_buffer(lame.get(), samples.data(), nullptr, static_cast<int>(samples.size()), buf.data(),
                             static_cast<int>(buf.size()));
  if (n < 0) throw std::runtime_error("mp3 encoder: encoding failed");
  out.append(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(n));
  // The flush returns the frames still held in the encoder. It may reuse buf because the earlier
  // bytes are already in out, and the 7200 spare bytes leave room even when mono is empty.
  n = lame_encode_flush(lame.get(), buf.data(), static_cast<int>(buf.size()));
  if (n < 0) throw std::runtime_error("mp3 encoder: flush failed");
  out.append(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(n));
  return out;
}

namespace {
void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}
}  // namespace

std::string EncodeOggVorbis(const std::vector<int16_t>& mono, int sampleRate) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, sampleRate, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder: bad parameters");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x51a7);  // fixed serial: the same input gives the same file

  std::string out;
  ogg_packet header, comments, codebooks;
  // A Vorbis stream must open with these three packets in this order. Flushing, rather than
  // waiting for full pages, ends the header pages here so that audio starts on a new page.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) AppendPage(out, page);

  const size_t block = 1024;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // 2500 samples go in as 1024, 1024 and 452. The next pass finds n == 0 and marks the end,
    // which makes the encoder release its remaining blocks and flag the last packet.
    const size_t n = std::min(block, mono.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);  // end of input
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) buffer[0][i] = mono[pos + i] / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
        ogg_stream_packetin(&os, &packet);
        // Pages come out as they fill up, and the end-of-stream packet forces out the last one.
        // That page's flag is what ends the outer loop.
        while (ogg_stream_pageout(&os, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  // The block and the DSP state refer to the structures set up before them, so teardown runs in
  // reverse, with vi last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}
