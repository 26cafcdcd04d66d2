// The omission routes and the hot/cold rank over the real 3-digit history: the omission table
// of "zx" (1,000 keys) over 5,000 draws; the omission lengths at hits over the whole history,
// computed (the stored reply removed first) and stored; the hit counts of 1,000 codes against
// the history (comparisons per second); "lrpx" per call and the line route of "lrpx" over 300
// draws; the 7-star omission table of "q6.6m" (210 groups) over 3,000 draws with the group
// table still to prepare (a new registry per call) and prepared.
//
//   bench_chart_omit [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "db/path.h"
#include "omit/store.h"
#include "testing/fixture.h"
#include "tools/stats/stats.h"

namespace {

namespace chart = kelto::chart;

struct World {
  chart::Charts charts;
  std::unique_ptr<chart::Chart> service;
  size_t draws = 0;
};

World& TheWorld() {
  static World* w = [] {
    chart::testing::RegisterFixtureCodecs();
    chart::testing::UseProcessFolder();
    auto* world = new World();
    world->draws = kelto::testing::BuildHis(kelto::db::DBPath(), kelto::lot::k3d).size();
    kelto::testing::BuildHis(kelto::db::DBPath(), kelto::lot::kQxc);
    world->service = std::make_unique<chart::Chart>(kelto::db::DefaultHisDB(), world->charts);
    return world;
  }();
  return *w;
}

void BM_OmitTableZx(benchmark::State& state) {
  const kelto::db::Params q = chart::testing::Query("id=1&fn=zx&limit=5000");
  for (auto _ : state) {
    chart::FtTable t = TheWorld().service->HandlerOmit(q);
    benchmark::DoNotOptimize(t.column.data());
  }
}
BENCHMARK(BM_OmitTableZx)->Unit(benchmark::kMillisecond);

void BM_LineOmit(benchmark::State& state) {
  const bool stored = state.range(0) != 0;
  const kelto::db::Params q = chart::testing::Query("id=1&fn=dw1&offset=3");
  TheWorld().service->HandlerLineOmit(q);  // the store brought up to date once
  kelto::omit::DB& odb = kelto::omit::OmitStore().Get(kelto::lot::k3d);
  for (auto _ : state) {
    if (!stored) odb.Remove("c-");
    benchmark::DoNotOptimize(TheWorld().service->HandlerLineOmit(q));
  }
  state.SetLabel(stored ? "stored reply" : "computed");
  state.counters["draws"] = static_cast<double>(TheWorld().draws);
}
BENCHMARK(BM_LineOmit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HitMul(benchmark::State& state) {
  TheWorld();
  kelto::codes::FCode history = kelto::codes::NewFCode(kelto::lot::k3d);
  for (const kelto::lot::Item& d :
       kelto::db::DefaultHisDB().Get(kelto::lot::k3d).Query(0, 0, false)) {
    history.Add(history.codec().New(d.code));
  }
  history.ToBin();
  kelto::codes::FCode codes = kelto::codes::NewFCode(kelto::lot::k3d);
  codes.AddStr("0123456789,0123456789,0123456789");
  codes.Split();
  codes.ToBin();
  for (auto _ : state) benchmark::DoNotOptimize(kelto::tools::stats::HitMulOf(codes, history));
  state.counters["comparisons/s"] =
      benchmark::Counter(static_cast<double>(codes.Len() * history.Len()),
                         benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HitMul)->Unit(benchmark::kMillisecond);

void BM_LrpxCall(benchmark::State& state) {
  const chart::Func& lrpx = *TheWorld().charts.Get(kelto::lot::k3d).FindFunc("lrpx");
  const kelto::lot::Item last =
      kelto::db::DefaultHisDB().Get(kelto::lot::k3d).QueryTop(1, 0).front();
  const kelto::codes::ByteBuffer code =
      TheWorld().charts.Get(kelto::lot::k3d).code->NewDs(last.code);
  for (auto _ : state) benchmark::DoNotOptimize(lrpx(last.issue, code));
}
BENCHMARK(BM_LrpxCall)->Unit(benchmark::kMicrosecond);

void BM_LineLrpx(benchmark::State& state) {
  const kelto::db::Params q = chart::testing::Query("id=1&fn=lrpx&limit=300");
  for (auto _ : state) benchmark::DoNotOptimize(TheWorld().service->HandlerLine(q));
}
BENCHMARK(BM_LineLrpx)->Unit(benchmark::kMillisecond);

void BM_OmitTableQ6(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
  const kelto::db::Params q = chart::testing::Query("id=10&fn=q6.6m&limit=3000");
  World& w = TheWorld();
  for (auto _ : state) {
    std::unique_ptr<chart::Charts> fresh;
    std::unique_ptr<chart::Chart> service;
    if (!warm) {
      state.PauseTiming();
      fresh = std::make_unique<chart::Charts>();
      fresh->Get(kelto::lot::kQxc);
      service = std::make_unique<chart::Chart>(kelto::db::DefaultHisDB(), *fresh);
      state.ResumeTiming();
    }
    chart::FtTable t = (warm ? *w.service : *service).HandlerOmit(q);
    benchmark::DoNotOptimize(t.column.data());
  }
  state.SetLabel(warm ? "prepared" : "cold");
}
BENCHMARK(BM_OmitTableQ6)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
