#include "lib/executor.h"

#include <sched.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "lib/error.h"

namespace kelto {

int WorkersFor(int processors) {
  long w = std::lround(0.9 * processors);
  return w < 1 ? 1 : static_cast<int>(w);
}

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

namespace {

thread_local const void* tls_pool = nullptr;  // the pool whose worker this thread is

}  // namespace

struct Executor::State {
  // One Run call. Shared by the caller and the workers that picked it up, so that a worker still
  // touching it after the last task never outlives it.
  struct Job {
    Job(size_t n, const std::function<void(size_t)>& task) : n(n), task(task) {}

    // Claims and runs the next task; false when every task has been claimed.
    bool RunNext() {
      size_t i = next.fetch_add(1, std::memory_order_relaxed);
      if (i >= n) return false;
      if (!failed.load(std::memory_order_acquire)) {
        try {
          task(i);
        } catch (...) {
          std::lock_guard lock(mu);
          if (!error) error = std::current_exception();
          failed.store(true, std::memory_order_release);
        }
      }
      if (finished.fetch_add(1, std::memory_order_acq_rel) + 1 == n) {
        std::lock_guard lock(mu);
        done.notify_all();
      }
      return true;
    }

    const size_t n;
    const std::function<void(size_t)>& task;  // the caller's, alive until every task has ended
    std::atomic<size_t> next{0};
    std::atomic<size_t> finished{0};
    std::atomic<bool> failed{false};
    std::mutex mu;
    std::condition_variable done;
    std::exception_ptr error;  // guarded by mu
  };

  std::mutex mu;
  std::condition_variable_any wake;
  std::deque<std::shared_ptr<Job>> jobs;  // jobs with tasks left to claim, oldest first
  std::vector<std::jthread> threads;

  // The oldest job with tasks left, dropping exhausted ones; null when none.
  std::shared_ptr<Job> Front() {
    while (!jobs.empty() && jobs.front()->next.load(std::memory_order_relaxed) >= jobs.front()->n) {
      jobs.pop_front();
    }
    return jobs.empty() ? nullptr : jobs.front();
  }

  void Work(std::stop_token stop) {
    tls_pool = this;
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(mu);
        wake.wait(lock, stop, [&] { return (job = Front()) != nullptr; });
        if (!job) return;  // stop requested and nothing left
      }
      while (job->RunNext()) {
      }
    }
  }
};

Executor::Executor(int workers) : state_(std::make_unique<State>()) {
  int n = workers < 1 ? 1 : workers;
  state_->threads.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    state_->threads.emplace_back([s = state_.get()](std::stop_token stop) { s->Work(stop); });
  }
}

Executor::~Executor() {
  for (std::jthread& t : state_->threads) t.request_stop();
  state_->threads.clear();  // joins
}

int Executor::workers() const { return static_cast<int>(state_->threads.size()); }

void Executor::Run(size_t n, const std::function<void(size_t)>& task) {
  if (n == 0) return;
  auto job = std::make_shared<State::Job>(n, task);
  {
    std::lock_guard lock(state_->mu);
    state_->jobs.push_back(job);
  }
  if (n == 1) {
    state_->wake.notify_one();
  } else {
    state_->wake.notify_all();
  }
  if (tls_pool == state_.get()) {
    while (job->RunNext()) {
    }
  }
  {
    std::unique_lock lock(job->mu);
    job->done.wait(lock, [&] { return job->finished.load(std::memory_order_acquire) == n; });
  }
  if (job->error) std::rethrow_exception(job->error);
}

Executor& DefaultExecutor() {
  static Executor* pool = new Executor(WorkersFor(UsableProcessors()));
  return *pool;
}

std::function<void(size_t n, const std::function<void(size_t)>& task)> RunOn(Executor& ex) {
  return [&ex](size_t n, const std::function<void(size_t)>& task) { ex.Run(n, task); };
}

}  // namespace kelto
