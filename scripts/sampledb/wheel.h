#pragma once

// Wheel tables (covering designs over the chosen numbers): the cases that ship, the search
// that builds a table for one case, and the checks every shipped table passes.
//
// A ticket is a bit mask over the n positions 0 … n-1 (n ≤ 20). A table for case (k, n, N, C)
// is a set of k-position tickets such that every N-subset of the n positions meets some ticket
// in at least C positions ("中N保C").
//
// Thread-safety: every function is safe to call from several threads at once; none keeps
// state between calls.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelto::sampledb::wheel {

inline constexpr int kMaxNumbers = 20;
// A case whose table needs more rows than this is left out.
inline constexpr int kMaxRows = 5000;

struct Case {
  int k = 0;  // numbers per ticket
  int n = 0;  // numbers chosen
  int N = 0;  // numbers hit among the chosen
  int C = 0;  // numbers guaranteed on one ticket

  friend bool operator==(const Case&, const Case&) = default;
  friend auto operator<=>(const Case&, const Case&) = default;
};

using Ticket = std::uint32_t;
using Table = std::vector<Ticket>;

// "k_n_N_C", the name of the case's document without its ".sk".
std::string Name(const Case& c);

// Whether one ticket meets the guarantee by itself: every N-subset shares at least C numbers
// with any k of the n.
bool Trivial(const Case& c);

// Every case of the ranges the selection pages use (双色球 k = 6, 大乐透 front zone k = 5 and
// keno picks 2 … 10, whose ranges contain the other two), without the full compound (C = N = k)
// and without trivial cases; sorted. Which of them ship depends on the sizes found.
std::vector<Case> Candidates();

// Whether a case is one of the two-zone games' (双色球 k = 6, 大乐透 k = 5: 3 ≤ C ≤ N ≤ k);
// every candidate is a keno case.
bool TwoZone(const Case& c);

// A lower bound of the case's table size: the N-subsets divided by those one ticket meets.
std::int64_t LowerBound(const Case& c);

// The search's effort, in units of one ticket looked at or one subset counted.
struct Budget {
  std::int64_t work = 6'000'000'000;       // the whole search
  std::int64_t step_work = 800'000'000;    // one shrinking step
  std::int64_t moves_per_ticket = 40'000;  // annealing moves of a step per ticket, at most
  int failed_steps = 2;  // shrinking ends after this many steps in a row that found no cover
  double start = 0.6;    // annealing temperature at the start of a step
  double end = 0.05;     // and at its end
};

// A table for the case: a greedy cover, then shrunk one ticket at a time by simulated annealing
// while a full cover is found. The same case, seed and budget give the same table. Empty when
// the greedy cover already holds more than `cap` tickets.
Table Search(const Case& c, std::uint64_t seed, const Budget& budget, int cap);

// A stronger search's restart `restart` (0, 1, …) for the case: its start is by turns a cover
// made of whole orbits of a group of the n positions (rotations of all n, of n-1, then
// translations of (Z/2)^d or rotations of n-2), found by annealing over orbits, and the greedy
// cover; then shrunk as Search shrinks, with the budget given. The same case, restart and budget
// give the same table.
Table Strong(const Case& c, int restart, const Budget& budget, int cap);

// A table of `rows` tickets for the case, found at that size (Nurmela and Östergård's covering
// annealing): restart `restart` takes by turns a group of the positions made of rotations (and
// last none), anneals whole orbits of tickets toward a cover within the rows, fills the rows
// left with greedy tickets, then anneals ticket by ticket with Search's moves (one number of a
// ticket near an unmet subset replaced), the budget giving the moves and temperatures. The
// same case, rows, restart and budget give the same table; empty when no cover is found.
Table Settle(const Case& c, std::size_t rows, int restart, const Budget& budget);

// The design annealing's restart `restart` (0, 1, …) for a covering case (N == C), from the
// cover `from`: at each full cover the ticket that alone meets the fewest subsets goes, then
// rounds of annealing (the cost the N-subsets no ticket meets, a move one number of a ticket
// closest to an unmet subset swapped for the one it lacks, as Search anneals, but from a hotter
// start and without going back to the last cover) until every subset is met again, for a fixed
// number of rounds in all. The first cover of at most `rows` tickets, else the smallest found
// (`from` itself when none is smaller); `found`, when set, is called with each smaller cover. The
// same arguments give the same table.
Table Design(const Case& c, int restart, const Table& from, int rows,
             const std::function<void(const Table&)>& found = {});

// A covering table (N == C) of `rows` tickets found at that size by a weighted local search
// (each C-subset no ticket meets weighs more after every step that lowers no cost): each step
// takes an unmet C-subset and, among the tickets that hold all but one of its numbers, the move
// that trades one of the ticket's other numbers for the missing one at the lowest weighted cost
// (a number just taken out of a ticket stays out for a few steps, unless the move meets more
// subsets than any state before), for `steps` steps at most. Even restarts start from tickets
// around unmet subsets, odd ones from whole orbits of a group of the positions (by turns, the
// largest first, shifts and affine maps modulo m on one to three blocks of m positions, and on
// 16 positions the affine maps of the field of 16) annealed toward a cover, the rows they leave
// filled so. The same case, rows, restart and steps give the same table; empty when no cover
// is found.
Table Tabu(const Case& c, std::size_t rows, int restart, std::int64_t steps);

// A cover made of whole orbits of the affine group of the first p positions (p prime): the
// maps x ↦ a·x + b (mod p) with a in the subgroup of order d of the units (d dividing p-1), the
// other positions fixed. A depth-first search covers by turns the N-orbit that the fewest
// orbits left meet, trying first the orbits that meet the most unmet N-orbits per row, cut
// where the rows reach those of the best cover found, for `nodes` calls at most. The smallest
// cover found; empty when none is. The same arguments give the same table.
Table Affine(const Case& c, int p, int d, std::int64_t nodes);

// The table built by the random pass of the keno tool (codec::kl8::Shrink over the full
// compound of k of n with `seed`), which meets 中k保C.
Table RandomPass(const Case& c, std::uint32_t seed);

// A table for n - 1 numbers from one for n: the last number, where a ticket holds it, is
// replaced by the lowest number the ticket lacks. Duplicates are dropped; sorted.
Table DropLast(const Table& table, int n);

// Whether every N-subset of the n positions meets some ticket in at least C: an exhaustive
// count against every ticket.
bool Meets(const Case& c, const Table& table);

// Tickets ascending as numbers; positions of a ticket ascending.
Table Sorted(Table table);
std::vector<std::uint8_t> Positions(Ticket t);

}  // namespace kelto::sampledb::wheel
