// Keno conditions in the tree run (part of bench_filter):
//   Kl8Group/...    one group of four conditions (hz, jh, lh, hmpp) over every 5|… bet of 01-40
//                   (658,008 codes), on one and on all workers;
//   Kl8Shrink/N     the wheel shrink znbc {"n":1} over N random 5|… codes of 01-80 (quadratic:
//                   few codes share four numbers, so nearly every pair is compared);
//   Kl8SortHot      sort.hot over 1,000,000 random 5|… codes with the real keno history (the
//                   statistics are brought up to date before timing).
//
//   bench_filter --benchmark_filter=Kl8

#include <benchmark/benchmark.h>

#include <mutex>
#include <random>
#include <set>

#include "codec/kl8/kl8.h"
#include "codec/register.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/executor.h"
#include "filter/group.h"
#include "filter/kl8/catalogue.h"
#include "lot/id.h"
#include "omit/store.h"
#include "testing/fixture.h"
#include "tree_run.h"

namespace {

using namespace kelto;
using namespace kelto::codes;
using namespace kelto::filter;

constexpr GameId kKl8 = 22;

void Setup() {
  static std::once_flag once;
  std::call_once(once, [] {
    static kelto::testing::TempDir dir;
    codec::RegisterCodecs();
    const std::string db = dir.path() + "/db";
    db::SetDBPath(db);
    kelto::testing::BuildHis(db, lot::kKl8);
    omit::MakeOmitStore(dir.path());
    kl8::RegisterCatalogue();
  });
}

const FCode& Forty() {
  static FCode* set = [] {
    Setup();
    auto* s = new FCode(codec::kl8::NewFCode());
    std::string t = "5|";
    for (int n = 1; n <= 40; ++n) t += (n < 10 ? "0" : "") + std::to_string(n) + " ";
    s->AddStr(t);
    s->Split();
    return s;
  }();
  return *set;
}

// n random 5|… codes of distinct numbers 1-80, ascending, from a fixed seed.
FCode RandomCodes(size_t n) {
  Setup();
  FCode s(codec::kl8::NewFCode());
  s.List().Reserve(n, 5);
  std::mt19937 rng(7);
  CodeFlags flags;
  flags.style = 5;
  while (static_cast<size_t>(s.Count()) < n) {
    std::set<uint8_t> numbers;
    while (numbers.size() < 5) numbers.insert(static_cast<uint8_t>(rng() % 80 + 1));
    uint8_t c[5];
    std::copy(numbers.begin(), numbers.end(), c);
    s.Add(CodeView(c, 5, flags));
  }
  return s;
}

Executor& Pool(int workers) { return kelto::bench::PoolOf(workers); }

void Run(benchmark::State& state, const FCode& source, const char* cn, int workers) {
  kelto::bench::TimeTree(state, kKl8, source, cn, workers);
}

void Kl8Group(benchmark::State& state) {
  Run(state, Forty(),
      R"({"p":[{"p":[{"m":"hz","p":{"v":{"n":80,"x":120}}},{"m":"jh","p":{"v":[2,3]}},)"
      R"({"m":"lh","p":{"v":[0]}},{"m":"hmpp","p":{"v":[1],"c":[1,2,3,4,5,6,7,8,9,10]}}]}]})",
      static_cast<int>(state.range(0)));
}

void Kl8Shrink(benchmark::State& state) {
  const FCode source = RandomCodes(static_cast<size_t>(state.range(0)));
  Run(state, source, R"({"p":[{"m":"znbc","p":{"n":1,"rs":12345}}]})", 1);
}

void Kl8SortHot(benchmark::State& state) {
  static const FCode source = RandomCodes(1'000'000);
  static std::once_flag warm;
  std::call_once(warm, [] {
    FCode one = RandomCodes(2);
    const Json params = Json::parse(R"({"cn":{"p":[{"m":"sort.hot"}]}})");
    FilterParams fp;
    fp.Unmarshal(params);
    FilterRoot root(kKl8, &Pool(1));
    root.SetParams(&params);
    root.BeforeExecute(std::move(fp.cn));
    root.ExecuteMulti(one);
    root.AfterExecute();
  });
  Run(state, source, R"({"p":[{"m":"sort.hot"}]})", 1);
}

void OneAndAll(benchmark::internal::Benchmark* b) {
  const int all = WorkersFor(UsableProcessors());
  b->Arg(1);
  if (all > 1) b->Arg(all);
}

BENCHMARK(Kl8Group)->Apply(OneAndAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Kl8Shrink)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Kl8SortHot)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
