// The 6+1 trend table of all 63 columns over the latest 300 real draws: the table built and the
// reply encoded (JSON, MessagePack) in one iteration, on the request's one thread, with the reply
// size as a counter.
//
//   bench_chart_ssq [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "chart/wire.h"
#include "chart_table_world.h"

namespace {

namespace chart = kelto::chart;

void BM_SsqTable(benchmark::State& state) {
  kelto::bench::TableWorld& w = kelto::bench::RealTableWorld(kelto::lot::kSsq, 300);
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
BENCHMARK(BM_SsqTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
