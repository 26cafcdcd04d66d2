// The 14-match pool's odds-order indicators (bench_chart_sfc):
//   SfcOddsIndex/warm      FOddsIndex of "px" (14 places) for one issue, cold (no cache: every
//                          call ranks 3^14 combinations) and warm (the record in an on-disk
//                          DefaultCache);
//   SfcPxLine/warm         /v1/chart/line?id=6 with the 14 keys of the group "赔序" over 30
//                          issues, cold and warm (target for warm: 20 ms).

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <random>
#include <string>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "chart/sfc/define.h"
#include "db/his_db.h"
#include "lot/item.h"
#include "sync/default_cache.h"
#include "testing/fixture.h"

namespace {

using namespace kelto;

// Issues are numbered consecutively from here, so with kIssues at 30 they run from 23001 to 23030.
constexpr int64_t kFirst = 23001;
constexpr int kIssues = 30;

// The member order matters: his is initialised from dir.path(), so dir must be declared before it.
struct World {
  kelto::testing::TempDir dir;
  db::HisDB his{db::HisDB::Options{dir.path() + "/db", {}}};
  std::unique_ptr<chart::Charts> charts;
  std::unique_ptr<chart::Chart> chart;
  std::shared_ptr<sync::Cache> level;

  World() {
    chart::testing::RegisterFixtureCodecs();
    // The fixed seed gives the same results and odds on each run, so timings stay comparable.
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> fav(1.3, 2.6), mid(2.8, 4.2), out(3.5, 9.0);
    for (int i = 0; i < kIssues; ++i) {
      lot::Qkj q;
      q.issue = kFirst + i;
      // The day wraps after 28 to stay valid in January: i = 27 gives the 28th, i = 28 the 1st
      // again, while the issue number goes on.
      q.date = lot::ChinaClock(2023, 1, 1 + i % 28, 21, 15);
      for (int m = 0; m < 14; ++m) q.code += "310"[rng() % 3];
      his.Get(lot::kZc).Add({lot::DbItem(q)});
      std::string odds;
      for (int m = 0; m < 14; ++m)
        odds += fmt::format("{:.2f} {:.2f} {:.2f} ", fav(rng), mid(rng), out(rng));
      // The odds text, 14 triples of two-decimal numbers, is stored per issue under a key such as
      // "23001_1.o", in the same storage that the getter given to InitSfcWith returns.
      his.Get(lot::kZc).storage().Put(db::Cache{fmt::format("{}_1.o", q.issue), odds, 0, false});
    }
    charts = std::make_unique<chart::Charts>(std::map<chart::GameId, chart::Definition>{
        {lot::kZc, [this](chart::Utils& u) {
           chart::sfc::InitSfcWith(
               u, [this]() -> db::Storage& { return his.Get(lot::kZc).storage(); });
         }}});
    chart = std::make_unique<chart::Chart>(his, *charts);
    level = std::shared_ptr<sync::Cache>(sync::LevelCache::New(dir.path() + "/c001"));
  }

  // This switches the process-wide cache, and the setting outlasts the benchmark, so each one
  // calls it before its first request. The on-disk level is kept in the World, so a cold run in
  // between does not drop its records.
  void UseCache(bool warm) {
    if (warm) {
      sync::DefaultCache().Replace(level);
    } else {
      sync::DefaultCache().Replace(std::make_shared<sync::DummyCache>());
    }
  }
};

World& TheWorld() {
  // Never freed, so the `this` captured by the chart definition stays valid until exit.
  static World* w = new World;
  return *w;
}

void SfcOddsIndex(benchmark::State& state) {
  World& w = TheWorld();
  w.UseCache(state.range(0) != 0);
  const chart::sfc::Odds odds([&w]() -> db::Storage& { return w.his.Get(lot::kZc).storage(); });
  std::vector<int64_t> all;
  for (int64_t p = 1; p <= 14; ++p) all.push_back(p);
  const std::vector<uint8_t> code = {3, 1, 0, 3, 1, 0, 3, 1, 0, 3, 1, 0, 3, 1};
  // Untimed; without a cache it only adds one more ranking of 3^14 = 4,782,969 combinations.
  odds.FOddsIndex(kFirst, code, all, 1);  // the warm record
  for (auto _ : state) benchmark::DoNotOptimize(odds.FOddsIndex(kFirst, code, all, 1));
}

void SfcPxLine(benchmark::State& state) {
  World& w = TheWorld();
  w.UseCache(state.range(0) != 0);
  const std::string query = fmt::format(
      "id=6&fn=px.q3,px.q5,px.q7,px.q9,px.q11,px.h3,px.h5,px.h7,px.h9,px.h11,px.j7,"
      "px.o7,px.z4,px&limit={}",
      kIssues);
  // This untimed request also fills the cache for the warm run; if it yields no points,
  // SkipWithError keeps the timed loop from running.
  const Json first = w.chart->HandlerLine(chart::testing::Query(query));
  state.counters["points"] = static_cast<double>(first["v"].size());
  if (first["v"].empty()) state.SkipWithError("no points");
  for (auto _ : state) benchmark::DoNotOptimize(w.chart->HandlerLine(chart::testing::Query(query)));
}

BENCHMARK(SfcOddsIndex)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Registered apart from the warm case because Iterations(1) holds for a whole registration, and
// only the slow cold request should be limited to one timed pass.
BENCHMARK(SfcPxLine)->ArgName("warm")->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SfcPxLine)->ArgName("warm")->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
