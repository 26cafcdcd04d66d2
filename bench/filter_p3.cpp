// 3-digit conditions in the tree run (part of bench_filter): P3/<module>/workers runs one
// group holding one condition (hmlx, emzx, s.qj, zxpp) over 1,000,000 3-digit codes (the 1,000
// codes a thousand times over), on one and on all workers. "per_cpu_s" is codes per second of
// process CPU time.
//
//   bench_filter --benchmark_filter=P3

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

#include "codec/p3/p3.h"
#include "codec/register.h"
#include "filter/executor.h"
#include "filter/group.h"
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

Executor& Pool(int workers) {
  static std::mutex mu;
  static std::map<int, Executor*> pools;
  std::lock_guard lock(mu);
  Executor*& p = pools[workers];
  if (p == nullptr) p = new Executor(workers);
  return *p;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Run(benchmark::State& state, const char* node) {
  const FCode& source = Million();
  const int workers = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                                          : static_cast<int>(state.range(0));
  Executor& pool = Pool(workers);
  const Json params = Json::parse(std::string(R"({"cn":{"p":[{"p":[)") + node + "]}]}}");
  int64_t kept = 0;
  double cpu = 0;
  for (auto _ : state) {
    FCode set = source.Clone();
    FilterParams fp;
    fp.Unmarshal(params);
    FilterRoot root(kP3, &pool);
    root.SetParams(&params);
    root.BeforeExecute(std::move(fp.cn));
    const double c0 = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    root.ExecuteMulti(set);
    auto end = std::chrono::steady_clock::now();
    cpu += CpuSeconds() - c0;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    kept = set.Count();
    root.AfterExecute();
  }
  const double codes =
      static_cast<double>(source.Count()) * static_cast<double>(state.iterations());
  state.counters["codes/s"] = benchmark::Counter(codes, benchmark::Counter::kIsRate);
  state.counters["per_worker"] = benchmark::Counter(codes / workers, benchmark::Counter::kIsRate);
  state.counters["per_cpu_s"] = cpu > 0 ? codes / cpu : 0;
  state.counters["kept"] = static_cast<double>(kept);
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
