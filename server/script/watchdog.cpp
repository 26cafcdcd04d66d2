#include "script/watchdog.h"

#include <QJSEngine>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kelto::script {

namespace {

std::atomic<std::int64_t> g_budget_ms{2000};

}  // namespace

void SetBudget(std::chrono::milliseconds budget) {
  g_budget_ms.store(std::max<std::int64_t>(budget.count(), 1), std::memory_order_relaxed);
}

std::chrono::milliseconds Budget() {
  return std::chrono::milliseconds(g_budget_ms.load(std::memory_order_relaxed));
}

// The deadlines of the running watches, earliest first, and the thread that acts on them. It
// sleeps until the earliest deadline it knows of; a new watch wakes it only when its deadline
// comes before that, so back-to-back runs cost two lock round trips and no wake-up.
class Watchdog {
 public:
  // Never destroyed: watches may start until the very end of the process.
  static Watchdog& Get() {
    static Watchdog* dog = new Watchdog;
    return *dog;
  }

  void Start(Watch* w, Watch::Clock::time_point deadline) {
    std::lock_guard lock(mu_);
    w->at_ = runs_.emplace(deadline, w);
    if (deadline < wake_) {
      wake_ = deadline;
      cv_.notify_one();
    }
  }

  bool Finish(Watch* w) {
    std::lock_guard lock(mu_);
    if (!w->fired_) runs_.erase(w->at_);
    return w->fired_;
  }

 private:
  Watchdog() {
    std::thread([this] { Loop(); }).detach();
  }

  void Loop() {
    std::unique_lock lock(mu_);
    while (true) {
      const auto now = Watch::Clock::now();
      while (!runs_.empty() && runs_.begin()->first <= now) {
        Watch* w = runs_.begin()->second;
        runs_.erase(runs_.begin());
        w->fired_ = true;
        w->engine_->setInterrupted(true);  // thread-safe by QJSEngine's contract
      }
      if (runs_.empty()) {
        wake_ = Watch::Clock::time_point::max();
        cv_.wait(lock);
      } else {
        wake_ = runs_.begin()->first;
        cv_.wait_until(lock, wake_);
      }
    }
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::multimap<Watch::Clock::time_point, Watch*> runs_;
  Watch::Clock::time_point wake_ = Watch::Clock::time_point::max();
};

Watch::Watch(QJSEngine* engine) : engine_(engine) {
  Watchdog::Get().Start(this, Clock::now() + Budget());
}

Watch::~Watch() { Finish(); }

bool Watch::Finish() {
  if (!done_) {
    done_ = true;
    Watchdog::Get().Finish(this);
  }
  return fired_;
}

}  // namespace kelto::script
