#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kelto::core {

// The HTTP layer's worker pool, sized for long filter runs and for followers that wait on a
// shared execution. The queue is bounded: when it is full the accepting thread serves the
// connection itself, which stops it from accepting more until it is done, so a burst queues
// in the kernel instead of growing memory without limit. Thread-safe.
class BoundedPool : public httplib::TaskQueue {
 public:
  BoundedPool(size_t workers, size_t max_queued);
  ~BoundedPool() override;

  void enqueue(std::function<void()> fn) override;
  void shutdown() override;

 private:
  void Work();

  const size_t max_queued_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  bool shutdown_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace kelto::core
