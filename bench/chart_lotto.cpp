// The 5+2 trend table of all 66 columns over the latest 300 real draws (built and encoded on the
// request's one thread), and the registry builds of the 5+2 and 7-of-30 games: the definition
// run with its label lists, the 6,545 front triples of the 5+2 game included.
//
//   bench_chart_lotto [Google Benchmark flags]

#include "chart_table.h"

namespace {

namespace chart = kelto::chart;

void BM_DltTable(benchmark::State& state) {
  static const kelto::bench::TableWorld* world =
      kelto::bench::NewTableWorld(kelto::lot::kDlt, "id=3&limit=300", kelto::bench::TableKeys);
  kelto::bench::RunTableRequest(state, *world);
}
BENCHMARK(BM_DltTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RegistryBuild(benchmark::State& state) {
  chart::testing::RegisterFixtureCodecs();
  const auto game = static_cast<kelto::lot::ID>(state.range(0));
  for (auto _ : state) {
    chart::Charts charts;
    benchmark::DoNotOptimize(&charts.Get(game));
  }
}
BENCHMARK(BM_RegistryBuild)->Arg(kelto::lot::kDlt)->Arg(kelto::lot::kQlc)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
