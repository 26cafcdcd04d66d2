// The 5+2 trend table of all 66 columns over the latest 300 real draws (built and encoded on the
// request's one thread), and the registry builds of the 5+2 and 7-of-30 games: the definition
// run with its label lists, the 6,545 front triples of the 5+2 game included.
//
//   bench_chart_lotto [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "chart/wire.h"
#include "chart_table_world.h"

namespace {

namespace chart = kelto::chart;

void BM_DltTable(benchmark::State& state) {
  kelto::bench::TableWorld& w = kelto::bench::RealTableWorld(kelto::lot::kDlt, 300);
  const bool msgpack = state.range(0) != 0;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string reply = chart::EncodeTable(w.service->HandlerTable(w.query), msgpack);
    bytes = reply.size();
    benchmark::DoNotOptimize(reply.data());
  }
  state.SetLabel(msgpack ? "build + MessagePack" : "build + JSON");
  state.counters["reply_bytes"] = static_cast<double>(bytes);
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
