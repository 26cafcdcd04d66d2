#pragma once

// The synchronisation task: keeps the draw histories of the active number games, the common
// documents of game 0 and the football documents current from the data server.
//
// A run asks for the version map ("api/v2/s"). With it (the main path) it pulls the common
// documents of game 0 in a task of its own, then, one game at a time, the draw pages of every
// active number game present in the map until the local mark reaches the server's, then the
// football jobs. Without it (the fallback path) two task groups pull each game's draw pages
// until an empty page, each game at most as often as its update stamp and time window allow.
// Every page loop is bounded (101 pages) and stops when the local mark does not rise; every
// failure is written to the standard log as one line and ends that loop only. Nothing is
// retried within a run. Without a data-server base (the default) a run or football job
// requests nothing: it writes one line saying so and ends.

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "db/his_db.h"
#include "db/query_routes.h"
#include "lib/cron.h"
#include "lot/id.h"
#include "lot/time.h"
#include "sync/client.h"
#include "sync/default_cache.h"

namespace kelto::sync {

using SyncClock = std::function<std::chrono::system_clock::time_point()>;

// The task's world; tests inject their own.
struct TaskEnv {
  db::HisDB* his = nullptr;           // the draw databases (required)
  std::function<std::string()> base;  // the data-server base, read for every request
  db::BoxReader box;                  // the settings box; empty: every game is active
  CacheHelper* cache = nullptr;       // update stamps; null: DefaultCache()
  SyncClock clock;                    // empty: the system clock
  std::function<void()> on_reached;   // after a run has read the version map; may be empty
};

// Days on which a fallback task answers no: bit d set for weekday d (0 = Sunday).
using WeekdayRule = std::uint8_t;
inline constexpr WeekdayRule kEveryDay = 0;
constexpr WeekdayRule Days(std::initializer_list<unsigned> days) {
  WeekdayRule rule = 0;
  for (unsigned d : days) rule |= static_cast<WeekdayRule>(1u << d);
  return rule;
}

struct TimeCheck {
  bool due = false;
  double minutes = 0;  // now - last, with the fraction
};

// Whether a fallback pull is due: never within 30 minutes of the last; always from 08:00 to
// 12:59; after a stamp taken from 13:00 on, only from 540 minutes; otherwise from 120 minutes.
// Hours are read in China time, whatever offset the times carry.
TimeCheck CheckTime(const lot::Time& last, const lot::Time& now);

// The loops end in one of these ways. The fallback and football jobs write their stamp only
// for kDone, kFetchError and kMarkError (WritesStamp), so that a store failure, the page bound
// or a stalled mark leave the game due again at once.
enum class LoopEnd { kDone, kNoDatabase, kFetchError, kStoreError, kMarkError, kBound, kStalled };
inline bool WritesStamp(LoopEnd end) {
  return end == LoopEnd::kDone || end == LoopEnd::kFetchError || end == LoopEnd::kMarkError;
}

// One per process (Thread-safety: every method may be called from any thread at once; runs
// may overlap, each with its own version map). The process-wide Task lives until exit: the
// tasks it starts run detached and use it.
class Task {
 public:
  static constexpr int kMaxPages = 101;
  static constexpr char kUpdateSpec[] = "@every 30m";
  static constexpr char kFootballSpec[] = "6 3,18,33,48 08,09,10,11,12,14,15,16,17,18,19,20 * * *";

  explicit Task(TaskEnv env);
  ~Task();
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // Creates the scheduler on the first call (China time) with Update every 30 minutes and the
  // football job, and starts it; starting a running scheduler changes nothing.
  void Start();
  // Starts one run in a task of its own and returns at once.
  void Update();
  // One run in the calling thread; returns when every task it started has ended.
  void Run();
  // The quarter-hour football job, in the calling thread.
  void FootballJob();

  // The game's activity by the settings box value "user.001" (db::Active), read on every call.
  bool Active(lot::ID game) const;
  // Whether a fallback pull under the stamp key is due now (CheckTime); when it is not but
  // more than 360 minutes have passed, the weekday rule answers. A missing stamp counts as two
  // days old.
  bool CheckCacheTime(std::string_view key, WeekdayRule rule) const;

  // The page loops. `server` bounds the main-path loops by the server's mark; the fallback
  // loops (empty) pull until an empty page.
  LoopEnd DrawLoop(lot::ID game, std::optional<std::int64_t> server);
  LoopEnd DocumentLoop(lot::ID game, std::optional<std::int64_t> server, bool jczq);

  // Rows of the job tables (task.cpp, football.cpp).
  struct Fallback;
  struct Football;

 private:
  lot::Time Now() const;
  // False, with the log line, when no data-server base is set.
  bool HasBase() const;
  CacheHelper& Stamps() const;
  std::string Url(std::string_view kind, lot::ID game, std::int64_t mark) const;
  void Stamp(std::string_view key) const;

  // The fallback: UpdateServerData with its stamp, when CheckCacheTime allows.
  void FallbackTask(const Fallback& f);
  void UpdateFc();
  void UpdateTc();
  // The football jobs and the football step of a main-path run.
  void RunFootball(const Football& f);
  void UpdateJc();

  const TaskEnv env_;
  std::mutex mu_;
  std::unique_ptr<Cron> cron_;  // guarded by mu_
};

// Makes the derived documents of one document of a competitive-football page (game 20): for a
// key ending in ".o" whose value is a JSON object, one document per member (key: the member's
// name followed by ".o"; value: the member's JSON bytes as in the source); for a key ending in
// ".m" whose value is a JSON array, one document per element (key "%d%.3d.m" of its "drawno"
// minus 20000000 and its "itemid"; value: the element as compact JSON). Every derived
// document carries `mark`. Other keys, removals, a ".o" value that is no object and a ".m"
// value that is no array give none; a ".m" value that is not JSON throws kelto::Error.
std::vector<db::Cache> DeriveJcZq(const db::Cache& doc, std::int64_t mark);

// Runs a task body, writing any failure that escapes it to the standard log.
void Guarded(std::string_view what, const std::function<void()>& body);

}  // namespace kelto::sync
