#include "script/watchdog.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QJSEngine>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kelto::script {

namespace {

std::atomic<std::int64_t> g_budget_ms{2000};
std::atomic<std::size_t> g_memory_budget{std::size_t{256} << 20};

constexpr std::size_t kPage = 4096;

// A run is stopped once it has brought three eighths of the budget into use. The rest is room
// for the step in progress at that moment, which runs to its end, and for what the engine has
// not yet collected: a string doubled by `+` holds S, copies it into 2S and still holds the S/2,
// S/4, … before, so its peak is about four times its last step. Three eighths lies between the
// sums such doublings reach (a run's memory is then 2S), so the watchdog stops one in the middle
// of a step, not at its end where the next, twice as large, could start before the next look.
std::size_t StopAt(std::size_t budget) { return budget / 8 * 3; }

pid_t ThisThread() {
  thread_local const pid_t tid = gettid();
  return tid;
}

// The minor page faults of a thread of this process so far; -1 when it cannot be read.
std::int64_t MinorFaults(pid_t thread) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", static_cast<int>(thread));
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char buf[512];
  const ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (n <= 0) return -1;
  buf[n] = '\0';
  // The name in parentheses may hold anything; the fields after it are plain: state, ppid,
  // pgrp, session, tty_nr, tpgid, flags, minflt.
  const char* p = std::strrchr(buf, ')');
  if (p == nullptr) return -1;
  long long faults = -1;
  if (std::sscanf(p + 1, " %*s %*s %*s %*s %*s %*s %*s %lld", &faults) != 1) return -1;
  return faults;
}

// MeasureHeld's /proc/self/statm, and the resident pages it last set as the base.
std::atomic<int> g_statm{-1};
std::atomic<std::int64_t> g_held_base{0};

// The resident pages of the process; -1 when they cannot be read.
std::int64_t ResidentPages(int fd) {
  char buf[128];
  const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return -1;
  buf[n] = '\0';
  long long size = 0;
  long long resident = -1;
  if (std::sscanf(buf, "%lld %lld", &size, &resident) != 2) return -1;
  return resident;
}

// What a run is measured by: its thread's minor faults, or with MeasureHeld the process's
// resident pages.
std::int64_t Sample(pid_t thread) {
  const int statm = g_statm.load(std::memory_order_relaxed);
  return statm >= 0 ? ResidentPages(statm) : MinorFaults(thread);
}

// The calling thread's minor page faults so far.
std::int64_t OwnMinorFaults() {
  rusage usage{};
  if (getrusage(RUSAGE_THREAD, &usage) != 0) return -1;
  return usage.ru_minflt;
}

}  // namespace

void SetBudget(std::chrono::milliseconds budget) {
  g_budget_ms.store(std::max<std::int64_t>(budget.count(), 1), std::memory_order_relaxed);
}

std::chrono::milliseconds Budget() {
  return std::chrono::milliseconds(g_budget_ms.load(std::memory_order_relaxed));
}

void SetMemoryBudget(std::size_t bytes) { g_memory_budget.store(bytes, std::memory_order_relaxed); }

std::size_t MemoryBudget() { return g_memory_budget.load(std::memory_order_relaxed); }

void MeasureHeld() {
  int fd = g_statm.load(std::memory_order_relaxed);
  if (fd < 0) {
    fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
  }
  g_held_base.store(std::max<std::int64_t>(ResidentPages(fd), 0), std::memory_order_relaxed);
  g_statm.store(fd, std::memory_order_relaxed);
}

// The deadlines of the running watches, earliest first, and the thread that acts on them. It
// sleeps until the earliest deadline it knows of, or while runs are going until its next look
// at their memory; a new watch wakes it only when its deadline comes before that, so
// back-to-back runs cost two lock round trips and no wake-up.
class Watchdog {
 public:
  // Never destroyed: watches may start until the very end of the process.
  static Watchdog& Get() {
    static Watchdog* dog = new Watchdog;
    return *dog;
  }

  void Start(Watch* w, Watch::Clock::time_point deadline) {
    std::lock_guard lock(mu_);
    w->serial_ = ++serial_;
    if (w->group_ == 0) w->group_ = ~w->serial_;  // apart from every session's
    w->at_ = runs_.emplace(deadline, w);
    if (deadline < wake_) {
      wake_ = deadline;
      cv_.notify_one();
    }
  }

  // Held memory is taken as the watchdog last saw it: reading it costs more than a call that
  // asks may take.
  bool Fits(Watch* w, std::size_t bytes) {
    const bool held = g_statm.load(std::memory_order_relaxed) >= 0;
    const std::int64_t faults = held ? -1 : OwnMinorFaults();
    std::lock_guard lock(mu_);
    if (w->stop_ != Stop::kNone) return false;
    if (!held) {
      if (faults < 0) return true;
      Measure(w, faults);
    }
    if (GroupTouched(w->group_) + bytes <= StopAt(MemoryBudget())) return true;
    FireGroup(w->group_);
    return false;
  }

