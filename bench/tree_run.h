#pragma once

// What the tree-run benchmarks of bench_filter share (filter.cpp, filter_kl8.cpp,
// filter_p3.cpp): worker pools, the real draws of games in a temporary folder, and the timed
// run of one condition tree.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>

#include "codec/register.h"
#include "codes/fcode.h"
#include "db/his_db.h"
#include "db/path.h"
#include "filter/group.h"
#include "lib/executor.h"
#include "lot/id.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace kelto::bench {

// One pool per worker count, made on first use and kept to the process end.
inline Executor& Pool(int workers) {
  static std::mutex mu;
  static std::map<int, Executor*> pools;
  std::lock_guard lock(mu);
  Executor*& p = pools[workers];
  if (p == nullptr) p = new Executor(workers);
  return *p;
}

// The real codecs, the draw databases of the games from the real draws and the omission store,
// in a temporary folder kept to the process end. Call once.
inline void OpenDraws(std::initializer_list<lot::ID> games) {
  codec::RegisterCodecs();
  auto* dir = new kelto::testing::TempDir;
  const std::string db = dir->path() + "/db";
  db::SetDBPath(db);
  for (lot::ID game : games) kelto::testing::BuildHis(db, game);
  omit::MakeOmitStore(dir->path());
  // Opened now, so that a later benchmark's draw folder does not take their place.
  for (lot::ID game : games) db::DefaultHisDB().Get(game);
}

// CPU time of the whole process: on a loaded machine codes per CPU second is the per-core
// figure that wall time cannot give.
inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the tree {"cn": cn} of the game over a fresh copy of the set per iteration on a pool of
// `workers`, timing only ExecuteMulti (manual time). Counters: codes/s for the whole run and
// per worker ("per_worker"), codes per second of process CPU time ("per_cpu_s"), and the
// survivors of the last run ("kept").
inline void RunTree(benchmark::State& state, const codes::FCode& source, const std::string& cn,
                    codes::GameId game, int workers, Json params = Json::object()) {
  Executor& pool = Pool(workers);
  params["cn"] = Json::parse(cn);
  int64_t kept = 0;
  double cpu = 0;
  for (auto _ : state) {
    codes::FCode set = source.Clone();
    filter::FilterParams fp;
    fp.Unmarshal(params);
    filter::FilterRoot root(game, &pool);
    root.SetParams(&params);
    root.BeforeExecute(std::move(fp.cn));
    const double cpu_start = ProcessCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    root.ExecuteMulti(set);
    auto end = std::chrono::steady_clock::now();
    cpu += ProcessCpuSeconds() - cpu_start;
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

// One untimed run of the tree {"cn": cn} of the game over the set on one worker (to fill the
// omission store's records before timing); returns the survivors.
inline int64_t RunOnce(codes::FCode set, const std::string& cn, codes::GameId game) {
  const Json params = Json::parse("{\"cn\":" + cn + "}");
  filter::FilterParams fp;
  fp.Unmarshal(params);
  filter::FilterRoot root(game, &Pool(1));
  root.SetParams(&params);
  root.BeforeExecute(std::move(fp.cn));
  root.ExecuteMulti(set);
  root.AfterExecute();
  return set.Count();
}

// Arguments 1 and, where there are more, all usable workers.
inline void OneAndAll(benchmark::internal::Benchmark* b) {
  const int all = WorkersFor(UsableProcessors());
  b->Arg(1);
  if (all > 1) b->Arg(all);
}

}  // namespace kelto::bench
