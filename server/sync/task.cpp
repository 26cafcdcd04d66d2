/*
 * Brings the local databases up to the data server's state. A run fetches the server's map of
 * version marks, then pages draws game by game through DrawLoop while DocumentLoop fills game 0's
 * documents on a second thread. When the map cannot be had, fixed tables of games are checked
 * against time stamps instead. Both loops ask from the stored mark, so a run that broke off is
 * resumed by the next one. The scheduler and Update both lead to Run.
 */
#include "sync/task.h"

#include <fmt/format.h>

#include <thread>

#include "lib/stdlog.h"

namespace kelto::sync {
namespace {

using namespace std::chrono;

// The number games of the main path, in their order.
constexpr lot::ID kMainOrder[] = {1, 2, 9, 22, 11, 4, 5, 10, 3, 6, 8, 7};

}  // namespace

// One game of the fallback path. The fields game and decides differ for game 6, which follows the
// activity of 18.
struct Task::Fallback {
  lot::ID game;     // read and written
  lot::ID decides;  // whose activity decides
  const char* key;  // the stamp
  WeekdayRule no_days;
};

// An exception that left a thread's function would end the process, so the thread bodies here run
// through this.
void Guarded(std::string_view what, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    LogPrintf("sync {}: {}", what, e.what());
  }
}

// Due after 30 minutes while it is 8:00 to 12:59 in China; otherwise after 120, or after 540 when
// the last stamp is from 13:00 or later. Stamped at 21:40, a game is not due at 06:00 (500
// minutes) but is at 06:40 (540).
TimeCheck CheckTime(const lot::Time& last, const lot::Time& now) {
  const double minutes = duration<double, std::ratio<60>>(now.utc - last.utc).count();
  if (minutes < 30) return {false, minutes};
  const long now_hour = lot::TimeOfDay(lot::ChinaTime(now.utc)).hours().count();
  if (now_hour >= 8 && now_hour <= 12) return {true, minutes};
  const long last_hour = lot::TimeOfDay(lot::ChinaTime(last.utc)).hours().count();
  if (last_hour > 12 && minutes < 540) return {false, minutes};
  if (minutes < 120) return {false, minutes};
  return {true, minutes};
}

Task::Task(TaskEnv env) : env_(std::move(env)) {}

Task::~Task() {
  std::lock_guard lock(mu_);
  cron_.reset();
}

lot::Time Task::Now() const {
  return lot::ChinaTime(env_.clock ? env_.clock() : system_clock::now());
}

CacheHelper& Task::Stamps() const { return env_.cache ? *env_.cache : DefaultCache(); }

// The base must end in a slash; k, 2 and 57 then give api/v2/k/2/57 after it.
std::string Task::Url(std::string_view kind, lot::ID game, std::int64_t mark) const {
  return fmt::format("{}api/v2/{}/{}/{}", env_.base(), kind, game, mark);
}

void Task::Stamp(std::string_view key) const {
  try {
    Stamps().SetTime(key, Now());
  } catch (const std::exception& e) {
    LogPrintf("sync stamp {}: {}", key, e.what());
  }
}

bool Task::Active(lot::ID game) const {
  if (!env_.box) return true;
  std::optional<std::string> value;
  try {
    value = env_.box("user.001");
  } catch (const std::exception& e) {
    LogPrintf("sync settings: {}", e.what());
  }
  // A failed read leaves value empty, and db::Active still decides.
  return db::Active(game, value);
}

bool Task::CheckCacheTime(std::string_view key, WeekdayRule rule) const {
  const lot::Time now = Now();
  // No stamp counts as two days old, 2880 minutes, which CheckTime finds due at any hour.
  const lot::Time last = Stamps().GetTime(key).value_or(lot::Time{now.utc - days(2), now.offset});
  const TimeCheck check = CheckTime(last, now);
  if (check.due) return true;
  // Reached only between 360 and 540 minutes after a stamp from 13:00 or later: 21:00 to 04:00 is
  // 420, and the weekday bit then decides, a set bit meaning not due.
  if (check.minutes > 360) {
    // The offset is added first so the day is the local one; c_encoding counts from Sunday as 0.
    const weekday day(floor<days>(now.utc + seconds(now.offset)));
    return !((rule >> day.c_encoding()) & 1);
  }
  return false;
}

