/*
 * Builds the wheel tables for a list of cases, improves those above a target size, and converts
 * the result to a text form and to database documents. Each stage computes tables on several
 * threads into slots of their own, and once the threads have joined, most results go through
 * Offer, which keeps the smaller table and its origin. That origin (kind, seed and parameters) is
 * what Remake needs to make a table again, so a stage and Remake have to use the same budgets.
 * Finish runs last, because it derives tables for some cases from the tables of others. Format and
 * Parse are inverses and have to change together.
 */
#include "scripts/sampledb/wheel_tables.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <sstream>
#include <thread>

#include "lib/error.h"
#include "lib/json.h"
#include "lot/msgpack.h"

namespace kelto::sampledb::wheel {
namespace {

// Finish tries the seeds 1 to 10 on every case with N == k, and the winning seed is stored in the
// origin.
constexpr int kRandomSeeds = 10;

// The position of a name is the value of its Origin::Kind: OriginText indexes by kind and Parse
// turns the index back into one. Reordering either side alone would give stored tables the wrong
// origin.
constexpr const char* kOriginNames[] = {"search",      "random", "fewer-hit", "more-kept",
                                        "more-chosen", "strong", "settle",    "design",
                                        "tabu",        "affine"};

// Writes the kind's parameters in the order Parse reads them, so restart 3 of the fixed-size
// search at 40 rows becomes "settle 3 40". The kinds that derive a table from another case, and
// the plain search, have no parameters: the case itself determines them.
std::string OriginText(const Origin& o) {
  if (o.kind == Origin::kSettle || o.kind == Origin::kTabu) {
    return fmt::format("{} {} {}", kOriginNames[o.kind], o.seed, o.rows);
  }
  if (o.kind == Origin::kDesign) {
    return fmt::format("{} {} {}", kOriginNames[o.kind], o.seed, o.start);
  }
  if (o.kind == Origin::kAffine) {
    return fmt::format("{} {} {}", kOriginNames[o.kind], o.prime, o.order);
  }
  if (o.kind == Origin::kRandom || o.kind == Origin::kStrong) {
    return fmt::format("{} {}", kOriginNames[o.kind], o.seed);
  }
  return kOriginNames[o.kind];
}

// Replaces the entry by `table` when that is smaller.
void Offer(Entry& entry, Table table, Origin origin) {
  // An empty table means that a search found nothing; by size alone it would beat every real
  // table.
  if (table.empty()) return;
  // A tie keeps the entry as it is, so the order of the offers decides which origin is recorded.
  if (entry.table.empty() || table.size() < entry.table.size()) {
    entry.table = std::move(table);
    entry.origin = origin;
  }
}

// Runs `work` on `threads` threads, the caller's among them, until each returns.
void OnThreads(int threads, const std::function<void()>& work) {
  std::vector<std::thread> pool;
  // The loop starts at 1 because the caller is the first worker; with one thread no other is
  // started.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

// The restarts 0 … restarts-1 of a search (the strong one, or the fixed-size or weighted one at
// the target) for every searched table above its target (the fixed-size and weighted ones for
// tickets of up to kSettleMostNumbers numbers, the weighted one for covering cases), restart by
// restart over the cases; a case's restarts after the
// first that reaches its target are not run, so the outcome does not depend on the threads.
void Strengthen(Tables& tables, const Targets& targets, int threads,
                const std::function<void(const std::string&)>& log,
                Origin::Kind kind = Origin::kStrong) {
  const int restarts = kind == Origin::kSettle ? kSettleRestarts
                       : kind == Origin::kTabu ? kTabuRestarts
                                               : kStrongRestarts;
  struct Job {
    Case c;
    int restart;
  };
  std::vector<Job> jobs;
  for (int restart = 0; restart < restarts; ++restart) {
    for (const auto& [c, target] : targets) {
      if ((kind == Origin::kSettle || kind == Origin::kTabu) && c.k > kSettleMostNumbers) continue;
      if (kind == Origin::kTabu && c.N != c.C) continue;
      auto it = tables.find(c);
      // The sizes are read once, before any job runs, so all restarts of a case are queued even if
      // the first one reaches the target.
      if (it == tables.end() || it->second.table.empty() || it->second.table.size() <= target) {
        continue;
      }
      jobs.push_back(Job{c, restart});
    }
  }
  // The costliest first within a restart, so that the threads end together.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    // Low restarts come first because a success there spares the later restarts of the same case.
    if (a.restart != b.restart) return a.restart < b.restart;
    return LowerBound(a.c) > LowerBound(b.c);
  });
  std::vector<Table> found(jobs.size());
  std::map<Case, int> reached;  // the lowest restart known to reach the target
  std::atomic<std::size_t> next{0};
  std::mutex mu;
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      const Job& job = jobs[i];
      {
        std::lock_guard lock(mu);
        auto it = reached.find(job.c);
        // Only a lower restart that succeeded cancels this one. If restart 3 reaches the target
        // while 2 is still waiting, 2 runs all the same, since its success would take precedence.
        if (it != reached.end() && it->second < job.restart) continue;
      }
      const auto start = std::chrono::steady_clock::now();
      const Origin origin{.kind = kind, .seed = job.restart, .rows = targets.at(job.c)};
      // The search runs without the lock, which is held only for `reached`, the log and the
      // storing of the result.
      Table table = Remake(job.c, origin, tables);
      std::lock_guard lock(mu);
      if (!table.empty() && table.size() <= targets.at(job.c)) {
        auto [it, fresh] = reached.emplace(job.c, job.restart);
        // Restarts can finish out of order, so a later success of a lower restart has to bring the
        // value down.
        if (!fresh) it->second = std::min(it->second, job.restart);
      }
      if (log) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        log(fmt::format("{} {}: {} rows (target {}) {:.1f}s", Name(job.c), OriginText(origin),
                        table.size(), targets.at(job.c), seconds));
      }
      found[i] = std::move(table);
    }
  };
  OnThreads(threads, work);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    auto it = reached.find(jobs[i].c);
    // Whether a restart above the lowest successful one was run depends on timing, so its table is
    // dropped even when it is there. If 2 and 3 both reached the target, only the restarts 0 to 2
    // are offered, whatever the number of threads.
    if (it != reached.end() && jobs[i].restart > it->second) continue;
    Offer(tables[jobs[i].c], std::move(found[i]),
          Origin{.kind = kind, .seed = jobs[i].restart, .rows = targets.at(jobs[i].c)});
  }
}

