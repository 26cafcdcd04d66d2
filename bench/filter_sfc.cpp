// 14-match pool conditions in the tree run (part of bench_filter):
//   SfcMetric/metric/workers   one metric condition (metric 0 n3, 1 lhjh) over the whole space
//                              of 3^14 = 4,782,969 codes, on one and on all workers (target:
//                              20 million codes per second per worker);
//   SfcZnbc/N                  the wheel reduction znbc {"n":1} over N random codes;
//   SfcHmkz/rounds             number extension over 1,000 random codes, 1 to 3 rounds.
//
//   bench_filter --benchmark_filter=Sfc

#include <benchmark/benchmark.h>

#include <mutex>
#include <random>
#include <string>

#include "bench/tree_run.h"
#include "codec/register.h"
#include "codec/sfc/sfc.h"
#include "filter/executor.h"
#include "filter/sfc/catalogue.h"

namespace {

using namespace kelto;
using namespace kelto::codes;
using namespace kelto::filter;

constexpr GameId kSfc = 18;

void Setup() {
  static std::once_flag once;
  std::call_once(once, [] {
    codec::RegisterCodecs();
    sfc::RegisterCatalogue();
  });
}

const FCode& Space() {
  static FCode* set = [] {
    Setup();
    auto* s = new FCode(codec::sfc::NewFCode());
    std::string t = "310";
    for (int i = 1; i < 14; ++i) t += ",310";
    s->AddStr(t);
    s->Split();
    return s;
  }();
  return *set;
}

FCode RandomCodes(size_t n) {
  Setup();
  FCode s(codec::sfc::NewFCode());
  std::mt19937 rng(7);
  for (size_t i = 0; i < n; ++i) {
    std::string t;
    for (int m = 0; m < 14; ++m) t += "310"[rng() % 3];
    s.AddStr(t);
  }
  return s;
}

void Time(benchmark::State& state, const FCode& source, const std::string& cn, int workers) {
  kelto::bench::RunTree(state, source, cn, kSfc, workers);
}

void SfcMetric(benchmark::State& state) {
  const char* node = state.range(0) == 0 ? R"({"m":"n3","p":{"v":[4,5,6]}})"
                                         : R"({"m":"lhjh","p":{"n":20,"x":60}})";
  Time(state, Space(), std::string(R"({"p":[{"p":[)") + node + "]}]}",
       static_cast<int>(state.range(1)));
}

void SfcZnbc(benchmark::State& state) {
  const FCode source = RandomCodes(static_cast<size_t>(state.range(0)));
  Time(state, source, R"({"p":[{"m":"znbc","p":{"n":1,"rs":12345}}]})", 1);
}

void SfcHmkz(benchmark::State& state) {
  static const FCode source = RandomCodes(1000);
  Time(state, source,
       R"({"p":[{"m":"hmkz","p":{"n":)" + std::to_string(state.range(0)) + "}}]}", 1);
}

void MetricArgs(benchmark::internal::Benchmark* b) {
  const int all = WorkersFor(UsableProcessors());
  for (int metric : {0, 1}) {
    b->Args({metric, 1});
    if (all > 1) b->Args({metric, all});
  }
  b->ArgNames({"metric", "workers"});
}

BENCHMARK(SfcMetric)->Apply(MetricArgs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SfcZnbc)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SfcHmkz)->DenseRange(1, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
