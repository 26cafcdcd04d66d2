// History matching of a code file: the 3,493 real 双色球 draws of data/draws against 100,000
// random single tickets (fixed seed), 349 million packed hit values on the process's workers.
// BM_CalcFile collects the prize rows of the 6+1 table with no cap (loading and parsing not
// timed); BM_FileRoute is the route's handler on the same tickets sent as text: the body read,
// the tickets parsed, the draws loaded, the rows capped as the route answers them and written
// as the result's JSON text. Times are wall time; "CPU" is the processor time of the whole
// process (all workers), the figure that holds still on a loaded machine.
//
//   bench_history [Google Benchmark flags]

#include "tools/history/history.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/ssq_lines.h"
#include "codec/register.h"
#include "codes/code.h"
#include "db/his_db.h"
#include "lib/json.h"
#include "lot/id.h"
#include "testing/fixture.h"

namespace {

namespace history = kelto::tools::history;
using kelto::lot::kSsq;

constexpr int kTickets = 100'000;

kelto::codes::FCode RandomTickets() {
  kelto::codes::FCode set = kelto::codes::NewFCode(static_cast<int>(kSsq));
  const std::string text = kelto::bench::RandomSsqLines(kTickets);
  std::string_view rest = text;
  for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
    set.AddStr(rest.substr(0, end));
  }
  set.ToBin();
  return set;
}

void BM_CalcFile(benchmark::State& state) {
  kelto::codec::RegisterCodecs();
  history::Calc calc(kelto::db::DefaultHisDB());
  std::vector<history::HisCode> draws =
      calc.LoadQ(kSsq, kelto::lot::ReadDraws(kelto::testing::DataDir(), kSsq));
  kelto::codes::FCode tickets = RandomTickets();
  size_t matches = 0;
  for (auto _ : state) {
    history::Rows rows = calc.CalcFile(draws, tickets, &kelto::tools::LevelSsq, SIZE_MAX);
    matches = 0;
    for (const history::Row& r : rows) matches += r.value.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["draws"] = static_cast<double>(draws.size());
  state.counters["matches"] = static_cast<double>(matches);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(draws.size()) * kTickets);
}
BENCHMARK(BM_CalcFile)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_FileRoute(benchmark::State& state) {
  kelto::codec::RegisterCodecs();
  kelto::testing::TempDir dir;
  kelto::testing::BuildHis(dir.path(), kSsq);
  kelto::db::HisDB his(kelto::db::HisDB::Options{dir.path(), {}});
  const std::string body = kelto::Json{
      {"f",
       {{"b", ""},
        {"f", ""},
        {"c", kelto::Json::array()},
        {"v", kelto::bench::RandomSsqLines(kTickets)}}},
      {"id", kSsq},
      {"i", 9'999'999}}.dump();
  std::string reply;
  for (auto _ : state) {
    reply.clear();
    reply.shrink_to_fit();
    history::HandlerDltFile({}, body, his, reply);
    benchmark::DoNotOptimize(reply);
  }
  size_t entries = 0, cut = 0;
  for (const kelto::Json& r : kelto::Json::parse(reply)) {
    entries += r["v"].size();
    cut += r.contains("t");
  }
  state.counters["reply_MB"] = static_cast<double>(reply.size()) / 1e6;
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["cut_rows"] = static_cast<double>(cut);
}
BENCHMARK(BM_FileRoute)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
