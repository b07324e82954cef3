// Loading an archive of pictures (open, inflate, verify, convert to RGBA); reading its entries
// (open, inflate, verify) against a bare zlib uncompress and MD5 of the same stored bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>

#include "bench/ratio.h"
#include "platform/asdb.h"
#include "platform/image_archive.h"
#include "tools/lib/archive_writer.h"
#include "tools/lib/image_entry.h"

namespace {

struct TFixture {
  std::string Path;
  int64_t FileBytes = 0;
  std::vector<std::pair<std::string, size_t>> Stored;  // zlib stream, inflated size

  TFixture() {
    Path = "/tmp/bench_archive_" + std::to_string(getpid()) + ".xqa";
    TArchiveWriter w;
    uint32_t seed = 12345;
    // Pictures with gradients and noise, about 20 MB stored, compressing roughly as artwork does.
    while (w.Count() < 29) {
      TRgbaPicture pic(512, 512);
      for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
          seed = seed * 1103515245u + 12345u;
          const uint32_t noise = (seed >> 16) & 0x3F;
          pic.Set(x, y, 0xFF000000u | ((x + noise) & 0xFF) | (((y ^ noise) & 0xFF) << 8) | ((noise * 4) << 16));
        }
      TImageEntryLayout layout;
      layout.PatternWidth = layout.PatternHeight = 128;
      w.Add("pic" + std::to_string(w.Count()), 1, BuildImageEntry(pic, layout));
    }
    const std::string bytes = w.Build();
    std::ofstream(Path, std::ios::binary) << bytes;
    FileBytes = static_cast<int64_t>(bytes.size());
    TASDb db;
    db.FileName = Path;
    db.OpenArchive();
    for (int i = 0; i < db.RecordCount(); ++i) {
      const auto& r = db.Record(i);
      Stored.emplace_back(bytes.substr(static_cast<size_t>(r.Offset) + 44, static_cast<size_t>(r.StoredSize)),
                          static_cast<size_t>(r.UncompressedSize));
    }
  }
  ~TFixture() { std::remove(Path.c_str()); }
};

TFixture& Fixture() {
  static TFixture f;
  return f;
}

void BM_LoadArchiveImages(benchmark::State& state) {
  TFixture& f = Fixture();
  for (auto _ : state) {
    TASDb db;
    db.FileName = f.Path;
    db.OpenArchive();
    TAsphyreImages images;
    try {
      LoadArchiveImages(images, db, false);
    } catch (const EArchiveError& e) {
      state.SkipWithError(e.what());
    }
    benchmark::DoNotOptimize(images.Count());
  }
  state.SetBytesProcessed(state.iterations() * f.FileBytes);
  state.counters["archive_MB"] = static_cast<double>(f.FileBytes) / 1e6;
}
BENCHMARK(BM_LoadArchiveImages)->Unit(benchmark::kMillisecond);

// Inflates each stored stream into out, sized to it, and hands over the inflated length.
template <class Then>
void InflateEach(const TFixture& f, std::string& out, Then then) {
  for (const auto& [z, size] : f.Stored) {
    out.resize(size);
    uLongf len = static_cast<uLongf>(size);
    uncompress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(z.data()),
               static_cast<uLong>(z.size()));
    then(len);
  }
}

void BM_BareInflate(benchmark::State& state) {
  TFixture& f = Fixture();
  std::string out;
  for (auto _ : state) InflateEach(f, out, [&](uLongf) { benchmark::DoNotOptimize(out.data()); });
  state.SetBytesProcessed(state.iterations() * f.FileBytes);
}
BENCHMARK(BM_BareInflate)->Unit(benchmark::kMillisecond);

void BM_ReadEntries(benchmark::State& state) {
  TFixture& f = Fixture();
  for (auto _ : state) {
    TASDb db;
    db.FileName = f.Path;
    try {
      db.OpenArchive();
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
    }
    for (int i = 0; i < db.RecordCount(); ++i) benchmark::DoNotOptimize(db.ReadRecordAt(i).size());
  }
  state.SetBytesProcessed(state.iterations() * f.FileBytes);
}
BENCHMARK(BM_ReadEntries)->Unit(benchmark::kMillisecond);

// The least any reader must do: inflate each stored stream into a buffer of its size and hash it.
void BM_BareInflateMd5(benchmark::State& state) {
  TFixture& f = Fixture();
  std::string out;
  unsigned char digest[16];
  for (auto _ : state)
    InflateEach(f, out, [&](uLongf len) {
      unsigned int dlen = 0;
      EVP_Digest(out.data(), len, digest, &dlen, EVP_md5(), nullptr);
      benchmark::DoNotOptimize(digest);
    });
  state.SetBytesProcessed(state.iterations() * f.FileBytes);
}
BENCHMARK(BM_BareInflateMd5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Speed of the reader over the speed of the bare work: bare time / reader time.
  return RunWithRatios(argc, argv,
                       {{"BM_BareInflateMd5", "BM_ReadEntries", "archive read speed / bare inflate + MD5 speed", 0.9,
                         false}});
}
