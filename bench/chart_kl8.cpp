// The widest trend table: all 126 columns of the 20-of-80 game over its latest 100 real draws,
// the table built and the reply encoded (JSON and MessagePack) measured apart, with the reply
// sizes as counters.
//
//   bench_chart_kl8 [Google Benchmark flags]

#include "chart_table.h"

namespace {

namespace chart = kelto::chart;
using kelto::bench::TableWorld;

const TableWorld& TheWorld() {
  static const TableWorld* w =
      kelto::bench::NewTableWorld(kelto::lot::kKl8, "id=22&limit=100", kelto::bench::TableKeys);
  return *w;
}

void BM_Kl8TableBuild(benchmark::State& state) { kelto::bench::RunTableBuild(state, TheWorld()); }
BENCHMARK(BM_Kl8TableBuild)->Unit(benchmark::kMillisecond);

void BM_Kl8TableEncode(benchmark::State& state) { kelto::bench::RunTableEncode(state, TheWorld()); }
BENCHMARK(BM_Kl8TableEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