// Whether p is a prime of at most n positions and d divides p-1 (Affine's groups).
bool AffineValid(int n, int p, int d) {
  // The test of d < 1 comes before the remainder, which would otherwise divide by zero. With n =
  // 12, p = 11 and d = 5 pass, as 10 is a multiple of 5, while d = 4 fails; p = 9 fails in the
  // loop below at q = 3.
  if (p < 2 || p > n || d < 1 || (p - 1) % d != 0) return false;
  for (int q = 2; q * q <= p; ++q) {
    if (p % q == 0) return false;
  }
  return true;
}

// A table to make again from its origin, by a stage after the design annealing.
struct Job {
  Case c;
  Origin origin;
};

// The covering cases of tickets of more than kSettleMostNumbers numbers whose table is still
// larger than its target.
std::vector<Case> Above(const Tables& tables, const Targets& targets) {
  // These are the ticket sizes the fixed-size and weighted passes of Strengthen leave out. The
  // list reflects the tables at the time of the call, so a case that one stage brings to its
  // target is no longer in the next stage's list.
  std::vector<Case> out;
  for (const auto& [c, target] : targets) {
    if (c.N != c.C || c.k <= kSettleMostNumbers) continue;
    auto it = tables.find(c);
    if (it != tables.end() && !it->second.table.empty() && it->second.table.size() > target) {
      out.push_back(c);
    }
  }
  return out;
}

// Makes each job's table on `threads` threads (progress lines to `log` when set), then offers
// them to their cases in the jobs' order.
void RunJobs(Tables& tables, const Targets& targets, const std::vector<Job>& jobs, int threads,
             const std::function<void(const std::string&)>& log) {
  std::vector<Table> found(jobs.size());
  std::atomic<std::size_t> next{0};
  std::mutex log_mu;
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      const Job& job = jobs[i];
      const auto start = std::chrono::steady_clock::now();
      // The threads only read `tables` and each writes its own slot, so no lock is needed here;
      // the entries change only after all threads have joined.
      found[i] = Remake(job.c, job.origin, tables);
      if (log) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::lock_guard lock(log_mu);
        log(fmt::format("{} {}: {} rows (target {}) {:.1f}s", Name(job.c), OriginText(job.origin),
                        found[i].size(), targets.at(job.c), seconds));
      }
    }
  };
  OnThreads(threads, work);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    // Several jobs may belong to one case. The smallest table wins, and among equals the earliest
    // job, whichever thread finished first.
    Offer(tables[jobs[i].c], std::move(found[i]), jobs[i].origin);
  }
}

