// Wide chart requests over the whole real history, each timed on a registry made for it (cold:
// every group table still to build) and on a prepared one: the 6+1 omission table of every
// omission key, the 20-of-80 trend table of every column and the 3-digit trend table of every
// column.
//
//   bench_chart_cold [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "db/path.h"
#include "testing/fixture.h"

namespace {

namespace chart = kelto::chart;

constexpr char kAllDraws[] = "&limit=99999";

void Setup() {
  static const bool done = [] {
    chart::testing::RegisterFixtureCodecs();
    chart::testing::UseProcessFolder();
    for (kelto::lot::ID g : {kelto::lot::kSsq, kelto::lot::kKl8, kelto::lot::k3d}) {
      kelto::testing::BuildHis(kelto::db::DBPath(), g);
    }
    return true;
  }();
  (void)done;
}

std::string OmitKeys(const chart::Utils& u) {
  std::string fn;
  for (const auto& [key, hit] : u.omit_f) fn += (fn.empty() ? "" : ",") + key;
  return fn;
}

std::string TableKeys(const chart::Utils& u) {
  std::string fn;
  for (const chart::Item& item : u.GetItem(chart::kKindTable)) fn += (fn.empty() ? "" : ",") + item.key;
  return fn;
}

// state.range(0): 0 a registry made for each request (untimed), 1 one prepared registry.
template <bool kOmit>
void RunWide(benchmark::State& state, kelto::lot::ID game) {
  Setup();
  const bool warm = state.range(0) != 0;
  chart::Charts prepared;
  const chart::Utils& u = prepared.Get(game);
  const kelto::db::Params q = chart::testing::Query(
      "id=" + std::to_string(game) + kAllDraws + "&fn=" + (kOmit ? OmitKeys(u) : TableKeys(u)));
  chart::Chart warm_service(kelto::db::DefaultHisDB(), prepared);
  if (warm) benchmark::DoNotOptimize(kOmit ? warm_service.HandlerOmit(q) : warm_service.HandlerTable(q));
  size_t cells = 0;
  for (auto _ : state) {
    std::unique_ptr<chart::Charts> fresh;
    std::unique_ptr<chart::Chart> cold_service;
    if (!warm) {
      state.PauseTiming();
      fresh = std::make_unique<chart::Charts>();
      cold_service = std::make_unique<chart::Chart>(kelto::db::DefaultHisDB(), *fresh);
      state.ResumeTiming();
    }
    const chart::Chart& service = warm ? warm_service : *cold_service;
    chart::FtTable t = kOmit ? service.HandlerOmit(q) : service.HandlerTable(q);
    cells = 0;
    for (const chart::FtColumn& c : t.column) cells += c.rows() * c.width();
    benchmark::DoNotOptimize(t.column.data());
    if (!warm) {
      state.PauseTiming();
      t = {};
      cold_service.reset();
      fresh.reset();
      state.ResumeTiming();
    }
  }
  state.SetLabel(warm ? "prepared" : "cold");
  state.counters["cells"] = static_cast<double>(cells);
}

void BM_SsqOmitAll(benchmark::State& state) { RunWide<true>(state, kelto::lot::kSsq); }
BENCHMARK(BM_SsqOmitAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Kl8TableAll(benchmark::State& state) { RunWide<false>(state, kelto::lot::kKl8); }
BENCHMARK(BM_Kl8TableAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_3dTableAll(benchmark::State& state) { RunWide<false>(state, kelto::lot::k3d); }
BENCHMARK(BM_3dTableAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