// Pages draws into the game's database until its mark reaches the server's. Without a server mark,
// an empty page is the normal end.
LoopEnd Task::DrawLoop(lot::ID game, std::optional<std::int64_t> server) {
  db::His* his = nullptr;
  try {
    his = &env_.his->Get(game);
  } catch (const std::exception& e) {
    LogPrintf("sync k/{}: {}", game, e.what());
    return LoopEnd::kNoDatabase;
  }
  for (int page = 0;; ++page) {
    if (page >= kMaxPages) {
      LogPrintf("sync k/{}: stopped after {} pages", game, kMaxPages);
      return LoopEnd::kBound;
    }
    const std::int64_t local = his->Since();
    if (server && local >= *server) return LoopEnd::kDone;
    std::vector<lot::Item> items;
    try {
      items = GetItems(Url("k", game, local));
    } catch (const std::exception& e) {
      LogPrintf("{}", e.what());
      return LoopEnd::kFetchError;
    }
    if (items.empty()) return LoopEnd::kDone;
    try {
      his->Add(items);
    } catch (const std::exception& e) {
      LogPrintf("sync k/{}/{}: {}", game, local, e.what());
      return LoopEnd::kStoreError;
    }
    // A page that does not raise the mark would be asked for again and again.
    if (his->Since() <= local) {
      LogPrintf("sync k/{}/{}: the page did not raise the version mark", game, local);
      return LoopEnd::kStalled;
    }
  }
}

LoopEnd Task::DocumentLoop(lot::ID game, std::optional<std::int64_t> server, bool jczq) {
  db::Storage* store = nullptr;
  try {
    store = &env_.his->Get(game).storage();
  } catch (const std::exception& e) {
    LogPrintf("sync c/{}: {}", game, e.what());
    return LoopEnd::kNoDatabase;
  }
  for (int page = 0;; ++page) {
    if (page >= kMaxPages) {
      LogPrintf("sync c/{}: stopped after {} pages", game, kMaxPages);
      return LoopEnd::kBound;
    }
    const std::int64_t local = store->Since();
    if (server && local >= *server) return LoopEnd::kDone;
    CachePage p;
    try {
      p = GetCaches(Url("c", game, local));
    } catch (const std::exception& e) {
      LogPrintf("{}", e.what());
      return LoopEnd::kFetchError;
    }
    if (p.docs.empty()) return LoopEnd::kDone;
    try {
      store->Add(p.docs);
    } catch (const std::exception& e) {
      LogPrintf("sync c/{}/{}: {}", game, local, e.what());
      return LoopEnd::kStoreError;
    }
    if (jczq) {
      // One transaction per source document; a failure leaves the page's mark unstored, so
      // the page is fetched and derived again next time.
      try {
        for (const db::Cache& doc : p.docs) {
          std::vector<db::Cache> derived = DeriveJcZq(doc, p.etag.value_or(0));
          if (!derived.empty()) store->Add(derived);
        }
      } catch (const std::exception& e) {
        LogPrintf("sync c/{}/{}: {}", game, local, e.what());
        return LoopEnd::kStoreError;
      }
    }
    // Storing a missing or lower mark would send the next loop back over pages it has.
    if (!p.etag || *p.etag <= local) {
      LogPrintf("sync c/{}/{}: the page's Etag is missing or not above the stored mark", game,
                local);
      return LoopEnd::kStalled;
    }
    // Unlike in DrawLoop, the mark is set by hand, and last, so a failure before this makes the
    // next run fetch the page again.
    try {
      store->SetSince(*p.etag);
    } catch (const std::exception& e) {
      LogPrintf("sync c/{}/{}: {}", game, local, e.what());
      return LoopEnd::kMarkError;
    }
  }
}

