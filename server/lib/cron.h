#pragma once

// A cron scheduler with a seconds field. Specifications have six fields, seconds first:
//   "sec min hour day-of-month month day-of-week", e.g. "6 3,18,33,48 8-12,14-20 * * *"
// Each field is a comma-separated list of "*", "?", "n" or "n-m", each optionally followed by
// "/step" ("n/step" runs from n to the field's maximum). Ranges: seconds and minutes 0-59,
// hours 0-23, day of month 1-31, month 1-12, day of week 0-6 (0 = Sunday). When both day
// fields are restricted, a day matches either; when one of them is "*" or "?", both must match.
// The descriptor "@every <duration>" ("30m", "1h30m", "90s"; units h, m, s, ms, us, ns) fires
// at fixed intervals of at least one second, counted from the time it was last due.
//
// Wall-clock fields are read on a clock with a fixed offset from UTC (no daylight saving), so
// the result never depends on the process time zone.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kelto {

using CronTime = std::chrono::system_clock::time_point;

// A parsed expression. Plain value; safe to share between threads once made.
class CronSchedule {
 public:
  // Throws kelto::Error naming the expression when it does not parse.
  static CronSchedule Parse(std::string_view expr);

  // The first firing strictly after t, reading wall-clock fields `offset_seconds` east of UTC.
  // Field specifications fire on whole seconds. Gives CronTime::max() when nothing matches in
  // the next five years (for instance "0 0 0 30 2 *").
  CronTime Next(CronTime t, int offset_seconds) const;

 private:
  CronSchedule() = default;

  std::chrono::nanoseconds every_{0};  // non-zero for "@every"
  std::uint64_t second_ = 0, minute_ = 0, hour_ = 0, dom_ = 0, month_ = 0, dow_ = 0;
  bool dom_star_ = false, dow_star_ = false;
};

// Runs jobs at the times of their schedules.
//
// Thread-safety: every method may be called from any thread at once. Each firing runs through
// the launcher, which by default starts a detached thread per firing, so a job may overlap its
// own previous run. Jobs must not outlive what they capture; the scheduler itself waits only
// for its own loop on Stop or destruction, never for running jobs.
class Cron {
 public:
  using Clock = std::function<CronTime()>;
  using Job = std::function<void()>;
  using Launcher = std::function<void(Job)>;

  // offset_seconds: the wall clock of the specifications, seconds east of UTC.
  explicit Cron(int offset_seconds, Clock clock = std::chrono::system_clock::now,
                Launcher launch = {});
  ~Cron();
  Cron(const Cron&) = delete;
  Cron& operator=(const Cron&) = delete;

  // Adds a job; throws kelto::Error for a bad expression. Its first firing is the first
  // schedule time after the clock's present moment.
  void Add(std::string_view expr, Job job);
  // Starts the loop thread; starting a running scheduler changes nothing.
  void Start();
  // Stops the loop thread and waits for it; jobs already launched go on.
  void Stop();
  bool running() const;

  // One step of the loop: launches every job whose firing time is at or before now and moves it
  // to its next time after now. Returns the earliest next firing (CronTime::max() for none).
  CronTime RunDue(CronTime now);

 private:
  struct Entry {
    CronSchedule schedule;
    Job job;
    CronTime next = CronTime::max();
  };

  void Loop(std::stop_token stop);

  const int offset_;
  const Clock clock_;
  const Launcher launch_;
  mutable std::mutex mu_;
  std::condition_variable_any wake_;
  std::vector<Entry> entries_;    // guarded by mu_
  bool started_ = false;          // guarded by mu_
  std::uint64_t generation_ = 0;  // guarded by mu_; bumped when an entry is added
  std::jthread loop_;
};

}  // namespace kelto
