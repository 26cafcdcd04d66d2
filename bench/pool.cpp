// The football-pool codecs' list operations: merging 10,000 14-match singles (random ones,
// which barely merge, and the first 10,000 bets of a nine-triple ticket, which merge into a
// few compounds) and splitting the fully doubled 14-match compound into its 16,384 bets.
// Single-threaded; the copy of the input set made before each merge is not timed.
//
//   bench_pool [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include <random>
#include <set>

#include "codec/sfc/sfc.h"

namespace {

using kelto::codes::FCode;

FCode RandomSingles(size_t n) {
  FCode set = kelto::codec::sfc::NewFCode();
  std::mt19937 rng(18);
  std::uniform_int_distribution<int> result(0, 2);
  std::set<std::vector<uint8_t>> seen;
  while (seen.size() < n) {
    std::vector<uint8_t> b(14);
    for (uint8_t& v : b) v = static_cast<uint8_t>(result(rng) == 2 ? 3 : result(rng) % 2);
    if (seen.insert(b).second) set.Add(kelto::codes::ByteBuffer(b).View());
  }
  return set;
}

FCode DenseSingles(size_t n) {
  FCode set = kelto::codec::sfc::NewFCode();
  set.AddStr("310 310 310 310 310 310 310 310 310 3 1 0 3 1");
  set.Split();
  set.List().Truncate(n);
  return set;
}

void Merge(benchmark::State& state, const FCode& input) {
  int64_t out = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FCode set = input.Clone();
    state.ResumeTiming();
    set.Merge();
    out = set.Count();
    benchmark::DoNotOptimize(out);
  }
  state.counters["codes_in"] = static_cast<double>(input.Count());
  state.counters["codes_out"] = static_cast<double>(out);
  state.SetItemsProcessed(state.iterations() * input.Count());
}

void BM_PoolMergeRandom10k(benchmark::State& state) {
  static const FCode input = RandomSingles(10'000);
  Merge(state, input);
}
BENCHMARK(BM_PoolMergeRandom10k)->Unit(benchmark::kMillisecond);

void BM_PoolMergeDense10k(benchmark::State& state) {
  static const FCode input = DenseSingles(10'000);
  Merge(state, input);
}
BENCHMARK(BM_PoolMergeDense10k)->Unit(benchmark::kMillisecond);

void BM_PoolSplitDoubled(benchmark::State& state) {
  auto codec = kelto::codec::sfc::New();
  kelto::codes::ByteBuffer code = codec->New("31 31 31 31 31 31 31 31 31 31 31 31 31 31");
  size_t out = 0;
  for (auto _ : state) {
    kelto::codes::CodeList bets;
    codec->Split(code, bets);
    out = bets.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bets"] = static_cast<double>(out);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(out));
}
BENCHMARK(BM_PoolSplitDoubled)->Unit(benchmark::kMicrosecond);

}  // namespace

// scripts/bench passes a scratch folder, which is not a benchmark flag: unknown arguments are
// left alone.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
