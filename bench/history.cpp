// History matching of a code file: the 3,493 real 双色球 draws of data/draws against 100,000
// random single tickets (fixed seed), 349 million packed hit values on one core, with the prize
// rows of the 6+1 table collected (no match limit). Loading and parsing are not timed.
//
//   bench_history [Google Benchmark flags]

#include "tools/history/history.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "codec/register.h"
#include "codes/code.h"
#include "db/his_db.h"
#include "lot/id.h"
#include "testing/fixture.h"

namespace {

namespace history = kelto::tools::history;
using kelto::lot::kSsq;

constexpr int kTickets = 100'000;

kelto::codes::FCode RandomTickets() {
  std::mt19937 rng(49);
  kelto::codes::FCode set = kelto::codes::NewFCode(static_cast<int>(kSsq));
  std::vector<int> reds(33);
  for (int i = 0; i < kTickets; ++i) {
    for (int k = 0; k < 33; ++k) reds[k] = k + 1;
    std::shuffle(reds.begin(), reds.end(), rng);
    std::sort(reds.begin(), reds.begin() + 6);
    set.AddStr(fmt::format("{:02d} {:02d} {:02d} {:02d} {:02d} {:02d}+{:02d}", reds[0], reds[1],
                           reds[2], reds[3], reds[4], reds[5], 1 + static_cast<int>(rng() % 16)));
  }
  set.ToBin();
  return set;
}

void BM_CalcFile(benchmark::State& state) {
  kelto::codec::RegisterCodecs();
  history::Calc calc(kelto::db::DefaultHisDB());
  std::vector<history::HisCode> draws =
      calc.LoadQ(kSsq, kelto::sampledb::ReadDraws(kelto::testing::DataDir(), kSsq));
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
BENCHMARK(BM_CalcFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
