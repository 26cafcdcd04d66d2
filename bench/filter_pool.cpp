// Single-match SP conditions and any-9 runs in the tree run (part of bench_filter):
//   PoolSp/measure/workers   sph (measure 0) or jj (measure 1) over 100,000 single 14-match
//                            codes of game 24, on one and on all workers (target: 10 million
//                            codes per second per worker).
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
#include "filter/dc/catalogue.h"
#include "filter/executor.h"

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

}  // namespace
