// Trend tables of the test fixture definition over the real 3-digit history: 10 columns of 10
// cells (the fixture's "dw1" column ten times) over 3,000 draws. Measured apart: building the
// table (history query, decoding, column rows and every pass) and encoding it as JSON and as
// MessagePack; and the first request of a game's registry (a fresh set of registries each
// time, so the definition runs every iteration).
//
//   bench_chart [Google Benchmark flags] [scratch folder]

#include "chart/chart.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include "chart/fixture_testing.h"
#include "chart/wire.h"
#include "testing/fixture.h"

namespace {

namespace chart = kelto::chart;
std::string g_scratch;

// The draw store with the 3D history, built once.
kelto::db::HisDB& Store() {
  static kelto::db::HisDB* dbs = [] {
    static kelto::testing::TempDir dir;
    std::string folder =
        (std::filesystem::path(g_scratch.empty() ? dir.path() : g_scratch) / "bench_chart")
            .string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    kelto::testing::BuildHis(folder, kelto::lot::k3d);
    return new kelto::db::HisDB(kelto::db::HisDB::Options{folder, {}});
  }();
  return *dbs;
}

chart::Charts& Registries() {
  static chart::Charts charts(
      std::map<chart::GameId, chart::Definition>{{kelto::lot::k3d, chart::testing::DefineFixture}});
  return charts;
}

kelto::db::Params TableQuery() {
  std::string fn = "dw1";
  for (int i = 1; i < 10; ++i) fn += ",dw1";
  return {{"id", "1"}, {"fn", fn}, {"limit", "3000"}};
}

void BM_TableBuild(benchmark::State& state) {
  chart::Chart service(Store(), Registries());
  const kelto::db::Params q = TableQuery();
  for (auto _ : state) {
    chart::FtTable t = service.HandlerTable(q);
    benchmark::DoNotOptimize(t.column.data());
  }
}
BENCHMARK(BM_TableBuild)->Unit(benchmark::kMillisecond);

void BM_TableEncode(benchmark::State& state) {
  chart::Chart service(Store(), Registries());
  const chart::FtTable t = service.HandlerTable(TableQuery());
  const bool msgpack = state.range(0) != 0;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = chart::EncodeTable(t, msgpack);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel(msgpack ? "msgpack" : "json");
}
BENCHMARK(BM_TableEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A registry's first request: building it from the game table and the definition.
void BM_RegistryFirstRequest(benchmark::State& state) {
  chart::testing::RegisterFixtureCodecs();
  const chart::GameId id = state.range(0);
  for (auto _ : state) {
    chart::Charts charts(std::map<chart::GameId, chart::Definition>{
        {chart::testing::kFixtureGame, chart::testing::DefineFixture}});
    benchmark::DoNotOptimize(&charts.Get(id));
  }
  state.SetLabel(id == chart::testing::kFixtureGame ? "fixture definition" : "default menu");
}
BENCHMARK(BM_RegistryFirstRequest)
    ->Arg(chart::testing::kFixtureGame)
    ->Arg(kelto::lot::kSsq)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 1) g_scratch = argv[1];
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
