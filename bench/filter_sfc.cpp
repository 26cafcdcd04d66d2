// 14-match pool conditions in the tree run (part of bench_filter):
//   SfcMetric/metric/workers   one metric condition (metric 0 n3, 1 lhjh) over the whole space
//                              of 3^14 = 4,782,969 codes, on one and on all workers (target:
//                              20 million codes per second per worker);
//   SfcZnbc/N                  the wheel reduction znbc {"n":1} over N random codes;
//   SfcHmkz/rounds             number extension over 1,000 random codes, 1 to 3 rounds;
//   SpfIdInit/places           SpfID::Init (the odds-order ranks of 3^places combinations);
//                              counter "rss_mb" the process's peak resident size after it (run
//                              one argument alone, e.g. --benchmark_filter=SpfIdInit/14, to read
//                              its own peak; target for 14 places: 1 s and 100 MB on one core);
//   SpfIdCalc                  Calc of every code of the whole space against 14 places;
//   SfcPlxz/codes              the odds selection plxz {"n":1,"x":500} over 1,000,000 random
//                              codes and the whole space of 4,782,969;
//   SfcOdds/metric/workers     plh (metric 0) and yps (metric 1) in a group over the whole
//                              space, on one and on all workers.
//
//   bench_filter --benchmark_filter=Sfc

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <mutex>
#include <random>
#include <string>

#include "bench/tree_run.h"
#include "codec/register.h"
#include "codec/sfc/sfc.h"
#include "features/sfc/odds_sort.h"
#include "filter/sfc/catalogue.h"
#include "lib/executor.h"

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

// Odds of 14 matches with the spread of real pools: favourites 1.3 … 2.6, outsiders to 9.
std::string Odds() {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> fav(1.3, 2.6), mid(2.8, 4.2), out(3.5, 9.0);
  std::string t;
  for (int i = 0; i < 14; ++i) {
    double w = fav(rng), d = mid(rng), l = out(rng);
    if (i % 3 == 1) std::swap(w, l);
    t += std::to_string(w) + " " + std::to_string(d) + " " + std::to_string(l) + " ";
  }
  return t;
}

std::vector<int64_t> Places(int64_t n) {
  std::vector<int64_t> p;
  for (int64_t i = 1; i <= n; ++i) p.push_back(i);
  return p;
}

double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void SpfIdInit(benchmark::State& state) {
  const std::string odds = Odds();
  const std::vector<int64_t> places = Places(state.range(0));
  for (auto _ : state) {
    features::sfc::SpfID sid;
    sid.Init(odds, places, 1);
    benchmark::DoNotOptimize(sid.Entries());
  }
  state.counters["rss_mb"] = PeakRssMb();
}

void SpfIdCalc(benchmark::State& state) {
  const FCode& space = Space();
  features::sfc::SpfID sid;
  sid.Init(Odds(), Places(14), 0);
  uint64_t sum = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < space.List().size(); ++i) sum += sid.Calc(space[i].B());
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * space.Count());
}

void SfcPlxz(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  static const FCode million = RandomCodes(1000000);
  const FCode& source = n == 1000000 ? million : Space();
  kelto::bench::RunTree(state, source, R"({"p":[{"m":"plxz","p":{"n":1,"x":500}}]})", kSfc, 1,
                        Json{{"od", Odds()}});
}

void SfcOdds(benchmark::State& state) {
  const char* node = state.range(0) == 0 ? R"({"m":"plh","p":{"v":{"n":25,"x":40}}})"
                                         : R"({"m":"yps","p":{"v":[5,6,7,8]}})";
  kelto::bench::RunTree(state, Space(), std::string(R"({"p":[{"p":[)") + node + "]}]}", kSfc,
                        static_cast<int>(state.range(1)), Json{{"od", Odds()}});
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

BENCHMARK(SpfIdInit)->Arg(8)->Arg(10)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK(SpfIdCalc)->Unit(benchmark::kMillisecond);
BENCHMARK(SfcPlxz)->Arg(1000000)->Arg(4782969)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SfcOdds)->Apply(MetricArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
