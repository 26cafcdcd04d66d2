// The 6+1 trend table of all 63 columns over the latest 300 real draws: the table built and the
// reply encoded (JSON, MessagePack) in one iteration, on the request's one thread, with the reply
// size as a counter.
//
//   bench_chart_ssq [Google Benchmark flags]

#include "chart_table.h"

namespace {

void BM_SsqTable(benchmark::State& state) {
  static const kelto::bench::TableWorld* world =
      kelto::bench::NewTableWorld(kelto::lot::kSsq, "id=2&limit=300", kelto::bench::TableKeys);
  kelto::bench::RunTableRequest(state, *world);
}
BENCHMARK(BM_SsqTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