[[noreturn]] void Malformed(int line, const std::string& why) {
  throw Error(fmt::format("wheel tables, line {}: {}", line, why));
}

}  // namespace

// Packs the four fields as base-32 digits, so distinct cases get distinct seeds as long as N and C
// stay below 32. For 6_10_5_4 the added part is ((6·32 + 10)·32 + 5)·32 + 4 = 207012. Another
// formula would change what Remake returns for tables of origin "search".
std::uint64_t SeedOf(const Case& c) {
  return 0x5EED0000ULL + static_cast<std::uint64_t>(((c.k * 32 + c.n) * 32 + c.N) * 32 + c.C);
}

// Build and Remake both take the budget from here, because a search repeats its table only with
// the same budget.
Budget ShippedBudget(const Case& c) {
  Budget b;
  // The full effort where sizes have targets (covering designs of the two-zone games up to
  // 15 numbers); elsewhere only the row cap and the rules between cases bind.
  const bool targeted = (c.k == 5 || c.k == 6) && c.N == c.C && c.C >= 4 && c.n <= 15;
  if (!targeted) {
    // This leaves 400 million units for the whole search, less than the 800 million allowed for a
    // single step, and below it 4,000 moves per ticket.
    b.work /= 15;
    b.moves_per_ticket /= 10;
  }
  return b;
}

// Gives 6000 rows: a greedy cover may start above the 5000 that ship, because shrinking can still
// bring it under. Finish removes what stays above.
int GreedyCap() { return kMaxRows * 6 / 5; }

Budget StrongBudget(const Case&) {
  Budget b;
  b.work *= 4;
  b.step_work *= 4;
  b.moves_per_ticket *= 4;
  b.failed_steps = 3;
  return b;
}

Budget SettleBudget(const Case& c) {
  Budget b;
  // The moves alone bound a restart: 200,000 per ticket, 30 million at most (a move looks at
  // every ticket, so a restart of the largest cases takes about a minute).
  b.work = std::numeric_limits<std::int64_t>::max() / 2;
  // Up to a bound of 150 rows each ticket gets its 200,000 moves; past that the total of 30
  // million binds, so a bound of 600 leaves 50,000 per ticket.
  b.moves_per_ticket = std::min<std::int64_t>(200'000, 30'000'000 / LowerBound(c));
  // The start is most of a cover: a temperature that keeps most of it.
  b.start = 0.2;
  b.end = 0.05;
  return b;
}

Targets ParseReference(const std::string& csv) {
  Targets targets;
  std::istringstream in(csv);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // The first line is a heading. Blank lines are counted before they are skipped, so that an
    // error names the true line.
    if (++number == 1 || line.empty()) continue;
    Case c;
    std::size_t size = 0;
    char kind[16] = {};
    // The columns put n before k, unlike the names of the cases. The width 15 leaves room for the
    // terminating zero in `kind`.
    if (std::sscanf(line.c_str(), "%d,%d,%d,%d,%zu,%15[a-z],", &c.n, &c.k, &c.N, &c.C, &size,
                    kind) != 6 ||
        c.k < 1 || c.k >= c.n || c.n > kMaxNumbers || c.C > c.N || size == 0) {
      throw Error(fmt::format("wheel reference, line {}: bad row {}", number, line));
    }
    const std::string k = kind;
    // Rows of other kinds set no target, but they have passed the checks above, so a malformed one
    // still stops the parse.
    if (k != "verified" && k != "published") continue;
    auto [it, fresh] = targets.emplace(c, size);
    // A case listed more than once takes its smallest size as the target.
    if (!fresh) it->second = std::min(it->second, size);
  }
  return targets;
}

