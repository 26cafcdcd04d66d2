// The widest trend table: all 126 columns of the 20-of-80 game over its latest 100 real draws,
// the table built and the reply encoded (JSON and MessagePack) measured apart, with the reply
// sizes as counters.
//
//   bench_chart_kl8 [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "chart/wire.h"
#include "chart_table_world.h"

namespace {

namespace chart = kelto::chart;

kelto::bench::TableWorld& TheWorld() { return kelto::bench::RealTableWorld(kelto::lot::kKl8, 100); }

void BM_Kl8TableBuild(benchmark::State& state) {
  kelto::bench::TableWorld& w = TheWorld();
  for (auto _ : state) {
    chart::FtTable t = w.service->HandlerTable(w.query);
    benchmark::DoNotOptimize(t.column.data());
  }
}
BENCHMARK(BM_Kl8TableBuild)->Unit(benchmark::kMillisecond);

void BM_Kl8TableEncode(benchmark::State& state) {
  kelto::bench::TableWorld& w = TheWorld();
  const bool msgpack = state.range(0) != 0;
  const chart::FtTable t = w.service->HandlerTable(w.query);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string reply = chart::EncodeTable(t, msgpack);
    bytes = reply.size();
    benchmark::DoNotOptimize(reply.data());
  }
  state.SetLabel(msgpack ? "MessagePack" : "JSON");
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Kl8TableEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