namespace {

constexpr Task::Fallback kFc[] = {
    {1, 1, "sys.update.time.3d", kEveryDay},        {22, 22, "sys.update.time.kl8", kEveryDay},
    {9, 9, "sys.update.time.qlc", Days({2, 4, 6})}, {2, 2, "sys.update.time.ssq", Days({1, 3, 5})},
    {11, 11, "sys.update.time.15x5", kEveryDay},
};
constexpr Task::Fallback kTc[] = {
    {3, 3, "sys.update.time.dlt", Days({0, 2, 4})},
    {4, 4, "sys.update.time.p3", kEveryDay},
    {5, 5, "sys.update.time.p5", kEveryDay},
    {10, 10, "sys.update.time.qxc", Days({1, 3, 6})},
    {6, 18, "sys.update.time.sfc", kEveryDay},
    {7, 7, "sys.update.time.jqc", kEveryDay},
    {8, 8, "sys.update.time.bqc", kEveryDay},
};

}  // namespace

void Task::FallbackTask(const Fallback& f) {
  if (!Active(f.decides) || !CheckCacheTime(f.key, f.no_days)) return;
  // For a loop end that WritesStamp does not accept, the old stamp stays and a later check can
  // find the game due again.
  if (WritesStamp(DrawLoop(f.game, std::nullopt))) Stamp(f.key);
}

void Task::UpdateFc() {
  for (const Fallback& f : kFc) FallbackTask(f);
}

void Task::UpdateTc() {
  for (const Fallback& f : kTc) FallbackTask(f);
}

bool Task::HasBase() const {
  if (!env_.base().empty()) return true;
  LogPrintf("sync: no data server configured; nothing is requested");
  return false;
}

void Task::Run() {
  if (!HasBase()) return;
  VersionMap since;
  try {
    since = GetVersionMap(fmt::format("{}api/v2/s", env_.base()));
  } catch (const std::exception&) {
    // Not logged: a failed version map only selects the fallback path.
    std::jthread fc([this] { Guarded("fallback", [this] { UpdateFc(); }); });
    std::jthread tc([this] { Guarded("fallback", [this] { UpdateTc(); }); });
    // Leaving the block joins both threads, so the run lasts until both tables are done.
    return;
  }
  if (env_.on_reached) env_.on_reached();
  // The thread reads since by reference; declared later, it is joined before since is destroyed.
  std::jthread common([this, &since] {
    Guarded("c/0", [&] {
      if (auto it = since.find(lot::kEmpty); it != since.end()) {
        DocumentLoop(lot::kEmpty, it->second, false);
      }
    });
  });
  for (lot::ID game : kMainOrder) {
    if (!Active(game)) continue;
    if (auto it = since.find(game); it != since.end()) DrawLoop(game, it->second);
  }
  UpdateJc();
}

void Task::Update() {
  // The detached thread uses this, so the Task must outlive every run.
  std::thread([this] { Guarded("run", [this] { Run(); }); }).detach();
}

void Task::Start() {
  std::lock_guard lock(mu_);
  // Jobs are added only when the scheduler is created, so a repeated Start does not double them.
  if (!cron_) {
    Cron::Clock clock = env_.clock ? Cron::Clock(env_.clock) : Cron::Clock(system_clock::now);
    cron_ = std::make_unique<Cron>(lot::kChinaOffset, std::move(clock));
    cron_->Add(kUpdateSpec, [this] { Guarded("run", [this] { Run(); }); });
    cron_->Add(kFootballSpec, [this] { Guarded("football", [this] { FootballJob(); }); });
  }
  cron_->Start();
}

}  // namespace kelto::sync
