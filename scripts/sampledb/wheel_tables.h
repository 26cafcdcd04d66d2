#pragma once

// The set of wheel tables that ships (data/wheels/tables.txt, FORMAT.md): how it is built from
// the searches, its text file, and the game-0 documents made of it.
//
// Thread-safety: Build runs its searches on worker threads of its own; every other function
// keeps no state and may be called from several threads at once.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "db/cache.h"
#include "scripts/sampledb/wheel.h"

namespace kelto::sampledb::wheel {

// Where a shipped table comes from, so that each can be made again on its own.
struct Origin {
  enum Kind {
    kSearch,
    kRandom,
    kFewerHit,
    kMoreKept,
    kMoreChosen,
    kStrong,
    kSettle,
    kDesign,
    kTabu,
    kAffine
  };
  Kind kind = kSearch;
  int seed = 0;          // kRandom: the random pass's seed; kStrong, kSettle, kDesign, kTabu: the
                         // restart
  std::size_t rows = 0;  // kSettle, kTabu: the size searched at (the case's target)
  int start = 0;         // kDesign: the strong restart whose table it starts from, -1 the search's
  int prime = 0;         // kAffine: the group's p and d (Affine in wheel.h)
  int order = 0;
};

struct Entry {
  Table table;
  Origin origin;
};

using Tables = std::map<Case, Entry>;

// The search's seed of a case: fixed by the case alone.
std::uint64_t SeedOf(const Case& c);
// The search's effort and greedy cap for the shipped tables.
Budget ShippedBudget(const Case& c);
int GreedyCap();

// The effort of one restart of the strong search, and how many restarts a case is given.
Budget StrongBudget(const Case& c);
inline constexpr int kStrongRestarts = 4;
// The restart of the design annealing that a covering case above its target is given.
inline constexpr int kDesignRestart = 0;

// The effort of one restart of the fixed-size search (Settle), and how many restarts a case is
// given.
Budget SettleBudget(const Case& c);
inline constexpr int kSettleRestarts = 24;

// The steps of one restart of the weighted search (Tabu in wheel.h), and how many restarts a
// covering case (N == C) of tickets of up to kSettleMostNumbers numbers still above its target
// after the fixed-size search is given.
inline constexpr std::int64_t kTabuSteps = 20'000'000;
inline constexpr int kTabuRestarts = 40;

// Which stage follows the strong search where a table is still above its target: the
// fixed-size search for tickets of up to kSettleMostNumbers numbers, the design annealing for
// covering tables of larger tickets. Each is tried where it was found to help; the other there
// is hours of restarts that found nothing.
inline constexpr int kSettleMostNumbers = 6;

// Sizes to reach: the best known size of a case (data/wheels/reference.csv).
using Targets = std::map<Case, std::size_t>;

// The smallest `verified` or `published` size of each case in the reference file (columns
// v,k,m,t,size,kind,source; the first line names them). Throws kelto::Error on a malformed row.
Targets ParseReference(const std::string& csv);

// Searches every case (threads at once; progress lines to `log` when set); where a case's table
// is larger than its target, the strong search's restarts 0, 1, … follow until one reaches the
// target or kStrongRestarts have run, and the smallest of them up to that one replaces a larger
// table; where it is still larger, the fixed-size search's restarts at the target follow (up to
// kSettleRestarts, tickets of up to kSettleMostNumbers numbers) and, for a covering case still
// larger, the weighted search's (up to kTabuRestarts), or Anneal (larger tickets), then
// Symmetrize and Approach. Then Finish.
Tables Build(const std::vector<Case>& cases, int threads,
             const std::function<void(const std::string&)>& log, const Targets& targets = {});

// The design annealing (Design in wheel.h, restart kDesignRestart) for each covering case
// (N == C) of tickets of more than kSettleMostNumbers numbers whose table in `tables`, made by
// the search or a strong restart, is still larger than its target: from that table until it
// reaches the target; a smaller table replaces it. The cases run on `threads` threads; progress
// lines to `log` when set.
void Anneal(Tables& tables, const Targets& targets, int threads,
            const std::function<void(const std::string&)>& log);

// The affine groups (Affine in wheel.h) a covering case of tickets of more than
// kSettleMostNumbers numbers is given where its table is still above its target: {n, p, d},
// each where it was found to help (the other groups of 19 or 17 positions gave larger covers),
// and the search's calls at most (about a minute each; the search of {19, 19, 18} ends within
// them, that of {20, 19, 9} finds its cover after 2.4 million).
struct AffineGroup {
  int n;
  int p;
  int d;
};
inline constexpr AffineGroup kAffineGroups[] = {{19, 19, 18}, {20, 19, 9}};
inline constexpr std::int64_t kAffineNodes = 3'000'000;

// The orbit covers of kAffineGroups for each such case; a smaller table replaces the case's,
// the groups offered in their order. The cases run on `threads` threads; progress lines to
// `log` when set.
void Symmetrize(Tables& tables, const Targets& targets, int threads,
                const std::function<void(const std::string&)>& log);

// The fixed-size search's runs (Settle in wheel.h) at sizes between a case's table and its
// target, for covering cases of tickets of more than kSettleMostNumbers numbers whose table is
// still above its target after Symmetrize: the case, the rows and the restart, each a run that
// found a cover (at the targets none was found in the time tried).
struct SettleStep {
  Case c;
  std::size_t rows;
  int restart;
};
inline constexpr SettleStep kSettleSteps[] = {
    {{9, 13, 6, 6}, 40, 5},
    {{9, 14, 6, 6}, 73, 2},
    {{9, 18, 6, 6}, 480, 1},
};

// The runs of kSettleSteps below each such case's table, in their order; a smaller table
// replaces the case's. The runs go on `threads` threads; progress lines to `log` when set.
void Approach(Tables& tables, const Targets& targets, int threads,
              const std::function<void(const std::string&)>& log);

// Offers every table of `other` to `tables`: one replaces a larger table of its case, origin
// and all (to bring together the tables of several Improve runs over one file).
void Merge(Tables& tables, const Tables& other);

// The tables of a written file (Parse of data/wheels/tables.txt) with the stages after the
// strong search run again for `cases` whose tables are still above their target, as Build runs
// them (the fixed-size search's restarts and the weighted search's, or Anneal, Symmetrize and
// Approach), then Finish: for a few cases, what a whole Build makes of them.
Tables Improve(Tables tables, const std::vector<Case>& cases, int threads,
               const std::function<void(const std::string&)>& log, const Targets& targets);

// Makes the sizes consistent: for 中k保C the smallest table of the random pass over seeds
// 1 … 10 replaces a larger one; a table for N-1 (same C), for C+1 (same N) or, with its last
// number dropped, for n+1 replaces a larger one; then every case above kMaxRows is removed.
// The random passes run on `threads` threads.
void Finish(Tables& tables, int threads);

// The table a derived entry is made from: kFewerHit (k, n, N-1, C), kMoreKept (k, n, N, C+1),
// kMoreChosen (k, n+1, N, C).
Case Source(const Case& c, Origin::Kind kind);
// The entry's table made again from its origin: the search, the random pass, or its source's
// table in `tables`.
Table Remake(const Case& c, const Origin& origin, const Tables& tables);

// The text file: one block per case, "k_n_N_C rows origin" then one line per ticket (its
// positions as letters, a = 0). Parse throws kelto::Error on a malformed file.
std::string Format(const Tables& tables);
Tables Parse(const std::string& text);

// The documents of game 0: "shrink.s" (a JSON object "xk~n" → ["N~C", …] for 快乐8 选k and
// "k~n" → the two-zone cases of it for 双色球 (k = 6) and 大乐透 (k = 5); N and C descending) and
// one "k_n_N_C.sk" per table (a MessagePack array of byte strings of positions).
std::vector<db::Cache> Documents(const Tables& tables);

}  // namespace kelto::sampledb::wheel
