// 14-match pool conditions over reference ticket files in the tree run (part of bench_filter):
//   SfcReference/cond/tickets/workers   10,000 random candidates against `tickets` random
//                                       reference tickets (1,000 or 10,000): cond 0 pjmz (one
//                                       row), 1 mzfb (all positions, three rows), 2 mzdb (A and
//                                       B of tickets/2 each, two rows); on one and on all
//                                       workers. "cmp/s" counts candidate-ticket comparisons
//                                       per second, "cmp_per_cpu_s" per second of process CPU
//                                       time (target for mzfb: 100 million per core).
//
//   bench_filter --benchmark_filter=SfcReference

#include <benchmark/benchmark.h>

#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "bench/tree_run.h"
#include "codec/register.h"
#include "codec/sfc/sfc.h"
#include "filter/sfc/reference_catalogue.h"
#include "lib/executor.h"

namespace {

using namespace kelto;
using namespace kelto::codes;
using namespace kelto::filter;

std::vector<std::string> Tickets(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> out;
  for (size_t i = 0; i < n; ++i) {
    std::string t;
    for (int m = 0; m < 14; ++m) t += "310"[rng() % 3];
    out.push_back(t);
  }
  return out;
}

const FCode& Candidates() {
  static FCode* set = [] {
    codec::RegisterCodecs();
    sfc::RegisterReferenceConditions();
    auto* s = new FCode(codec::sfc::NewFCode());
    for (const std::string& t : Tickets(10000, 1)) s->AddStr(t);
    return s;
  }();
  return *set;
}

Json Files(size_t n, uint32_t seed) { return Json::array({{{"c", Tickets(n, seed)}}}); }

Json Ranges(int en, int ex, int sn, int sx) {
  return {{"e", {{"n", en}, {"x", ex}}}, {"s", {{"n", sn}, {"x", sx}}}};
}

// The condition tree of one condition over `tickets` reference tickets.
std::string Tree(int64_t cond, size_t tickets) {
  const Json all = Json(std::vector<bool>(14, true));
  const size_t k = tickets / 100;  // tickets per expected hit count scale with the file
  Json node;
  if (cond == 0) {
    const Json row = {{"r", {{"e", {{"n", 4.3}, {"x", 5}}}, {"s", {{"n", 0}, {"x", 0}}}}},
                      {"f", Files(tickets, 2)},
                      {"e", true}};
    node = {{"m", "pjmz"}, {"p", {{"h", Json::array({row})}}}};
  } else if (cond == 1) {
    const int n4 = static_cast<int>(k * 18);
    node = {{"m", "mzfb"},
            {"p",
             {{"e", Ranges(0, 1, 0, 1)},
              {"c", all},
              {"h", Json::array({{{"c", true}, {"id", 4}, {"hit", Ranges(n4, 3 * n4, 0, 0)}},
                                 {{"c", true}, {"id", 8}, {"hit", Ranges(0, int(k * 4), 0, 0)}},
                                 {{"c", true}, {"id", 2}, {"hit", Ranges(0, int(k * 12), 0, 0)}}})},
              {"f", Files(tickets, 2)}}}};
  } else {
    const Json rows =
        Json::array({{{"c", true}, {"ha", 4}, {"hb", 4}, {"hit", Ranges(-int(k), int(k), 0, 0)}},
                     {{"c", true}, {"ha", 6}, {"hb", 6}, {"hit", Ranges(-int(k), int(k), 0, 0)}}});
    node = {{"m", "mzdb"},
            {"p",
             {{"e", Ranges(0, 1, 0, 1)},
              {"c", all},
              {"h", rows},
              {"fa", Files(tickets / 2, 2)},
              {"fb", Files(tickets / 2, 3)}}}};
  }
  return Json{{"p", Json::array({{{"p", Json::array({node})}}})}}.dump();
}

void SfcReference(benchmark::State& state) {
  const FCode& source = Candidates();
  const size_t tickets = static_cast<size_t>(state.range(1));
  kelto::bench::RunTree(state, source, Tree(state.range(0), tickets), 18,
                        static_cast<int>(state.range(2)));
  const double cmp = static_cast<double>(source.Count()) * static_cast<double>(tickets);
  state.counters["cmp/s"] = benchmark::Counter(cmp * static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
  state.counters["cmp_per_cpu_s"] = state.counters["per_cpu_s"] * static_cast<double>(tickets);
}

void Args(benchmark::internal::Benchmark* b) {
  const int all = WorkersFor(UsableProcessors());
  for (int cond : {0, 1, 2}) {
    for (int tickets : {1000, 10000}) {
      b->Args({cond, tickets, 1});
      if (all > 1) b->Args({cond, tickets, all});
    }
  }
  b->ArgNames({"cond", "tickets", "workers"});
}

BENCHMARK(SfcReference)->Apply(Args)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