Tables Build(const std::vector<Case>& cases, int threads,
             const std::function<void(const std::string&)>& log, const Targets& targets) {
  // The costliest first, so that the threads end together.
  std::vector<Case> order;
  // A case left out here still gets an empty entry below, which Finish can fill from the random
  // pass or from a related case.
  for (const Case& c : cases) {
    // Searches reach a size well above the bound; past 4/5 of the cap none is found below it.
    if (LowerBound(c) <= kMaxRows * 4 / 5) order.push_back(c);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Case& a, const Case& b) { return LowerBound(a) > LowerBound(b); });
  std::vector<Table> found(order.size());
  std::atomic<std::size_t> next{0};
  std::mutex log_mu;
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < order.size();) {
      const auto start = std::chrono::steady_clock::now();
      found[i] = Search(order[i], SeedOf(order[i]), ShippedBudget(order[i]), GreedyCap());
      if (log) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::lock_guard lock(log_mu);
        log(fmt::format("{} {} rows (bound {}) {:.1f}s", Name(order[i]), found[i].size(),
                        LowerBound(order[i]), seconds));
      }
    }
  };
  OnThreads(threads, work);

  Tables tables;
  for (const Case& c : cases) tables[c] = Entry{};
  for (std::size_t i = 0; i < order.size(); ++i) tables[order[i]].table = std::move(found[i]);
  // The order matters. Anneal accepts only tables whose origin is the plain or the strong search,
  // so it follows the strong pass and precedes Symmetrize and Approach, which may replace those
  // origins. Finish comes last so that derived tables start from the smallest sources.
  Strengthen(tables, targets, threads, log);
  Strengthen(tables, targets, threads, log, Origin::kSettle);
  Strengthen(tables, targets, threads, log, Origin::kTabu);
  Anneal(tables, targets, threads, log);
  Symmetrize(tables, targets, threads, log);
  Approach(tables, targets, threads, log);
  Finish(tables, threads);
  return tables;
}

void Merge(Tables& tables, const Tables& other) {
  // Entries are copied, and on equal sizes the one already in `tables` stays.
  for (const auto& [c, entry] : other) Offer(tables[c], entry.table, entry.origin);
}

// Works on its own copy of the tables and starts from them without running the plain or strong
// search first. Only the listed cases that have a target go through the improving stages, but
// Finish goes over all tables, since a smaller table can serve related cases too.
Tables Improve(Tables tables, const std::vector<Case>& cases, int threads,
               const std::function<void(const std::string&)>& log, const Targets& targets) {
  Targets chosen;
  for (const Case& c : cases) {
    auto it = targets.find(c);
    if (it != targets.end()) chosen.insert(*it);
  }
  Strengthen(tables, chosen, threads, log, Origin::kSettle);
  Strengthen(tables, chosen, threads, log, Origin::kTabu);
  Anneal(tables, chosen, threads, log);
  Symmetrize(tables, chosen, threads, log);
  Approach(tables, chosen, threads, log);
  Finish(tables, threads);
  return tables;
}

void Anneal(Tables& tables, const Targets& targets, int threads,
            const std::function<void(const std::string&)>& log) {
  struct Job {
    Case c;
    const Table* from;  // the table it starts from, read before any is replaced
    Origin origin;      // and where that one came from
  };
  std::vector<Job> jobs;
  for (const auto& [c, target] : targets) {
    if (c.N != c.C || c.k <= kSettleMostNumbers) continue;
    auto it = tables.find(c);
    // An empty table counts as size 0 and is skipped here as well, so Design always gets a cover
    // to start from.
    if (it == tables.end() || it->second.table.size() <= target) continue;
    const Origin::Kind kind = it->second.origin.kind;
    // Remake can rebuild a starting table only from these two origins, so a design started from
    // any other could not be repeated.
    if (kind != Origin::kSearch && kind != Origin::kStrong) continue;
    jobs.push_back(Job{c, &it->second.table, it->second.origin});
  }
  // The costliest first, so that the threads end together.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const Job& a, const Job& b) { return LowerBound(a.c) > LowerBound(b.c); });
  std::vector<Table> found(jobs.size());
  std::atomic<std::size_t> next{0};
  std::mutex log_mu;
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      const Job& job = jobs[i];
      const auto target = static_cast<int>(targets.at(job.c));
      const auto start = std::chrono::steady_clock::now();
      // The callback runs on the worker threads while the search goes on, hence the lock around
      // each progress line.
      found[i] = Design(job.c, kDesignRestart, *job.from, target, [&](const Table& smaller) {
        if (!log) return;
        std::lock_guard lock(log_mu);
        log(fmt::format("{} design: {} rows", Name(job.c), smaller.size()));
      });
      if (log) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::lock_guard lock(log_mu);
        log(fmt::format("{} design from {}: {} rows (target {}) {:.1f}s", Name(job.c),
                        job.from->size(), found[i].size(), target, seconds));
      }
    }
  };
  OnThreads(threads, work);
  // Every job has read its start: the tables may change now.
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    // Records where the run started: -1 for the plain search, otherwise the restart of the strong
    // one. Remake tells them apart by the sign.
    const int start = jobs[i].origin.kind == Origin::kStrong ? jobs[i].origin.seed : -1;
    // Design returns its starting table when it finds nothing smaller; Offer then sees a tie and
    // the old origin stays.
    Offer(tables[jobs[i].c], std::move(found[i]),
          Origin{.kind = Origin::kDesign, .seed = kDesignRestart, .start = start});
  }
}

