#pragma once

// The task executor: one process-wide pool of std::jthread workers that runs "N tasks and
// wait" jobs (the filter engine's group runs, the chart writer, the history matching).

#include <cstddef>
#include <functional>
#include <memory>

namespace kelto {

// Workers for a machine of `processors` logical processors: the nearest integer to 0.9 ×
// processors (halves away from zero), at least 1.
int WorkersFor(int processors);

// The logical processors this process may run on (its CPU affinity), at least 1.
int UsableProcessors();

// A fixed pool of worker threads. Jobs of several callers share the workers; tasks of one job
// are claimed in index order.
// Thread-safe: any thread may call Run at any time, also a task running on this pool (that
// caller then runs tasks itself while it waits, so nested runs cannot deadlock).
class Executor {
 public:
  // Starts `workers` threads (at least 1).
  explicit Executor(int workers);
  // Stops and joins the workers after the jobs already queued have been run.
  ~Executor();
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

  int workers() const;

  // Runs task(0) … task(n − 1) on the workers and returns when every started task has ended.
  // When a task throws, the first exception is kept, tasks not started by then are skipped,
  // and the exception is rethrown here once the tasks already running have ended.
  void Run(size_t n, const std::function<void(size_t)>& task);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The pool as a plain "run task(0) … task(n − 1) and wait" function (the code layer's
// CodeList::ParallelFor); the pool must outlive it.
std::function<void(size_t n, const std::function<void(size_t)>& task)> RunOn(Executor& ex);

// The process-wide pool with WorkersFor(UsableProcessors()) workers, made on first use and kept
// until the process ends.
Executor& DefaultExecutor();

}  // namespace kelto
