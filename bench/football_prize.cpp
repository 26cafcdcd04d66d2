// The highest and lowest prize of competitive-football tickets by the joint results of their
// matches: an eight-match mixed ticket whose every match carries SPF 3/1, JQS 2/3, BQC 33/11
// and CBF 21/11 with passes 8*1 and 7*1 (goal: under 0.2 s on one core), and a ticket past the
// search's size, which must be refused within 1 s. Single-threaded.
//
//   bench_football_prize [Google Benchmark flags]

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "codec/jczq/jczq.h"
#include "lib/error.h"

namespace {

using kelto::codec::dc::OddsMap;

// Odds of the kind the game serves, a little different per match.
std::string EightMatches(OddsMap& odds) {
  std::string text = "ZHH|";
  for (int m = 1; m <= 8; ++m) {
    const double d = 0.07 * m;
    text += fmt::format("{}{}-SPF=3/1,{}-JQS=2/3,{}-BQC=33/11,{}-CBF=21/11", m > 1 ? "," : "", m, m,
                        m, m);
    odds[fmt::format("{}-SPF", m)] = {1.62 + d, 3.45 - d};
    odds[fmt::format("{}-JQS", m)] = {3.15 + d, 3.60 - d};
    odds[fmt::format("{}-BQC", m)] = {2.85 + d, 4.70 + d};
    odds[fmt::format("{}-CBF", m)] = {8.50 - d, 6.25 + d};
  }
  return text + "|8*1,7*1|1";
}

void EightMatchTicket(benchmark::State& state) {
  OddsMap odds;
  const std::string text = EightMatches(odds);
  kelto::codec::dc::Counter counter = kelto::codec::jczq::NewCountJcZq();
  counter.SetCode(text);
  for (auto _ : state) {
    auto prizes = counter.Prizes(odds);
    benchmark::DoNotOptimize(prizes);
    state.counters["max"] = prizes->max;
    state.counters["min"] = prizes->min;
  }
  state.counters["bets"] = static_cast<double>(counter.Count());
}
BENCHMARK(EightMatchTicket)->Unit(benchmark::kMillisecond);

// Every option of every play on eight alike matches, 8*255: refused.
void PastTheSize(benchmark::State& state) {
  const std::pair<const char*, int> plays[] = {
      {"SPF", 3}, {"RSP", 3}, {"JQS", 8}, {"BQC", 9}, {"CBF", 31}};
  const char* options[] = {"3/1/0", "3/1/0", "0/1/2/3/4/5/6/7", "33/31/30/13/11/10/03/01/00",
                           "10/20/21/30/31/32/40/41/42/50/51/52/90/00/11/22/33/99/01/02/12/03/"
                           "13/23/04/14/24/05/15/25/09"};
  OddsMap odds;
  std::string text = "ZHH|";
  for (int m = 1; m <= 8; ++m) {
    for (size_t p = 0; p < 5; ++p) {
      std::string key = fmt::format("{}-{}", m, plays[p].first);
      text += fmt::format("{}{}={}", text.size() > 4 ? "," : "", key, options[p]);
      odds[key] = std::vector<double>(static_cast<size_t>(plays[p].second), 3.0);
    }
  }
  kelto::codec::dc::Counter counter = kelto::codec::jczq::NewCountJcZq();
  counter.SetCode(text + "|8*255|1");
  for (auto _ : state) {
    try {
      counter.Prizes(odds);
      state.SkipWithError("priced a ticket past the size");
    } catch (const kelto::Error&) {
    }
  }
}
BENCHMARK(PastTheSize)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