void Symmetrize(Tables& tables, const Targets& targets, int threads,
                const std::function<void(const std::string&)>& log) {
  std::vector<Job> jobs;
  for (const Case& c : Above(tables, targets)) {
    for (const AffineGroup& g : kAffineGroups) {
      // Groups are chosen by the number of positions alone, so a case gets one job for each group
      // listed for its n.
      if (g.n == c.n) {
        jobs.push_back(Job{c, Origin{.kind = Origin::kAffine, .prime = g.p, .order = g.d}});
      }
    }
  }
  RunJobs(tables, targets, jobs, threads, log);
}

void Approach(Tables& tables, const Targets& targets, int threads,
              const std::function<void(const std::string&)>& log) {
  std::vector<Job> jobs;
  for (const Case& c : Above(tables, targets)) {
    for (const SettleStep& step : kSettleSteps) {
      // A step is worth running only if its fixed size beats the present table. The comparison
      // uses the sizes before this stage, so several steps of one case may all run.
      if (step.c != c || step.rows >= tables.at(c).table.size()) continue;
      jobs.push_back(
          Job{c, Origin{.kind = Origin::kSettle, .seed = step.restart, .rows = step.rows}});
    }
  }
  RunJobs(tables, targets, jobs, threads, log);
}

void Finish(Tables& tables, int threads) {
  std::vector<Entry*> passes;
  std::vector<Case> cases;
  for (auto& [c, entry] : tables) {
    // The random pass guarantees C only when all k numbers of a ticket are among those hit, which
    // is the case N == k.
    if (c.N != c.k) continue;
    passes.push_back(&entry);
    cases.push_back(c);
  }
  // Each entry is offered its passes in seed order, whatever thread runs them.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < passes.size();) {
      for (int seed = 1; seed <= kRandomSeeds; ++seed) {
        // Each entry belongs to one index, so one thread alone changes it and no lock is needed.
        Offer(*passes[i], RandomPass(cases[i], static_cast<std::uint32_t>(seed)),
              Origin{Origin::kRandom, seed});
      }
    }
  };
  OnThreads(threads, work);
  // Sources before the cases made from them: more numbers chosen, more kept, fewer hit.
  std::vector<Case> order;
  for (const auto& [c, entry] : tables) order.push_back(c);
  // Within one k, every source sorts before the cases that use it. For 5_10_4_3 these are 5_11_4_3
  // (larger n), 5_10_4_4 (larger C) and 5_10_3_3 (smaller N), so gains pass down whole chains in a
  // single sweep.
  std::sort(order.begin(), order.end(), [](const Case& a, const Case& b) {
    if (a.k != b.k) return a.k < b.k;
    if (a.n != b.n) return a.n > b.n;
    if (a.C != b.C) return a.C > b.C;
    return a.N < b.N;
  });
  for (const Case& c : order) {
    Entry& entry = tables[c];
    for (Origin::Kind kind : {Origin::kFewerHit, Origin::kMoreKept, Origin::kMoreChosen}) {
      auto source = tables.find(Source(c, kind));
      // A source need not be a case of its own, for example when N - 1 falls below C; it is then
      // simply not found.
      if (source == tables.end() || source->second.table.empty()) continue;
      Offer(entry, Remake(c, Origin{kind}, tables), Origin{kind});
    }
  }
  // Removal waits until every case has been offered its sources: a table above the limit can still
  // give one below it, as DropLast drops duplicates.
  std::erase_if(tables, [](const auto& item) {
    return item.second.table.empty() || static_cast<int>(item.second.table.size()) > kMaxRows;
  });
}

