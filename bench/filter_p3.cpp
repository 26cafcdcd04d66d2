// 3-digit conditions in the tree run (part of bench_filter): P3/<module>/workers runs one
// group holding one condition (hmlx, emzx, s.qj, zxpp) over 1,000,000 3-digit codes (the 1,000
// codes a thousand times over), on one and on all workers. "per_cpu_s" is codes per second of
// process CPU time.
//
//   bench_filter --benchmark_filter=P3

#include <benchmark/benchmark.h>

#include <mutex>
#include <thread>

#include "bench/tree_run.h"
#include "codec/p3/p3.h"
#include "codec/register.h"
#include "filter/p3/catalogue.h"

namespace {

using namespace kelto;
using namespace kelto::codes;
using namespace kelto::filter;

constexpr GameId kP3 = 4;

void Setup() {
  static std::once_flag once;
  std::call_once(once, [] {
    codec::RegisterCodecs();
    p3::RegisterCatalogue();
  });
}

const FCode& Million() {
  static FCode* set = [] {
    Setup();
    auto* s = new FCode(codec::p3::NewFCode());
    s->List().Reserve(1'000'000, 3);
    for (int k = 0; k < 1000; ++k) {
      for (int n = 0; n < 1000; ++n) {
        const uint8_t c[3] = {static_cast<uint8_t>(n / 100), static_cast<uint8_t>(n / 10 % 10),
                              static_cast<uint8_t>(n % 10)};
        s->Add(CodeView(c, 3, CodeFlags{}));
      }
    }
    return s;
  }();
  return *set;
}

void Run(benchmark::State& state, const char* node) {
  const FCode& source = Million();
  const int workers = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                                          : static_cast<int>(state.range(0));
  bench::RunTree(state, source, std::string(R"({"p":[{"p":[)") + node + "]}]}", kP3, workers);
}

void P3Hmlx(benchmark::State& state) {
  Run(state, R"({"m":"hmlx","p":{"z":{"i":1,"t":"连号类型"},"v":[0,1,6],)"
             R"("t":["a","b","c","d","e","f","g"]}})");
}
void P3Emzx(benchmark::State& state) {
  Run(state, R"({"m":"emzx","p":{"v":[false,true,false,false,false,true,false,false,false,)"
             R"(false,false,true,false,false,false,true]}})");
}
void P3Qj(benchmark::State& state) {
  Run(state, R"({"m":"s.qj","p":{"z":{"i":4,"t":"4分区"},"v":[1,2],"t":["a","b","c","d"]}})");
}
void P3Zxpp(benchmark::State& state) {
  Run(state, R"({"m":"zxpp","p":{"v":[true,true,true,false,true,false,true,true,false,true]}})");
}

BENCHMARK(P3Hmlx)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P3Emzx)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P3Qj)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(P3Zxpp)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
