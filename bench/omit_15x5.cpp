// The 5-of-15 omission categories' hit vectors: every one of the 3003 possible draws through
// each family, the first call (which builds the shared tables) left out of the timing.
//
//   bench_omit_15x5 [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <vector>

#include "codes/buffer.h"
#include "features/x15x5/omit.h"

namespace kelto {
namespace {

std::vector<codes::ByteBuffer> AllDraws() {
  std::vector<codes::ByteBuffer> out;
  uint8_t c[5];
  for (c[0] = 1; c[0] <= 11; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= 12; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 13; ++c[2])
        for (c[3] = c[2] + 1; c[3] <= 14; ++c[3])
          for (c[4] = c[3] + 1; c[4] <= 15; ++c[4]) {
            codes::ByteBuffer b = codes::GetBuffer(5);
            for (size_t i = 0; i < 5; ++i) b.data()[i] = c[i];
            out.push_back(std::move(b));
          }
  return out;
}

template <class H>
void BM_Hits(benchmark::State& state) {
  const std::vector<codes::ByteBuffer> draws = AllDraws();
  const H hit;
  benchmark::DoNotOptimize(hit.Hits(draws[0].View()).data());
  for (auto _ : state) {
    for (const codes::ByteBuffer& d : draws) {
      omit::OmitBuffer h = hit.Hits(d.View());
      benchmark::DoNotOptimize(h.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(draws.size()));
}

BENCHMARK(BM_Hits<features::x15x5::Hit15x5>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hits<features::x15x5::Hit2M>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hits<features::x15x5::Hit3M>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hits<features::x15x5::Hit4M>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hits<features::x15x5::HitSum>)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelto

BENCHMARK_MAIN();