// Names the case whose table also serves `c`. For 6_10_5_4 these are 6_10_4_4, 6_10_5_5 and
// 6_11_5_4, in the order of the switch.
Case Source(const Case& c, Origin::Kind kind) {
  switch (kind) {
    case Origin::kFewerHit:
      // Every N-subset contains an (N-1)-subset, and the ticket that meets C numbers of the
      // smaller one meets at least as many of the larger.
      return Case{c.k, c.n, c.N - 1, c.C};
    case Origin::kMoreKept:
      // A ticket that meets C + 1 numbers meets C, so the table is usable unchanged.
      return Case{c.k, c.n, c.N, c.C + 1};
    case Origin::kMoreChosen:
      return Case{c.k, c.n + 1, c.N, c.C};
    default:
      return c;
  }
}

// The search kinds start from the case and origin alone; a design also reads the case's own entry
// for its size, and the derived kinds read the source's entry. A derived table is therefore only
// as reproducible as the source present in `tables`.
Table Remake(const Case& c, const Origin& origin, const Tables& tables) {
  switch (origin.kind) {
    case Origin::kSearch:
      return Search(c, SeedOf(c), ShippedBudget(c), GreedyCap());
    case Origin::kRandom:
      return RandomPass(c, static_cast<std::uint32_t>(origin.seed));
    case Origin::kStrong:
      return Strong(c, origin.seed, StrongBudget(c), GreedyCap());
    case Origin::kSettle:
      return Settle(c, origin.rows, origin.seed, SettleBudget(c));
    case Origin::kTabu:
      return Tabu(c, origin.rows, origin.seed, kTabuSteps);
    case Origin::kAffine:
      return Affine(c, origin.prime, origin.order, kAffineNodes);
    case Origin::kDesign: {
      // From the strong restart's table (or the search's) it started from; the run stops at the
      // first cover as small as the table it made.
      const Table from = origin.start < 0 ? Search(c, SeedOf(c), ShippedBudget(c), GreedyCap())
                                          : Strong(c, origin.start, StrongBudget(c), GreedyCap());
      auto made = tables.find(c);
      // Without an entry the limit is 0, which no cover reaches, so Design runs all its rounds and
      // returns the smallest cover found.
      const std::size_t rows = made == tables.end() ? 0 : made->second.table.size();
      return Design(c, origin.seed, from, static_cast<int>(rows));
    }
    default:
      break;
  }
  auto source = tables.find(Source(c, origin.kind));
  if (source == tables.end()) return {};
  // The source has one position more, so for c.n = 10 it is read as a table over 11 numbers and
  // position 10 is replaced.
  if (origin.kind == Origin::kMoreChosen) return DropLast(source->second.table, c.n + 1);
  return source->second.table;
}

std::string Format(const Tables& tables) {
  std::string out =
      "# Wheel tables, written by kelto_wheels (scripts/sampledb/FORMAT.md): one block per case,\n"
      "# \"k_n_N_C rows origin\", then one ticket per line, its positions as letters (a = 0).\n";
  for (const auto& [c, entry] : tables) {
    fmt::format_to(std::back_inserter(out), "{} {} {}\n", Name(c), entry.table.size(),
                   OriginText(entry.origin));
    for (Ticket t : entry.table) {
      // With at most 20 positions the letters run from a to t; a ticket with the bits 0, 1 and 3
      // is written "abd".
      for (std::uint8_t p : Positions(t)) out += static_cast<char>('a' + p);
      out += '\n';
    }
  }
  return out;
}

