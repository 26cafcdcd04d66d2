// Merging of positional digit codes: the full 5-digit space (100,000 single codes, which merge
// into 32 compound codes) and 1,000,000 random 7-star codes. Single-threaded; the copy of the
// input set made before each run is not timed.
//
//   bench_digit [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include <random>

#include "codec/p5/p5.h"
#include "codec/positional/merge.h"
#include "codec/qxc/qxc.h"

namespace {

using kelto::codes::FCode;

FCode FullP5() {
  FCode set = kelto::codec::p5::NewFCode();
  set.AddStr("0123456789 0123456789 0123456789 0123456789 0123456789");
  set.Split();
  return set;
}

FCode RandomQxc(size_t n) {
  FCode set = kelto::codec::qxc::NewFCode();
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> digit(0, 9), seventh(0, 14);
  kelto::codes::CodeList& list = set.List();
  list.Reserve(n, 7);
  for (size_t i = 0; i < n; ++i) {
    uint8_t* p = list.AppendUninit(7);
    for (int k = 0; k < 6; ++k) p[k] = static_cast<uint8_t>(digit(rng));
    p[6] = static_cast<uint8_t>(seventh(rng));
  }
  return set;
}

template <void (*MergeFn)(FCode&)>
void Run(benchmark::State& state, const FCode& input) {
  int64_t out = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FCode set = input.Clone();
    state.ResumeTiming();
    MergeFn(set);
    out = set.Count();
    benchmark::DoNotOptimize(out);
  }
  state.counters["codes_in"] = static_cast<double>(input.Count());
  state.counters["codes_out"] = static_cast<double>(out);
  state.SetItemsProcessed(state.iterations() * input.Count());
}

void BM_MergeP5FullSpace(benchmark::State& state) {
  static const FCode input = FullP5();
  Run<kelto::codec::positional::MergeP5>(state, input);
}
BENCHMARK(BM_MergeP5FullSpace)->Unit(benchmark::kMillisecond);

void BM_MergeQxcRandom1M(benchmark::State& state) {
  static const FCode input = RandomQxc(1'000'000);
  Run<kelto::codec::positional::Merge>(state, input);
}
BENCHMARK(BM_MergeQxcRandom1M)->Unit(benchmark::kMillisecond);

}  // namespace

// scripts/bench passes a scratch folder, which is not a benchmark flag: unknown arguments are
// left alone.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
