// The widest trend table: all 126 columns of the 20-of-80 game over its latest 100 real draws,
// the table built and the reply encoded (JSON and MessagePack) measured apart, with the reply
// sizes as counters.
//
//   bench_chart_kl8 [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "chart/wire.h"
#include "db/path.h"
#include "testing/fixture.h"

namespace {

namespace chart = kelto::chart;

struct World {
  chart::Charts charts;
  std::unique_ptr<chart::Chart> service;
  kelto::db::Params query;
};

World& TheWorld() {
  static World* w = [] {
    chart::testing::RegisterFixtureCodecs();
    chart::testing::UseProcessFolder();
    auto* world = new World();
    kelto::testing::BuildHis(kelto::db::DBPath(), kelto::lot::kKl8);
    world->service = std::make_unique<chart::Chart>(kelto::db::DefaultHisDB(), world->charts);
    std::string fn;
    for (const chart::Item& item : world->charts.Get(kelto::lot::kKl8).GetItem(chart::kKindTable))
      fn += (fn.empty() ? "" : ",") + item.key;
    world->query = chart::testing::Query("id=22&limit=100&fn=" + fn);
    return world;
  }();
  return *w;
}

void BM_Kl8TableBuild(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    chart::FtTable t = w.service->HandlerTable(w.query);
    benchmark::DoNotOptimize(t.column.data());
  }
}
BENCHMARK(BM_Kl8TableBuild)->Unit(benchmark::kMillisecond);

void BM_Kl8TableEncode(benchmark::State& state) {
  World& w = TheWorld();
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