Tables Parse(const std::string& text) {
  Tables tables;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  Case current;
  std::size_t expected = 0;
  Entry* entry = nullptr;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    // The row count in the heading alone decides whether a line is a ticket or the next heading. A
    // block with too few rows therefore fails at the following heading, whose digits are no valid
    // positions.
    if (entry && entry->table.size() < expected) {
      Ticket t = 0;
      for (char ch : line) {
        const int p = ch - 'a';
        // The range is checked before the shift, which needs a position that is not negative. As
        // repeated letters are refused, the length test below ensures exactly k bits.
        if (p < 0 || p >= current.n || (t >> p & 1)) Malformed(number, "bad ticket " + line);
        t |= Ticket{1} << p;
      }
      if (static_cast<int>(line.size()) != current.k) Malformed(number, "bad ticket " + line);
      entry->table.push_back(t);
      continue;
    }
    std::istringstream head(line);
    std::string name, origin;
    head >> name >> expected >> origin;
    Case c;
    // A row count that is not a number is read as 0 and refused here. Because every accepted count
    // is at least 1, a finished block is never empty.
    if (std::sscanf(name.c_str(), "%d_%d_%d_%d", &c.k, &c.n, &c.N, &c.C) != 4 || c.n < 1 ||
        c.n > kMaxNumbers || c.k < 1 || c.k >= c.n || expected == 0) {
      Malformed(number, "bad heading " + line);
    }
    Origin o;
    const auto* known = std::find(std::begin(kOriginNames), std::end(kOriginNames), origin);
    if (known == std::end(kOriginNames)) Malformed(number, "bad origin " + line);
    o.kind = static_cast<Origin::Kind>(known - std::begin(kOriginNames));
    // The parameters follow one another on the line, so these reads have to keep the order of
    // OriginText: the seed first, then the rows or the start.
    if ((o.kind == Origin::kRandom || o.kind == Origin::kStrong || o.kind == Origin::kSettle ||
         o.kind == Origin::kDesign || o.kind == Origin::kTabu) &&
        !(head >> o.seed)) {
      Malformed(number, "no seed " + line);
    }
    if ((o.kind == Origin::kSettle || o.kind == Origin::kTabu) && !(head >> o.rows)) {
      Malformed(number, "no rows " + line);
    }
    if (o.kind == Origin::kDesign && !(head >> o.start)) Malformed(number, "no start " + line);
    // The group is checked against this case's n here, so that Remake can pass it on to Affine
    // unchecked.
    if (o.kind == Origin::kAffine &&
        (!(head >> o.prime >> o.order) || !AffineValid(c.n, o.prime, o.order))) {
      Malformed(number, "bad group " + line);
    }
    current = c;
    entry = &tables[c];
    // The earlier block of the same case is complete by now and holds at least one ticket, so a
    // table that is not empty means a repeated heading.
    if (!entry->table.empty()) Malformed(number, "case twice " + line);
    entry->origin = o;
  }
  // Only the last block can end early without a following line to reveal it.
  if (entry && entry->table.size() < expected) Malformed(number, "table cut short");
  return tables;
}

// Makes one document per case, an array with a byte string of ascending positions for each ticket,
// and an index of the cases grouped by k and n.
std::vector<db::Cache> Documents(const Tables& tables) {
  std::vector<db::Cache> docs;
  std::map<std::pair<int, int>, std::vector<Case>> lists;
  for (const auto& [c, entry] : tables) {
    lists[{c.k, c.n}].push_back(c);
    msgpack::sbuffer buf;
    lot::Packer pk(buf);
    pk.pack_array(static_cast<std::uint32_t>(entry.table.size()));
    for (Ticket t : entry.table) {
      const std::vector<std::uint8_t> row = Positions(t);
      lot::PackBytes(pk, std::string_view(reinterpret_cast<const char*>(row.data()), row.size()));
    }
    docs.push_back(db::Cache{Name(c) + ".sk", std::string(buf.data(), buf.size())});
  }
  Json list = Json::object();
  for (auto& [kn, cases] : lists) {
    // Within a group the larger N comes first, then the larger C.
    std::sort(cases.begin(), cases.end(),
              [](const Case& a, const Case& b) { return a.N != b.N ? a.N > b.N : a.C > b.C; });
    Json& keno = list[fmt::format("x{}~{}", kn.first, kn.second)] = Json::array();
    for (const Case& c : cases) {
      keno.push_back(fmt::format("{}~{}", c.N, c.C));
      // A two-zone case is listed twice: 6_10_5_4 adds "5~4" under "x6~10" and again under "6~10".
      if (!TwoZone(c)) continue;
      Json& zone = list[fmt::format("{}~{}", kn.first, kn.second)];
      // The key without the x is created by its first case, so groups that have no two-zone case
      // do not get an empty list.
      if (zone.is_null()) zone = Json::array();
      zone.push_back(fmt::format("{}~{}", c.N, c.C));
    }
  }
  // The index can be written only after all cases are grouped, yet it is placed first among the
  // documents.
  docs.insert(docs.begin(), db::Cache{"shrink.s", list.dump()});
  return docs;
}

}  // namespace kelto::sampledb::wheel