  Stop Finish(Watch* w) {
    std::lock_guard lock(mu_);
    if (w->stop_ == Stop::kNone) runs_.erase(w->at_);
    return w->stop_;
  }

 private:
  Watchdog() {
    std::thread([this] { Loop(); }).detach();
  }

  void Fire(Watch* w, Stop why) {
    runs_.erase(w->at_);
    w->stop_ = why;
    w->engine_->setInterrupted(true);  // thread-safe by QJSEngine's contract
  }

  // The run's memory from its thread's fault count: the first count seen is its start. Held
  // memory counts from MeasureHeld's base, at the highest seen.
  static void Measure(Watch* w, std::int64_t faults) {
    if (g_statm.load(std::memory_order_relaxed) >= 0) {
      w->first_faults_ = g_held_base.load(std::memory_order_relaxed);
    } else if (w->first_faults_ < 0) {
      w->first_faults_ = faults;
    }
    w->touched_ = std::max(
        w->touched_,
        static_cast<std::size_t>(std::max<std::int64_t>(faults - w->first_faults_, 0)) * kPage);
  }

  // Reads the page faults of the running watches' threads without the lock (so runs start and
  // end meanwhile), then stops those past the memory budget. A watch is known again by its
  // serial number, since another may have taken its address meanwhile.
  void Look(std::unique_lock<std::mutex>& lock) {
    struct Seen {
      std::uint64_t serial;
      pid_t thread;
      std::int64_t faults;
    };
    std::vector<Seen> seen;
    seen.reserve(runs_.size());
    for (const auto& run : runs_) seen.push_back({run.second->serial_, run.second->thread_, -1});
    lock.unlock();
    for (Seen& s : seen) s.faults = Sample(s.thread);
    lock.lock();
    for (const Seen& s : seen) {
      if (s.faults < 0) continue;
      auto it = std::find_if(runs_.begin(), runs_.end(),
                             [&](const auto& run) { return run.second->serial_ == s.serial; });
      if (it != runs_.end()) Measure(it->second, s.faults);
    }
    const std::size_t stop_at = StopAt(MemoryBudget());
    std::unordered_map<std::uint64_t, std::size_t> groups;
    for (const auto& run : runs_) groups[run.second->group_] += run.second->touched_;
    for (const auto& [group, touched] : groups) {
      if (touched > stop_at) FireGroup(group);
    }
  }

  // What the running watches of the group have brought into use, as last measured.
  std::size_t GroupTouched(std::uint64_t group) const {
    std::size_t sum = 0;
    for (const auto& run : runs_) {
      if (run.second->group_ == group) sum += run.second->touched_;
    }
    return sum;
  }

  void FireGroup(std::uint64_t group) {
    for (auto it = runs_.begin(); it != runs_.end();) {
      Watch* w = (it++)->second;
      if (w->group_ == group) Fire(w, Stop::kMemory);
    }
  }

  void Loop() {
    std::unique_lock lock(mu_);
    auto look = Watch::Clock::time_point::max();
    while (true) {
      auto now = Watch::Clock::now();
      while (!runs_.empty() && runs_.begin()->first <= now)
        Fire(runs_.begin()->second, Stop::kTime);
      if (runs_.empty()) {
        look = Watch::Clock::time_point::max();
        wake_ = look;
        cv_.wait(lock);
        continue;
      }
      if (look == Watch::Clock::time_point::max()) {
        look = now + kMemoryLook;
      } else if (now >= look) {
        Look(lock);
        look = Watch::Clock::now() + kMemoryLook;
        if (runs_.empty()) continue;
      }
      wake_ = std::min(runs_.begin()->first, look);
      cv_.wait_until(lock, wake_);
    }
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::multimap<Watch::Clock::time_point, Watch*> runs_;
  Watch::Clock::time_point wake_ = Watch::Clock::time_point::max();
  std::uint64_t serial_ = 0;
};

Watch::Watch(QJSEngine* engine, std::uint64_t group)
    : engine_(engine), thread_(ThisThread()), group_(group) {
  Watchdog::Get().Start(this, Clock::now() + Budget());
}

Watch::~Watch() { Finish(); }

bool Watch::Fits(std::size_t bytes) { return !done_ && Watchdog::Get().Fits(this, bytes); }

Stop Watch::Finish() {
  if (!done_) {
    done_ = true;
    Watchdog::Get().Finish(this);
  }
  return stop_;
}

}  // namespace kelto::script
