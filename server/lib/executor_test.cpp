/*
 * Exercises the worker count rule and Executor::Run, which hands the indices 0 to n-1 to a task.
 * The tests count on Run returning only once its tasks have ended, so they read their counters
 * right after the call. They cover a plain run, a throwing task, and runs started inside a task or
 * from several threads.
 */
#include "lib/executor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelto {
namespace {

TEST(ExecutorTest, WorkersFor) {
  // Zero processors still give one worker; 5 give 5, but 8 give 7 and 16 give 14.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1},  {2, 2},   {3, 3},  {5, 5},
                                       {8, 7}, {10, 9}, {15, 14}, {16, 14}};
  for (auto [processors, want] : cases) EXPECT_EQ(WorkersFor(processors), want) << processors;
  EXPECT_GE(UsableProcessors(), 1);
}

TEST(ExecutorTest, RunsEveryTaskOnceOnTheWorkers) {
  Executor ex(4);
  EXPECT_EQ(ex.workers(), 4);
  std::vector<std::atomic<int>> runs(1000);
  std::mutex mu;
  std::set<std::thread::id> threads;
  ex.Run(runs.size(), [&](size_t i) {
    runs[i].fetch_add(1);
    // The set is shared by the workers and needs the lock; the counters are atomic.
    std::lock_guard lock(mu);
    threads.insert(std::this_thread::get_id());
  });
  for (size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << i;
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << "the caller only waits";
  ex.Run(0, [](size_t) { FAIL(); });
}

TEST(ExecutorTest, FirstErrorCancelsTasksNotStarted) {
  Executor ex(1);  // one worker claims the tasks in order
  std::atomic<int> ran{0};
  try {
    ex.Run(50, [&](size_t i) {
      ran.fetch_add(1);
      if (i == 3) throw std::runtime_error("task 3");
      if (i > 3) throw std::runtime_error("later");
    });
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "task 3");
  }
  // Tasks 0 to 3 ran; the other 46 never started.
  EXPECT_EQ(ran.load(), 4);
  // The pool stays usable.
  std::atomic<int> again{0};
  ex.Run(10, [&](size_t) { again.fetch_add(1); });
  EXPECT_EQ(again.load(), 10);
}

TEST(ExecutorTest, NestedAndConcurrentRuns) {
  Executor ex(1);
  std::atomic<int> inner{0};
  // The outer task occupies the only worker, so merely waiting for the inner tasks would deadlock.
  ex.Run(3, [&](size_t) { ex.Run(4, [&](size_t) { inner.fetch_add(1); }); });
  EXPECT_EQ(inner.load(), 12) << "a run from a worker helps instead of waiting for itself";

  Executor shared(3);
  std::atomic<int> total{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < 4; ++c) {
    callers.emplace_back([&] { shared.Run(200, [&](size_t) { total.fetch_add(1); }); });
  }
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(total.load(), 800);
}

}  // namespace
}  // namespace kelto
