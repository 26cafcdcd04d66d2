/*
 * Hands jobs to worker threads through one queue guarded by a mutex; jobs run with the mutex
 * released, so a slow one does not block the rest.
 */
#include "core/task_queue.h"

namespace kelto::core {

BoundedPool::BoundedPool(size_t workers, size_t max_queued) : max_queued_(max_queued) {
  for (size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

BoundedPool::~BoundedPool() { shutdown(); }

void BoundedPool::enqueue(std::function<void()> fn) {
  {
    std::unique_lock lock(mu_);
    if (jobs_.size() < max_queued_) {
      jobs_.push_back(std::move(fn));
      lock.unlock();
      cv_.notify_one();
      return;
    }
  }
  fn();
}

void BoundedPool::shutdown() {
  {
    std::lock_guard lock(mu_);
    if (shutdown_) return;
    shutdown_ = true;
  }
  cv_.notify_all();
  for (auto& t : threads_) {
    if (t.joinable()) t.join();
  }
}

void BoundedPool::Work() {
  while (true) {
    std::function<void()> fn;
    {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [this] { return shutdown_ || !jobs_.empty(); });
      // Checks for an empty queue as well as the flag, so jobs already queued at shutdown still
      // run before the workers are joined.
      if (shutdown_ && jobs_.empty()) return;
      fn = std::move(jobs_.front());
      jobs_.pop_front();
    }
    fn();
  }
}

}  // namespace kelto::core
