#pragma once

// Shared by the condition benchmarks of bench_filter: a kept worker pool per worker count and
// the timing of one tree run over a fresh copy of a set.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "codes/fcode.h"
#include "filter/executor.h"
#include "filter/group.h"

namespace kelto::bench {

inline filter::Executor& PoolOf(int workers) {
  static std::mutex mu;
  static std::map<int, filter::Executor*> pools;
  std::lock_guard lock(mu);
  filter::Executor*& p = pools[workers];
  if (p == nullptr) p = new filter::Executor(workers);
  return *p;
}

// Runs the tree {"cn": cn} of the game over a fresh copy of the set per iteration, timing only
// ExecuteMulti; counters codes/s, per_worker and kept.
inline void TimeTree(benchmark::State& state, codes::GameId game, const codes::FCode& source,
                     const std::string& cn, int workers) {
  const Json params = Json::parse("{\"cn\":" + cn + "}");
  int64_t kept = 0;
  for (auto _ : state) {
    codes::FCode set = source.Clone();
    filter::FilterParams fp;
    fp.Unmarshal(params);
    filter::FilterRoot root(game, &PoolOf(workers));
    root.SetParams(&params);
    root.BeforeExecute(std::move(fp.cn));
    const auto start = std::chrono::steady_clock::now();
    root.ExecuteMulti(set);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    kept = set.Count();
    root.AfterExecute();
  }
  const double codes =
      static_cast<double>(source.Count()) * static_cast<double>(state.iterations());
  state.counters["codes/s"] = benchmark::Counter(codes, benchmark::Counter::kIsRate);
  state.counters["per_worker"] = benchmark::Counter(codes / workers, benchmark::Counter::kIsRate);
  state.counters["kept"] = static_cast<double>(kept);
}

}  // namespace kelto::bench
