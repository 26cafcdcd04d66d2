// The 5-digit game's "综合数据" trend table: its 20 text and repeat columns over the latest
// 3,000 real draws, the table built and the reply encoded (JSON and MessagePack) measured
// apart, and the whole request (build and JSON) together, with the reply sizes as counters.
//
//   bench_chart_p5 [Google Benchmark flags]

#include "chart_table.h"

namespace {

namespace chart = kelto::chart;
using kelto::bench::TableWorld;

const TableWorld& TheWorld() {
  static const TableWorld* w =
      kelto::bench::NewTableWorld(kelto::lot::kP5, "id=5&limit=3000", [](const chart::Utils& u) {
        std::string fn;
        for (const chart::Group& g : u.chart_set) {
          if (g.name != "综合数据") continue;
          for (const chart::Item& item : g.list) fn += (fn.empty() ? "" : ",") + item.key;
        }
        return fn;
      });
  return *w;
}

void BM_P5SummaryBuild(benchmark::State& state) { kelto::bench::RunTableBuild(state, TheWorld()); }
BENCHMARK(BM_P5SummaryBuild)->Unit(benchmark::kMillisecond);

void BM_P5SummaryEncode(benchmark::State& state) {
  kelto::bench::RunTableEncode(state, TheWorld());
}
BENCHMARK(BM_P5SummaryEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_P5SummaryBuildAndEncode(benchmark::State& state) {
  const TableWorld& w = TheWorld();
  for (auto _ : state) {
    std::string reply = chart::EncodeTable(w.service->HandlerTable(w.query), false);
    benchmark::DoNotOptimize(reply.data());
  }
}
BENCHMARK(BM_P5SummaryBuildAndEncode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
