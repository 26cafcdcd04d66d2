// The 5-of-15 omission table of "yl.4m" (1,365 sets of four per draw) over 3,000 fixture draws
// (seeded random draws). The route computes the table from the window's draws and an omission
// store of its own beside them; measured warm (registry built, store up to date) and cold (a
// fresh registry, whose definition builds the 1,365 labels, and a fresh, empty store per
// iteration, both made in the timed request).
//
//   bench_chart_15x5 [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <random>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace {

namespace chart = kelto::chart;
namespace lot = kelto::lot;

constexpr int kDraws = 3000;

struct World {
  kelto::testing::TempDir dir;
  kelto::db::HisDB his{kelto::db::HisDB::Options{dir.path() + "/db", {}}};
  chart::Charts charts;
};

World& TheWorld() {
  static World* w = [] {
    chart::testing::RegisterFixtureCodecs();
    auto* world = new World();
    std::mt19937 rng(15);
    std::vector<lot::Item> items;
    for (int i = 0; i < kDraws; ++i) {
      std::vector<int> all(15);
      std::iota(all.begin(), all.end(), 1);
      std::shuffle(all.begin(), all.end(), rng);
      std::sort(all.begin(), all.begin() + 5);
      lot::Qkj q;
      q.issue = (2010 + i / 300) * 1000 + i % 300 + 1;
      q.date = lot::ChinaTime(lot::ChinaClock(2010, 1, 1, 21, 30).utc + std::chrono::hours(24 * i));
      for (int k = 0; k < 5; ++k) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02d", all[static_cast<size_t>(k)]);
        q.code += (k ? " " : "") + std::string(buf);
      }
      items.push_back(lot::DbItem(q));
    }
    world->his.Get(lot::k15x5).Add(items);
    world->charts.Get(lot::k15x5);
    return world;
  }();
  return *w;
}

void BM_OmitTable4M(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
  World& w = TheWorld();
  const kelto::db::Params q = chart::testing::Query("id=11&fn=yl.4m&limit=3000");
  kelto::testing::TempDir warm_dir;
  std::unique_ptr<kelto::omit::DBList> warm_store = chart::testing::OmitStoreOver(warm_dir.path(), w.his);
  chart::Chart warm_service(w.his, w.charts, warm_store.get());
  warm_service.HandlerOmit(q);  // brings the store up to date
  for (auto _ : state) {
    if (warm) {
      chart::FtTable t = warm_service.HandlerOmit(q);
      benchmark::DoNotOptimize(t.column.data());
      continue;
    }
    state.PauseTiming();
    auto dir = std::make_unique<kelto::testing::TempDir>();
    state.ResumeTiming();
    {
      chart::Charts fresh;
      std::unique_ptr<kelto::omit::DBList> store = chart::testing::OmitStoreOver(dir->path(), w.his);
      chart::Chart service(w.his, fresh, store.get());
      chart::FtTable t = service.HandlerOmit(q);
      benchmark::DoNotOptimize(t.column.data());
    }
    state.PauseTiming();
    dir.reset();
    state.ResumeTiming();
  }
  state.SetLabel(warm ? "warm" : "cold registry and store");
}
BENCHMARK(BM_OmitTable4M)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
