// The value codec runs on every score change and on every line of the settings file.
#include <benchmark/benchmark.h>

#include "shell/codec.h"

static void BM_EncodeText(benchmark::State& state) {
  const std::string text(static_cast<size_t>(state.range(0)), 'q');
  for (auto _ : state) benchmark::DoNotOptimize(EncodeText(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncodeText)->Arg(10)->Arg(200);

static void BM_DecodeText(benchmark::State& state) {
  const std::string code = EncodeText(std::string(static_cast<size_t>(state.range(0)), 'q'));
  for (auto _ : state) benchmark::DoNotOptimize(DecodeText(code));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeText)->Arg(10)->Arg(200);

BENCHMARK_MAIN();
