// Code-file statistics against one draw: the prize query over 1,000,000 random 6+1 tickets
// and the vertical statistics over 1,000,000 random 5-digit codes (fixed seeds), from the set
// in bitmask form to the reply value. Making the sets is not timed.
//
//   bench_stats [Google Benchmark flags]

#include "tools/stats/stats.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <random>

#include "codec/register.h"
#include "codes/code.h"
#include "lot/id.h"

namespace {

namespace stats = kelto::tools::stats;
constexpr int kCodes = 1'000'000;

kelto::codes::FCode Ssq() {
  std::mt19937 rng(52);
  kelto::codes::FCode set = kelto::codes::NewFCode(static_cast<int>(kelto::lot::kSsq));
  std::vector<int> reds(33);
  for (int i = 0; i < kCodes; ++i) {
    for (int k = 0; k < 33; ++k) reds[k] = k + 1;
    std::shuffle(reds.begin(), reds.end(), rng);
    std::sort(reds.begin(), reds.begin() + 6);
    set.AddStr(fmt::format("{:02d} {:02d} {:02d} {:02d} {:02d} {:02d}+{:02d}", reds[0], reds[1],
                           reds[2], reds[3], reds[4], reds[5], 1 + static_cast<int>(rng() % 16)));
  }
  set.ToBin();
  return set;
}

kelto::codes::FCode P5() {
  std::mt19937 rng(53);
  kelto::codes::FCode set = kelto::codes::NewFCode(static_cast<int>(kelto::lot::kP5));
  for (int i = 0; i < kCodes; ++i) set.AddStr(fmt::format("{:05d}", rng() % 100000));
  set.ToBin();
  return set;
}

kelto::codes::ByteBuffer Draw(const kelto::codes::FCode& set, const char* text) {
  kelto::codes::ByteBuffer d = set.codec().New(text);
  set.codec().ToBin(d);
  return d;
}

void BM_Hit(benchmark::State& state) {
  kelto::codec::RegisterCodecs();
  kelto::codes::FCode set = Ssq();
  kelto::codes::ByteBuffer draw = Draw(set, "03 08 15 21 27 33+09");
  for (auto _ : state) benchmark::DoNotOptimize(stats::HitOf(draw, set));
  state.SetItemsProcessed(state.iterations() * kCodes);
}
BENCHMARK(BM_Hit)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Vertical(benchmark::State& state) {
  kelto::codec::RegisterCodecs();
  kelto::codes::FCode set = P5();
  kelto::codes::ByteBuffer draw = Draw(set, "12345");
  const std::array<bool, 5> flags{true, true, true, true, true};
  for (auto _ : state) benchmark::DoNotOptimize(stats::VerticalOf(draw, set, flags));
  state.SetItemsProcessed(state.iterations() * kCodes);
}
BENCHMARK(BM_Vertical)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
