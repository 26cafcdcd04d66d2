// Single-match SP conditions and any-9 runs in the tree run (part of bench_filter):
//   PoolSp/measure/workers   sph (measure 0) or jj (measure 1) over 100,000 single 14-match
//                            codes of game 24, on one and on all workers (target: 10 million
//                            codes per second per worker);
//   PoolRx9Mzfb/workers      mzfb of game 17 (all positions, three rows) over the full any-9
//                            expansion of one compound ticket (two outcomes at each of the 14
//                            matches: C(14, 9) × 2^9 = 1,025,024 codes) against 1,000 any-9
//                            reference tickets, on one and on all workers ("cmp_per_cpu_s":
//                            candidate-ticket comparisons per second of process CPU time).
//
//   bench_filter --benchmark_filter=Pool

#include <benchmark/benchmark.h>

#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "bench/tree_run.h"
#include "codec/dc/spf/spf.h"
#include "codec/register.h"
#include "codec/rx9/rx9.h"
#include "filter/dc/catalogue.h"
#include "filter/rx9/catalogue.h"
#include "lib/executor.h"

namespace {

using namespace kelto;
using namespace kelto::codes;
using namespace kelto::filter;

constexpr int kMatches = 14;

void Setup() {
  static std::once_flag once;
  std::call_once(once, [] {
    codec::RegisterCodecs();
    dc::RegisterCatalogue();
    rx9::RegisterCatalogue();
  });
}

// 100,000 random single codes of 14 matches, outcomes 3, 1, 0.
const FCode& SingleMatchCodes() {
  static FCode* set = [] {
    Setup();
    std::vector<std::string> ids;
    for (int m = 1; m <= kMatches; ++m) ids.push_back(std::to_string(m));
    auto* s = new FCode(codec::dc::spf::New("SPF", kMatches, ids));
    std::mt19937 rng(11);
    for (int i = 0; i < 100000; ++i) {
      ByteBuffer code = GetBuffer(kMatches);
      for (int m = 0; m < kMatches; ++m) code[m] = "\x03\x01\x00"[rng() % 3];
      s->Add(code);
    }
    return s;
  }();
  return *set;
}

// SPs between 1.2 and 6 for every outcome of every match.
std::string SpText() {
  std::mt19937 rng(5);
  std::string sp;
  for (int i = 0; i < 3 * kMatches; ++i) sp += std::to_string(1.2 + (rng() % 480) / 100.0) + " ";
  return sp;
}

void PoolSp(benchmark::State& state) {
  const char* node = state.range(0) == 0 ? R"({"m":"sph","p":{"v":{"n":35,"x":45}}})"
                                         : R"({"m":"jj","p":{"v":{"n":5000000,"x":50000000}}})";
  Json params = Json::object();
  params["sp"] = SpText();
  kelto::bench::RunTree(state, SingleMatchCodes(), std::string(R"({"p":[{"p":[)") + node + "]}]}",
                        24, static_cast<int>(state.range(1)), params);
}

void SpArgs(benchmark::internal::Benchmark* b) {
  const int all = WorkersFor(UsableProcessors());
  for (int measure : {0, 1}) {
    b->Args({measure, 1});
    if (all > 1) b->Args({measure, all});
  }
  b->ArgNames({"measure", "workers"});
}

BENCHMARK(PoolSp)->Apply(SpArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

const FCode& AnyNineExpansion() {
  static FCode* set = [] {
    Setup();
    auto* s = new FCode(codec::rx9::NewFCode());
    std::string t = "31";
    for (int m = 1; m < kMatches; ++m) t += ",31";
    s->AddStr(t);
    s->Split();
    return s;
  }();
  return *set;
}

// 1,000 random any-9 tickets: nine random matches played, outcomes 3, 1, 0.
Json AnyNineTickets() {
  std::mt19937 rng(9);
  Json lines = Json::array();
  for (int i = 0; i < 1000; ++i) {
    std::string t(kMatches, '#');
    for (int played = 0; played < 9;) {
      const size_t m = rng() % kMatches;
      if (t[m] != '#') continue;
      t[m] = "310"[rng() % 3];
      ++played;
    }
    lines.push_back(t);
  }
  return lines;
}

void PoolRx9Mzfb(benchmark::State& state) {
  const auto range = [](int en, int ex) {
    return Json{{"e", {{"n", en}, {"x", ex}}}, {"s", {{"n", 0}, {"x", 0}}}};
  };
  const Json node = {
      {"m", "mzfb"},
      {"p",
       {{"e", {{"e", {{"n", 0}, {"x", 0}}}, {"s", {{"n", 0}, {"x", 0}}}}},
        {"c", Json(std::vector<bool>(kMatches, true))},
        {"h", Json::array({{{"c", true}, {"id", 2}, {"hit", range(280, 330)}},
                           {{"c", true}, {"id", 4}, {"hit", range(40, 160)}},
                           {{"c", true}, {"id", 6}, {"hit", range(0, 12)}}})},
        {"f", Json::array({{{"c", AnyNineTickets()}}})}}}};
  const std::string cn = Json{{"p", Json::array({{{"p", Json::array({node})}}})}}.dump();
  kelto::bench::RunTree(state, AnyNineExpansion(), cn, 17, static_cast<int>(state.range(0)));
  state.counters["cmp_per_cpu_s"] = state.counters["per_cpu_s"] * 1000;
}

BENCHMARK(PoolRx9Mzfb)
    ->Apply(kelto::bench::OneAndAll)
    ->ArgName("workers")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
