// The column families of the trend tables, in ns per row on one core: each family's columns
// over the last 1,000 draws of the real 3-digit history (one row appended and filled per
// column and draw, as a table request does), and the nine neighbour, isolated and repeated
// number columns over 30-draw tables, whose oldest row reads the draw before it either once
// for all nine columns (the request's shared lookup) or once per column.
//
//   bench_chart_families [Google Benchmark flags] [scratch folder]

#include <benchmark/benchmark.h>

#include <filesystem>

#include "chart/columns/digit.h"
#include "chart/columns/element.h"
#include "chart/columns/lhc.h"
#include "chart/columns/pair.h"
#include "chart/columns/previous.h"
#include "chart/columns/ratio.h"
#include "chart/columns/shape.h"
#include "chart/columns/spj.h"
#include "chart/columns/sum.h"
#include "chart/fixture_testing.h"
#include "features/numbers.h"
#include "testing/fixture.h"

namespace {

namespace chart = kelto::chart;
std::string g_scratch;

struct World {
  std::unique_ptr<kelto::db::HisDB> his;
  chart::Charts charts;
  std::vector<chart::Code> history;  // the last 1,000 draws, oldest first
};

World& TheWorld() {
  static World* w = [] {
    static kelto::testing::TempDir dir;
    auto* world = new World();
    const std::string folder =
        (std::filesystem::path(g_scratch.empty() ? dir.path() : g_scratch) / "bench_families")
            .string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    chart::testing::RegisterFixtureCodecs();
    const auto draws = kelto::testing::BuildHis(folder, kelto::lot::k3d);
    world->his = std::make_unique<kelto::db::HisDB>(kelto::db::HisDB::Options{folder, {}});
    const auto& codec = *world->charts.Get(kelto::lot::k3d).code;
    for (size_t i = draws.size() - 1000; i < draws.size(); ++i) {
      world->history.push_back(
          chart::Code{codec.NewDs(kelto::testing::DrawText(kelto::lot::k3d, draws[i].numbers)),
                      static_cast<int>(world->history.size()),
                      draws[i].issue,
                      {}});
    }
    return world;
  }();
  return *w;
}

// Fills one column per function over the rows [from, from + n) of the history.
void Fill(const std::vector<chart::RowFunc>& fns, size_t from, size_t n,
          chart::PreviousDraws* shared) {
  World& w = TheWorld();
  std::span<const chart::Code> rows(w.history.data() + from, n);
  std::vector<chart::Code> table(rows.begin(), rows.end());
  for (size_t i = 0; i < table.size(); ++i) table[i].index = static_cast<int>(i);
  for (const chart::RowFunc& fn : fns) {
    chart::FtColumn column;
    column.ReserveRows(n);
    std::optional<chart::PreviousDraws> own;
    if (!shared) own.emplace(*w.his);
    chart::Params p{nullptr, table, shared ? shared : &*own};
    for (const chart::Code& code : table) {
      p.code = &code;
      chart::FtRow row = column.AppendRow();
      fn(code.value.B(), p, row);
    }
    benchmark::DoNotOptimize(column.Find(0, 0));
  }
}

std::vector<chart::RowFunc> Family(int family) {
  const chart::Utils& u = TheWorld().charts.Get(kelto::lot::k3d);
  switch (family) {
    case 0:
      return {chart::CtDwFSpj(0), chart::CtHzSpj, chart::CtPjzSpj, chart::CtHzWeiSpj,
              chart::CtKdSpj};
    case 1:
      return {chart::CtChBlP3(u, 3),
              chart::CtCh012LuP3,
              chart::CtBigRatio(u),
              chart::CtOddRatio(u),
              chart::CtPrimeRatio(u),
              chart::CtTxtAdv({kelto::features::Mean, kelto::features::Max, kelto::features::Kd})};
    case 2:
      return {chart::CtHz(u), chart::CtHzWei, chart::CtHzDx,  chart::CtHzJo,
              chart::CtHzZh,  chart::CtHzWDx, chart::CtHzYs3, chart::CtHzW012Lu};
    case 3:
      return {chart::CtHm,      chart::CtHmP3Text, chart::CtHm3D,     chart::Ct012Lu,
              chart::CtBigId3D, chart::CtDw1Big3D, chart::CtDw1012Lu, chart::Ct0Lu3D(u),
              chart::CtDw1Sx,   chart::CtMiddle3D, chart::CtZx2M};
    case 4:
      return {chart::CtDw1Dw2Hz, chart::CtDw1Dw2HzW, chart::CtDw1Dw2C, chart::CtDw1Dw2CW};
    case 5:
      return {chart::CtP3(kelto::features::Mean),
              chart::CtZfP3(chart::Kd),
              chart::CtHzZfP3,
              chart::CtHKhP3,
              chart::CtHKhZfP3,
              chart::CtOtLxP3,
              chart::CtJbLxP3,
              chart::CtLhLxP3,
              chart::CtChLxP3,
              chart::CtRangeP3,
              chart::CtTxtP3(kelto::features::Sum)};
    case 6:
      return {chart::CtWhF(0), chart::CtWhFb, chart::CtWhCount(0, 3)};
    default: {
      const chart::Lhc l = chart::Lhc3D(u);
      chart::Utils target(kelto::lot::k3d);
      chart::AddLhcColumns(target, l, "传码数");
      std::vector<chart::RowFunc> out;
      for (const std::string& key : target.item_list_table()) {
        out.push_back(*target.FindChartFunc(key));
      }
      out.push_back(l.CtDwZf(0));
      return out;
    }
  }
}

const char* kNames[] = {"rise-flat-fall", "ratios",        "sum",
                        "digits",         "two positions", "shapes and amplitudes",
                        "five elements",  "neighbour"};

void BM_Family(benchmark::State& state) {
  const int family = static_cast<int>(state.range(0));
  const std::vector<chart::RowFunc> fns = Family(family);
  chart::PreviousDraws shared(*TheWorld().his);
  for (auto _ : state) Fill(fns, 0, 1000, &shared);
  // Rows per second: ns per row = 1e9 / items_per_second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(1000 * fns.size()));
  state.SetLabel(kNames[family]);
}
BENCHMARK(BM_Family)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// 30-draw tables at varying places of the history: a fresh request (and lookup) for each.
void BM_LhcTable(benchmark::State& state) {
  const bool share = state.range(0) != 0;
  const std::vector<chart::RowFunc> fns = Family(7);
  size_t from = 1;
  for (auto _ : state) {
    chart::PreviousDraws shared(*TheWorld().his);
    Fill(fns, from, 30, share ? &shared : nullptr);
    from = from % 900 + 7;
  }
  // Rows per second: ns per row = 1e9 / items_per_second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(30 * fns.size()));
  state.SetLabel(share ? "shared previous draw" : "previous draw per column");
}
BENCHMARK(BM_LhcTable)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 1) g_scratch = argv[1];
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
