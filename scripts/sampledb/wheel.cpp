#include "scripts/sampledb/wheel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

#include "codec/kl8/kl8.h"
#include "codes/fcode.h"

namespace kelto::sampledb::wheel {
namespace {

std::int64_t Binomial(int n, int r) {
  if (r < 0 || r > n) return 0;
  std::int64_t b = 1;
  for (int i = 1; i <= r; ++i) b = b * (n - r + i) / i;
  return b;
}

int Count(std::uint32_t mask) { return std::popcount(mask); }

// Calls f(mask) for every r-subset of the set bits of pool.
template <class F>
void ForSubsets(std::uint32_t pool, int r, F&& f) {
  int bits[32];
  int m = 0;
  for (std::uint32_t p = pool; p; p &= p - 1) bits[m++] = std::countr_zero(p);
  if (r < 0 || r > m) return;
  if (r == 0) {
    f(std::uint32_t{0});
    return;
  }
  int idx[32];
  for (int i = 0; i < r; ++i) idx[i] = i;
  for (;;) {
    std::uint32_t mask = 0;
    for (int i = 0; i < r; ++i) mask |= std::uint32_t{1} << bits[idx[i]];
    f(mask);
    int i = r - 1;
    while (i >= 0 && idx[i] == m - r + i) --i;
    if (i < 0) return;
    ++idx[i];
    for (int j = i + 1; j < r; ++j) idx[j] = idx[j - 1] + 1;
  }
}

std::vector<std::uint32_t> Subsets(std::uint32_t pool, int r) {
  std::vector<std::uint32_t> out;
  ForSubsets(pool, r, [&](std::uint32_t m) { out.push_back(m); });
  return out;
}

// splitmix64: small, fast and the same everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform below bound (> 0).
  std::uint64_t Below(std::uint64_t bound) { return Next() % bound; }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // One set bit of mask (not zero), uniformly.
  std::uint32_t Bit(std::uint32_t mask) {
    int skip = static_cast<int>(Below(static_cast<std::uint64_t>(Count(mask))));
    while (skip-- > 0) mask &= mask - 1;
    return mask & (~mask + 1);
  }
  // r bits of mask, uniformly.
  std::uint32_t Bits(std::uint32_t mask, int r) {
    std::uint32_t out = 0;
    for (int i = 0; i < r; ++i) {
      const std::uint32_t b = Bit(mask);
      out |= b;
      mask &= ~b;
    }
    return out;
  }

 private:
  std::uint64_t state_;
};

// The subsets no ticket meets, as a list, each subset (a mask below 2^n) added or removed in
// constant time.
class Unmet {
 public:
  explicit Unmet(int n) : where_(std::size_t{1} << n, -1) {}
  void Add(std::uint32_t s) {
    where_[s] = static_cast<std::int32_t>(list_.size());
    list_.push_back(s);
  }
  void Remove(std::uint32_t s) {
    const std::int32_t at = where_[s];
    const std::uint32_t last = list_.back();
    list_[static_cast<std::size_t>(at)] = last;
    where_[last] = at;
    list_.pop_back();
    where_[s] = -1;
  }
  std::size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  std::uint32_t operator[](std::size_t i) const { return list_[i]; }
  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }

 private:
  std::vector<std::int32_t> where_;
  std::vector<std::uint32_t> list_;
};

// Annealing moves of one shrinking step at least, besides Budget::moves_per_ticket.
constexpr std::int64_t kMoves = 100'000;

// The search state: tickets, how many tickets meet each N-subset (indexed by its mask) and the
// list of N-subsets no ticket meets.
class Cover {
 public:
  Cover(const Case& c, std::uint64_t seed)
      : c_(c),
        full_((std::uint32_t{1} << c.n) - 1),
        count_(std::size_t{1} << c.n, 0),
        unmet_(c.n),
        random_(seed) {
    ForSubsets(full_, c.N, [&](std::uint32_t s) { Uncover(s); });
  }

  const Table& tickets() const { return tickets_; }
  // Takes the tickets of a cover found otherwise (duplicates once).
  void Start(const Table& table) {
    for (Ticket t : table) Add(t);
  }
  void Reseed(std::uint64_t seed) { random_ = Random(seed); }
  std::size_t unmet() const { return unmet_.size(); }

  // Greedy: each step takes, among candidates built around unmet subsets, the ticket that
  // meets the most unmet subsets. False when more than cap tickets were needed.
  bool Greedy(int cap) {
    const std::int64_t per_ticket = Reach();
    const int candidates = static_cast<int>(
        std::clamp<std::int64_t>(4'000'000 / std::max<std::int64_t>(per_ticket, 1), 4, 200));
    while (!unmet_.empty()) {
      if (static_cast<int>(tickets_.size()) >= cap) return false;
      Ticket best = 0;
      std::int64_t best_gain = -1;
      for (int i = 0; i < candidates; ++i) {
        const Ticket t = Around(unmet_[random_.Below(unmet_.size())]);
        const std::int64_t gain = Gain(t);
        if (gain > best_gain) {
          best_gain = gain;
          best = t;
        }
      }
      Add(best);
    }
    return true;
  }

  // Removes the ticket that alone meets the fewest subsets.
  void RemoveOne() {
    std::size_t best = 0;
    std::int64_t best_alone = -1;
    for (std::size_t i = 0; i < tickets_.size(); ++i) {
      std::int64_t alone = 0;
      ForMet(tickets_[i], [&](std::uint32_t s) { alone += count_[s] == 1; });
      if (best_alone < 0 || alone < best_alone) {
        best_alone = alone;
        best = i;
      }
    }
    ForMet(tickets_[best], [&](std::uint32_t s) {
      if (--count_[s] == 0) Uncover(s);
    });
    tickets_.erase(tickets_.begin() + static_cast<std::ptrdiff_t>(best));
  }

  // Simulated annealing over moves that replace one number of one ticket, the cost being the
  // number of unmet subsets, for about `work` units (one per ticket looked at or subset
  // counted). True once every subset is met; `work` less what was used.
  bool Anneal(std::int64_t& work, const Budget& budget) {
    // A move costs a fixed part besides the tickets looked at and the subsets counted.
    const std::int64_t per_move =
        32 + static_cast<std::int64_t>(tickets_.size()) +
        2 * Binomial(c_.k - 1, c_.C - 1) * Binomial(c_.n - c_.k - 1, c_.N - c_.C);
    const std::int64_t moves = std::clamp<std::int64_t>(
        work / per_move, 1,
        budget.moves_per_ticket * static_cast<std::int64_t>(tickets_.size()) + kMoves);
    const double cool = std::pow(budget.end / budget.start, 1.0 / static_cast<double>(moves));
    double temperature = budget.start;
    std::vector<std::size_t> near;
    for (std::int64_t move = 0; move < moves && !unmet_.empty(); ++move) {
      work -= per_move;
      temperature *= cool;
      const std::uint32_t s = unmet_[random_.Below(unmet_.size())];
      // A ticket one number short of meeting s, else one of the closest.
      near.clear();
      int closest = -1;
      for (std::size_t i = 0; i < tickets_.size(); ++i) {
        const int shared = Count(tickets_[i] & s);
        if (shared > closest) {
          closest = shared;
          near.clear();
        }
        if (shared == closest) near.push_back(i);
      }
      const std::size_t i = near[random_.Below(near.size())];
      const Ticket t = tickets_[i];
      const std::uint32_t out = random_.Bit(t & ~s);
      const std::uint32_t in = random_.Bit(s & ~t);
      Changed(t, out, in);
      std::int64_t delta = 0;
      for (std::uint32_t a : inner_) {
        for (std::uint32_t b : outer_) {
          delta += (count_[out | a | b] == 1) - (count_[in | a | b] == 0);
        }
      }
      if (delta > 0 && random_.Unit() >= std::exp(-static_cast<double>(delta) / temperature)) {
        continue;
      }
      for (std::uint32_t a : inner_) {
        for (std::uint32_t b : outer_) {
          if (--count_[out | a | b] == 0) Uncover(out | a | b);
          if (count_[in | a | b]++ == 0) Meet(in | a | b);
        }
      }
      tickets_[i] = (t & ~out) | in;
    }
    return unmet_.empty();
  }

 private:
  // N-subsets one ticket meets.
  std::int64_t Reach() const {
    std::int64_t r = 0;
    for (int i = c_.C; i <= std::min(c_.k, c_.N); ++i) {
      r += Binomial(c_.k, i) * Binomial(c_.n - c_.k, c_.N - i);
    }
    return r;
  }

  template <class F>
  void ForMet(Ticket t, F&& f) const {
    for (int i = c_.C; i <= std::min(c_.k, c_.N); ++i) {
      const std::vector<std::uint32_t> outside = Subsets(full_ & ~t, c_.N - i);
      ForSubsets(t, i, [&](std::uint32_t a) {
        for (std::uint32_t b : outside) f(a | b);
      });
    }
  }

  // A ticket meeting s: C to N of its numbers, the rest at random.
  Ticket Around(std::uint32_t s) {
    const int from_s = std::min(c_.k, c_.N);
    const Ticket inside = random_.Bits(s, from_s);
    return inside | random_.Bits(full_ & ~s, c_.k - from_s);
  }

  std::int64_t Gain(Ticket t) const {
    std::int64_t gain = 0;
    ForMet(t, [&](std::uint32_t s) { gain += count_[s] == 0; });
    return gain;
  }

  void Add(Ticket t) {
    ForMet(t, [&](std::uint32_t s) {
      if (count_[s]++ == 0) Meet(s);
    });
    tickets_.push_back(t);
  }

  // The subsets whose status changes when `out` leaves t and `in` joins: out or in, with C-1
  // of the numbers t keeps (inner_) and N-C numbers from outside both (outer_).
  void Changed(Ticket t, std::uint32_t out, std::uint32_t in) {
    inner_.clear();
    outer_.clear();
    ForSubsets(t & ~out, c_.C - 1, [&](std::uint32_t a) { inner_.push_back(a); });
    ForSubsets(full_ & ~t & ~in, c_.N - c_.C, [&](std::uint32_t b) { outer_.push_back(b); });
  }

  void Uncover(std::uint32_t s) { unmet_.Add(s); }
  void Meet(std::uint32_t s) { unmet_.Remove(s); }

  Case c_;
  std::uint32_t full_;
  std::vector<std::uint16_t> count_;
  Unmet unmet_;
  Table tickets_;
  std::vector<std::uint32_t> inner_;
  std::vector<std::uint32_t> outer_;
  Random random_;
};

// The shrinking steps of a search: one ticket less at a time, annealed until every subset is
// met again; the smallest full cover found.
Table Shrink(const Case& c, Cover cover, std::uint64_t seed, const Budget& budget) {
  Table best = cover.tickets();
  std::int64_t work = budget.work;
  int failed = 0;
  const auto bound = static_cast<std::size_t>(LowerBound(c));
  while (cover.tickets().size() > bound && failed < budget.failed_steps && work > 0) {
    Cover attempt = cover;
    attempt.RemoveOne();
    std::int64_t step = std::min(work, budget.step_work);
    const std::int64_t given = step;
    const bool met = attempt.Anneal(step, budget);
    work -= given - step;
    if (met) {
      cover = std::move(attempt);
      best = cover.tickets();
      failed = 0;
    } else {
      // Another try starts from the last cover with other random choices.
      cover.Reseed(seed + static_cast<std::uint64_t>(++failed) * 0x9E3779B97F4A7C15ULL);
    }
  }
  return Sorted(std::move(best));
}

// A permutation of the n positions: where each goes.
using Perm = std::array<std::uint8_t, kMaxNumbers>;

std::uint32_t Apply(const Perm& p, std::uint32_t mask) {
  std::uint32_t out = 0;
  for (; mask; mask &= mask - 1) out |= std::uint32_t{1} << p[std::countr_zero(mask)];
  return out;
}

// The kinds of start a strong search takes by turns: covers made of whole orbits of a group of
// the positions (the known small designs are often invariant under one), then greedy.
constexpr int kStarts = 4;

// The generators of start `kind`'s group on n positions (none for the greedy start): 1, the
// rotation of all n; 2, the rotation of n-1 with the last fixed; 3, the translations of
// (Z/2)^d on the first 2^d positions when n or n-1 is 2^d, else the rotation of n-2.
std::vector<Perm> Group(int n, int kind) {
  auto rotation = [n](int m) {
    Perm p{};
    for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(i < m ? (i + 1) % m : i);
    return p;
  };
  switch (kind) {
    case 1:
      return {rotation(n)};
    case 2:
      return {rotation(n - 1)};
    case 3: {
      const int m = std::has_single_bit(static_cast<unsigned>(n))       ? n
                    : std::has_single_bit(static_cast<unsigned>(n - 1)) ? n - 1
                                                                        : 0;
      if (m == 0) return {rotation(n - 2)};
      std::vector<Perm> out;
      for (int bit = 1; bit < m; bit <<= 1) {
        Perm p{};
        for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(i < m ? i ^ bit : i);
        out.push_back(p);
      }
      return out;
    }
    default:
      return {};
  }
}

// The orbit of mask under the group (mask first).
std::vector<std::uint32_t> Orbit(const std::vector<Perm>& group, std::uint32_t mask) {
  std::vector<std::uint32_t> out{mask};
  for (std::size_t i = 0; i < out.size(); ++i) {
    for (const Perm& g : group) {
      const std::uint32_t next = Apply(g, out[i]);
      if (std::find(out.begin(), out.end(), next) == out.end()) out.push_back(next);
    }
  }
  return out;
}

// The orbits of a group of the positions for a case: the orbits of the N-subsets (numbered
// 0 … subsets-1) and the ticket orbits, each with its tickets and the N-orbits it meets (a ticket
// orbit meets the whole of an N-orbit or none of it).
struct Orbits {
  std::int32_t subsets = 0;
  std::vector<std::vector<std::uint32_t>> members;
  std::vector<std::vector<std::int32_t>> meets;
  std::vector<std::vector<std::int32_t>> by;  // of each N-orbit, the ticket orbits meeting it
};

Orbits OrbitsOf(const Case& c, const std::vector<Perm>& group) {
  const std::uint32_t full = (std::uint32_t{1} << c.n) - 1;
  Orbits out;
  std::vector<std::int32_t> id(std::size_t{1} << c.n, -1);
  std::int32_t& orbits = out.subsets;
  ForSubsets(full, c.N, [&](std::uint32_t s) {
    if (id[s] >= 0) return;
    for (std::uint32_t m : Orbit(group, s)) id[m] = orbits;
    ++orbits;
  });
  std::vector<char> seen(std::size_t{1} << c.n, 0);
  std::vector<std::int32_t> mark(static_cast<std::size_t>(orbits), -1);
  ForSubsets(full, c.k, [&](std::uint32_t t) {
    if (seen[t]) return;
    std::vector<std::uint32_t> orbit = Orbit(group, t);
    for (std::uint32_t m : orbit) seen[m] = 1;
    const auto index = static_cast<std::int32_t>(out.meets.size());
    std::vector<std::int32_t> met;
    for (int i = c.C; i <= std::min(c.k, c.N); ++i) {
      const std::vector<std::uint32_t> outside = Subsets(full & ~t, c.N - i);
      ForSubsets(t, i, [&](std::uint32_t a) {
        for (std::uint32_t b : outside) {
          const std::int32_t o = id[a | b];
          if (mark[static_cast<std::size_t>(o)] != index) {
            mark[static_cast<std::size_t>(o)] = index;
            met.push_back(o);
          }
        }
      });
    }
    out.members.push_back(std::move(orbit));
    out.meets.push_back(std::move(met));
  });
  out.by.resize(static_cast<std::size_t>(orbits));
  for (std::size_t o = 0; o < out.meets.size(); ++o) {
    for (std::int32_t u : out.meets[o])
      out.by[static_cast<std::size_t>(u)].push_back(static_cast<std::int32_t>(o));
  }
  return out;
}

// A cover invariant under the group: whole orbits of tickets chosen by a greedy cover of the
// orbits of N-subsets, then one orbit less at a time by annealing, for about `work` units.
// Empty when no cover of at most cap tickets is found.
Table OrbitCover(const Case& c, const std::vector<Perm>& group, std::uint64_t seed,
                 std::int64_t work, int cap) {
  const Orbits index = OrbitsOf(c, group);
  const std::int32_t orbits = index.subsets;
  const auto& members = index.members;
  const auto& meets = index.meets;
  const auto& by = index.by;

  Random random(seed);
  std::vector<std::int32_t> count(static_cast<std::size_t>(orbits), 0);
  std::vector<std::int32_t> where(static_cast<std::size_t>(orbits), -1);
  std::vector<std::int32_t> unmet;
  auto uncover = [&](std::int32_t u) {
    where[static_cast<std::size_t>(u)] = static_cast<std::int32_t>(unmet.size());
    unmet.push_back(u);
  };
  auto meet = [&](std::int32_t u) {
    const std::int32_t at = where[static_cast<std::size_t>(u)];
    const std::int32_t last = unmet.back();
    unmet[static_cast<std::size_t>(at)] = last;
    where[static_cast<std::size_t>(last)] = at;
    unmet.pop_back();
    where[static_cast<std::size_t>(u)] = -1;
  };
  auto add = [&](std::int32_t o) {
    for (std::int32_t u : meets[static_cast<std::size_t>(o)]) {
      if (count[static_cast<std::size_t>(u)]++ == 0) meet(u);
    }
  };
  auto remove = [&](std::int32_t o) {
    for (std::int32_t u : meets[static_cast<std::size_t>(o)]) {
      if (--count[static_cast<std::size_t>(u)] == 0) uncover(u);
    }
  };
  for (std::int32_t u = 0; u < orbits; ++u) uncover(u);
  std::vector<std::int32_t> chosen;
  auto size = [&](const std::vector<std::int32_t>& set) {
    std::size_t rows = 0;
    for (std::int32_t o : set) rows += members[static_cast<std::size_t>(o)].size();
    return rows;
  };
  while (!unmet.empty()) {
    const auto& around = by[static_cast<std::size_t>(unmet[random.Below(unmet.size())])];
    // The most N-orbits newly met per row: short orbits cost fewer rows.
    std::int32_t best = around.front();
    std::int64_t best_gain = -1;
    std::int64_t best_rows = 1;
    for (std::int32_t o : around) {
      std::int64_t gain = 0;
      for (std::int32_t u : meets[static_cast<std::size_t>(o)])
        gain += count[static_cast<std::size_t>(u)] == 0;
      const auto rows = static_cast<std::int64_t>(members[static_cast<std::size_t>(o)].size());
      if (gain * best_rows > best_gain * rows) {
        best_gain = gain;
        best_rows = rows;
        best = o;
      }
    }
    add(best);
    chosen.push_back(best);
  }
  if (static_cast<int>(size(chosen)) > cap) return {};

  std::vector<std::int32_t> best = chosen;
  std::vector<std::int32_t> stamp(static_cast<std::size_t>(orbits), -1);
  std::int32_t stamps = 0;
  int failed = 0;
  while (chosen.size() > 1 && failed < 2 && work > 0) {
    // One orbit less: the one that alone meets the fewest N-orbits.
    std::vector<std::int32_t> saved = chosen;
    std::size_t weakest = 0;
    std::int64_t weakest_alone = -1;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      std::int64_t alone = 0;
      for (std::int32_t u : meets[static_cast<std::size_t>(chosen[i])])
        alone += count[static_cast<std::size_t>(u)] == 1;
      if (weakest_alone < 0 || alone < weakest_alone) {
        weakest_alone = alone;
        weakest = i;
      }
    }
    remove(chosen[weakest]);
    chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(weakest));
    // The moves keep the rows at most those left, so that short orbits count for what they cost.
    const std::size_t rows = size(chosen);
    std::size_t now = rows;
    const std::int64_t moves = std::max<std::int64_t>(
        kMoves,
        std::min<std::int64_t>(work / 64, 200'000 * static_cast<std::int64_t>(chosen.size())));
    const double cool = std::pow(0.05 / 0.6, 1.0 / static_cast<double>(moves));
    double temperature = 0.6;
    for (std::int64_t move = 0; move < moves && !unmet.empty() && work > 0; ++move) {
      temperature *= cool;
      const auto& around = by[static_cast<std::size_t>(unmet[random.Below(unmet.size())])];
      const std::int32_t in = around[random.Below(around.size())];
      const std::size_t at = random.Below(chosen.size());
      const std::int32_t out = chosen[at];
      const std::size_t in_rows = members[static_cast<std::size_t>(in)].size();
      const std::size_t out_rows = members[static_cast<std::size_t>(out)].size();
      if (in == out || now + in_rows - out_rows > rows) continue;
      const auto& gone = meets[static_cast<std::size_t>(out)];
      const auto& come = meets[static_cast<std::size_t>(in)];
      work -= 32 + static_cast<std::int64_t>(gone.size() + come.size());
      ++stamps;
      for (std::int32_t u : come) stamp[static_cast<std::size_t>(u)] = stamps;
      std::int64_t delta = 0;
      for (std::int32_t u : gone) {
        delta +=
            count[static_cast<std::size_t>(u)] == 1 && stamp[static_cast<std::size_t>(u)] != stamps;
      }
      for (std::int32_t u : come) delta -= count[static_cast<std::size_t>(u)] == 0;
      if (delta > 0 && random.Unit() >= std::exp(-static_cast<double>(delta) / temperature)) {
        continue;
      }
      add(in);
      remove(out);
      chosen[at] = in;
      now = now + in_rows - out_rows;
    }
    if (unmet.empty()) {
      best = chosen;
      failed = 0;
    } else {
      // Back to the last cover for another try with other random choices.
      ++failed;
      for (std::int32_t o : chosen) remove(o);
      chosen = saved;
      for (std::int32_t o : chosen) add(o);
    }
  }
  Table out;
  for (std::int32_t o : best) {
    for (std::uint32_t t : members[static_cast<std::size_t>(o)]) out.push_back(t);
  }
  out = Sorted(std::move(out));
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The groups a fixed-size search takes by turns on n positions (an empty group last): one
// generator made of 1 … 4 rotations of equal length, of all positions or all but one or two,
// the rest fixed.
std::vector<std::vector<Perm>> SettleGroups(int n) {
  std::vector<std::vector<Perm>> out;
  std::vector<std::pair<int, int>> shapes;  // (rotations, length)
  for (int rotations = 1; rotations <= 4; ++rotations) {
    for (int fixed = 0; fixed <= 2; ++fixed) {
      const int length = (n - fixed) / rotations;
      const std::pair<int, int> shape{rotations, length};
      if (length < 3 || std::find(shapes.begin(), shapes.end(), shape) != shapes.end()) continue;
      shapes.push_back(shape);
    }
  }
  for (const auto& [rotations, length] : shapes) {
    Perm p{};
    for (int i = 0; i < n; ++i) {
      const int cycle = i / length;
      p[i] = static_cast<std::uint8_t>(
          cycle < rotations ? cycle * length + (i % length + 1) % length : i);
    }
    out.push_back({p});
  }
  out.emplace_back();
  return out;
}

// Orbit moves of a fixed-size search's group stage at most, and per annealing move of a ticket
// that the budget gives.
constexpr std::int64_t kOrbitMoves = 20'000'000;
constexpr std::int64_t kOrbitMovesPerTicketMove = 100;
// Orbit searches of a group stage, each from other random orbits.
constexpr int kOrbitAttempts = 12;

// Whole orbits of tickets, `rows` tickets at most, annealed toward a cover of the case: the
// cost the N-orbits no chosen orbit meets, a move trading a chosen orbit for one that meets an
// unmet N-orbit, the temperature falling from 1 to 0.05 over `moves` moves. The tickets of the
// best orbits found, a cover or not, and their unmet N-orbits in `left`.
Table OrbitsAt(const Orbits& index, std::size_t rows, std::uint64_t seed, std::int64_t moves,
               std::size_t& left) {
  const auto& members = index.members;
  const auto& meets = index.meets;
  const auto& by = index.by;
  const auto size_of = [&](std::int32_t o) { return members[static_cast<std::size_t>(o)].size(); };
  Random random(seed);
  const auto orbits = static_cast<std::size_t>(index.subsets);
  std::vector<std::int32_t> count(orbits, 0);
  std::vector<std::int32_t> where(orbits, -1);
  std::vector<std::int32_t> unmet;
  for (std::int32_t u = 0; u < index.subsets; ++u) {
    where[static_cast<std::size_t>(u)] = u;
    unmet.push_back(u);
  }
  const auto add = [&](std::int32_t o) {
    for (std::int32_t u : meets[static_cast<std::size_t>(o)]) {
      if (count[static_cast<std::size_t>(u)]++ != 0) continue;
      const std::int32_t at = where[static_cast<std::size_t>(u)];
      where[static_cast<std::size_t>(unmet.back())] = at;
      unmet[static_cast<std::size_t>(at)] = unmet.back();
      unmet.pop_back();
    }
  };
  const auto remove = [&](std::int32_t o) {
    for (std::int32_t u : meets[static_cast<std::size_t>(o)]) {
      if (--count[static_cast<std::size_t>(u)] != 0) continue;
      where[static_cast<std::size_t>(u)] = static_cast<std::int32_t>(unmet.size());
      unmet.push_back(u);
    }
  };
  // A start of random orbits that fill the rows as far as they fit.
  std::vector<char> taken(members.size(), 0);
  std::vector<std::int32_t> chosen;
  std::size_t now = 0;
  for (int tries = 0; tries < 100'000 && now < rows; ++tries) {
    const auto o = static_cast<std::int32_t>(random.Below(members.size()));
    if (taken[static_cast<std::size_t>(o)] || now + size_of(o) > rows) continue;
    taken[static_cast<std::size_t>(o)] = 1;
    chosen.push_back(o);
    add(o);
    now += size_of(o);
  }
  left = unmet.size();
  if (chosen.empty()) return {};
  std::vector<std::int32_t> best = chosen;
  std::size_t best_unmet = unmet.size();
  std::vector<std::int32_t> stamp(orbits, -1);
  std::int32_t stamps = 0;
  const double cool = std::pow(0.05, 1.0 / static_cast<double>(moves));
  double temperature = 1.0;
  for (std::int64_t move = 0; move < moves && !unmet.empty(); ++move) {
    temperature *= cool;
    const auto& around = by[static_cast<std::size_t>(unmet[random.Below(unmet.size())])];
    const std::int32_t in = around[random.Below(around.size())];
    const std::size_t at = random.Below(chosen.size());
    const std::int32_t out = chosen[at];
    if (taken[static_cast<std::size_t>(in)] || now + size_of(in) - size_of(out) > rows) continue;
    ++stamps;
    for (std::int32_t u : meets[static_cast<std::size_t>(in)]) stamp[static_cast<std::size_t>(u)] = stamps;
    std::int64_t delta = 0;
    for (std::int32_t u : meets[static_cast<std::size_t>(out)]) {
      delta += count[static_cast<std::size_t>(u)] == 1 && stamp[static_cast<std::size_t>(u)] != stamps;
    }
    for (std::int32_t u : meets[static_cast<std::size_t>(in)]) delta -= count[static_cast<std::size_t>(u)] == 0;
    if (delta > 0 && random.Unit() >= std::exp(-static_cast<double>(delta) / temperature)) continue;
    add(in);
    remove(out);
    taken[static_cast<std::size_t>(out)] = 0;
    taken[static_cast<std::size_t>(in)] = 1;
    chosen[at] = in;
    now = now + size_of(in) - size_of(out);
    if (unmet.size() < best_unmet) {
      best_unmet = unmet.size();
      best = chosen;
    }
  }
  left = best_unmet;
  Table out;
  for (std::int32_t o : best) {
    for (std::uint32_t t : members[static_cast<std::size_t>(o)]) out.push_back(t);
  }
  return out;
}

// The groups a weighted search takes by turns on n positions: on `copies` blocks of m positions
// at once (the rest fixed), the shifts x → x+1 mod m together with the multiplications x → ax
// by one unit a of m (each cyclic group of units once); and on 16
// positions, or 16 of 17, the affine maps of the field of 16 elements, its translations with the
// multiplications by a subgroup of its units; the largest groups first.
std::vector<std::vector<Perm>> TabuGroups(int n) {
  std::vector<std::pair<int, std::vector<Perm>>> groups;  // with their orders
  const auto identity = [n] {
    Perm p{};
    for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(i);
    return p;
  };
  for (int copies = 1; copies <= 3; ++copies) {
    for (int m = n / copies; m >= 5; --m) {
      const int fixed = n - copies * m;
      if (fixed > 4 / copies + 1) break;
      std::vector<std::vector<int>> seen;
      for (int a = 1; a < m; ++a) {
        if (std::gcd(a, m) != 1) continue;
        std::vector<int> powers{1};
        for (int x = a % m; x != 1; x = x * a % m) powers.push_back(x);
        std::sort(powers.begin(), powers.end());
        if (std::find(seen.begin(), seen.end(), powers) != seen.end()) continue;
        seen.push_back(powers);
        Perm shift = identity();
        Perm times = identity();
        for (int b = 0; b < copies; ++b) {
          for (int x = 0; x < m; ++x) {
            shift[b * m + x] = static_cast<std::uint8_t>(b * m + (x + 1) % m);
            times[b * m + x] = static_cast<std::uint8_t>(b * m + x * a % m);
          }
        }
        const int order = m * static_cast<int>(powers.size());
        if (a == 1) {
          groups.push_back({order, {shift}});
        } else {
          groups.push_back({order, {shift, times}});
        }
      }
    }
  }
  if (n == 16 || n == 17) {
    // GF(16) as polynomials over GF(2) modulo x^4 + x + 1; x (= 2) generates its units.
    const auto times = [](int a, int b) {
      int r = 0;
      for (int i = 0; i < 4; ++i) {
        if (b >> i & 1) r ^= a << i;
      }
      for (int i = 7; i >= 4; --i) {
        if (r >> i & 1) r ^= 0x13 << (i - 4);
      }
      return r;
    };
    for (int order : {1, 3, 5, 15}) {
      std::vector<Perm> group;
      for (int bit = 1; bit < 16; bit <<= 1) {
        Perm p = identity();
        for (int i = 0; i < 16; ++i) p[i] = static_cast<std::uint8_t>(i ^ bit);
        group.push_back(p);
      }
      if (order > 1) {
        int w = 1;
        for (int i = 0; i < 15 / order; ++i) w = times(w, 2);
        Perm p = identity();
        for (int i = 0; i < 16; ++i) p[i] = static_cast<std::uint8_t>(times(i, w));
        group.push_back(p);
      }
      groups.push_back({16 * order, std::move(group)});
    }
  }
  // The largest first.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<std::vector<Perm>> out;
  for (auto& [order, group] : groups) out.push_back(std::move(group));
  return out;
}

// The affine maps x ↦ a·x + b (mod p) of the first p positions (p prime), a among the
// subgroup of order d of the units (d dividing p-1), the other positions fixed: its
// generators, x ↦ x+1 and x ↦ m·x with m = g^((p-1)/d) for g the smallest primitive root.
std::vector<Perm> AffineGroup(int n, int p, int d) {
  const auto power = [p](int x, int e) {
    int out = 1;
    for (int i = 0; i < e; ++i) out = out * x % p;
    return out;
  };
  int g = 2;
  for (;; ++g) {
    int order = 1;
    for (int x = g; x != 1; x = x * g % p) ++order;
    if (order == p - 1) break;
  }
  const int m = power(g, (p - 1) / d);
  Perm shift{};
  Perm scale{};
  for (int i = 0; i < n; ++i) {
    shift[i] = static_cast<std::uint8_t>(i < p ? (i + 1) % p : i);
    scale[i] = static_cast<std::uint8_t>(i < p ? i * m % p : i);
  }
  return {shift, scale};
}

// The design annealing's moves per round, its rounds, and its temperatures.
constexpr std::int64_t kDesignMoves = 3'000'000;
constexpr int kDesignRounds = 40;
constexpr double kDesignHot = 0.3;
constexpr double kDesignCold = 0.1;

// The weighted search's tabu tenure: a number taken out of a ticket stays out for this many
// steps and up to as many more.
constexpr std::int64_t kTabuTenure = 4;
// Orbit moves of each of the weighted search's orbit searches at most (and a fifth of its steps).
constexpr std::int64_t kTabuOrbitMoves = 4'000'000;

}  // namespace

std::string Name(const Case& c) { return fmt::format("{}_{}_{}_{}", c.k, c.n, c.N, c.C); }

bool Trivial(const Case& c) { return std::max(0, c.N + c.k - c.n) >= c.C; }

bool TwoZone(const Case& c) { return (c.k == 5 || c.k == 6) && c.C >= 3 && c.N <= c.k; }

std::vector<Case> Candidates() {
  std::vector<Case> out;
  for (int k = 2; k <= 10; ++k) {
    for (int n = k + 1; n <= kMaxNumbers; ++n) {
      for (int C = 2; C <= k; ++C) {
        for (int N = C; N <= std::min(n - 1, k + 2); ++N) {
          const Case c{k, n, N, C};
          if ((C == k && N == k) || Trivial(c)) continue;
          out.push_back(c);
        }
      }
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::int64_t LowerBound(const Case& c) {
  std::int64_t reach = 0;
  for (int i = c.C; i <= std::min(c.k, c.N); ++i) {
    reach += Binomial(c.k, i) * Binomial(c.n - c.k, c.N - i);
  }
  const std::int64_t all = Binomial(c.n, c.N);
  return (all + reach - 1) / reach;
}

Table Search(const Case& c, std::uint64_t seed, const Budget& budget, int cap) {
  Cover cover(c, seed);
  if (!cover.Greedy(cap)) return {};
  return Shrink(c, std::move(cover), seed, budget);
}

Table Strong(const Case& c, int restart, const Budget& budget, int cap) {
  const std::uint64_t seed =
      0xC0FFEE00ULL ^ (static_cast<std::uint64_t>(restart) * 0x9E3779B97F4A7C15ULL) ^
      (static_cast<std::uint64_t>(((c.k * 32 + c.n) * 32 + c.N) * 32 + c.C) << 20);
  Cover cover(c, seed);
  const std::vector<Perm> group = Group(c.n, (restart + 1) % kStarts);
  Table start;
  if (!group.empty()) start = OrbitCover(c, group, seed, budget.work / 4, cap);
  if (start.empty()) {
    if (!cover.Greedy(cap)) return {};
  } else {
    cover.Start(start);
  }
  return Shrink(c, std::move(cover), seed, budget);
}

Table Settle(const Case& c, std::size_t rows, int restart, const Budget& budget) {
  const std::uint64_t seed =
      0x5E771E00ULL ^ (static_cast<std::uint64_t>(restart) * 0x9E3779B97F4A7C15ULL) ^
      (static_cast<std::uint64_t>(((c.k * 32 + c.n) * 32 + c.N) * 32 + c.C) << 24);
  const std::vector<std::vector<Perm>> groups = SettleGroups(c.n);
  const std::vector<Perm>& group = groups[static_cast<std::size_t>(restart) % groups.size()];
  Table start;
  if (!group.empty()) {
    // The best of several orbit searches, the first cover found ending them.
    const std::int64_t moves =
        std::min(kOrbitMoves, kOrbitMovesPerTicketMove * budget.moves_per_ticket);
    const Orbits index = OrbitsOf(c, group);
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (int attempt = 0; attempt < kOrbitAttempts && fewest > 0; ++attempt) {
      std::size_t left = 0;
      Table found = OrbitsAt(index, rows, seed + static_cast<std::uint64_t>(attempt), moves, left);
      if (!found.empty() && left < fewest) {
        fewest = left;
        start = std::move(found);
      }
    }
  }
  if (!start.empty() && Meets(c, start)) return Sorted(std::move(start));
  // Greedy tickets fill what the orbits leave.
  Cover cover(c, seed);
  cover.Start(start);
  cover.Greedy(static_cast<int>(rows));
  std::int64_t work = budget.work;
  const bool met = cover.Anneal(work, budget);
  if (!met) return {};
  Table out = Sorted(cover.tickets());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

Table Design(const Case& c, int restart, const Table& from, int rows,
             const std::function<void(const Table&)>& found) {
  const std::uint64_t seed =
      0xDE5160ULL ^ (static_cast<std::uint64_t>(restart) * 0x9E3779B97F4A7C15ULL) ^
      (static_cast<std::uint64_t>(((c.k * 32 + c.n) * 32 + c.N) * 32 + c.C) << 24);
  Cover cover(c, seed);
  cover.Start(from);
  Budget budget;
  budget.start = kDesignHot;
  budget.end = kDesignCold;
  Table best = Sorted(from);
  const auto most = static_cast<std::size_t>(std::max(rows, 0));
  for (int round = 0; round < kDesignRounds && best.size() > most; ++round) {
    if (cover.unmet() == 0) cover.RemoveOne();
    // kDesignMoves moves a round, about: the work does not bind.
    budget.moves_per_ticket = kDesignMoves / static_cast<std::int64_t>(cover.tickets().size());
    std::int64_t work = std::numeric_limits<std::int64_t>::max();
    if (!cover.Anneal(work, budget)) continue;
    Table table = Sorted(cover.tickets());
    table.erase(std::unique(table.begin(), table.end()), table.end());
    if (table.size() < best.size()) {
      best = std::move(table);
      if (found) found(best);
    }
  }
  return best;
}

Table Tabu(const Case& c, std::size_t rows, int restart, std::int64_t steps) {
  if (c.N != c.C || rows == 0) return {};
  const std::uint64_t seed =
      0x7AB00000ULL ^ (static_cast<std::uint64_t>(restart) * 0x9E3779B97F4A7C15ULL) ^
      (static_cast<std::uint64_t>(((c.k * 32 + c.n) * 32 + c.N) * 32 + c.C) << 24);
  Random random(seed);
  const int n = c.n;
  const int t = c.C;
  const std::uint32_t full = (std::uint32_t{1} << n) - 1;
  const std::size_t masks = std::size_t{1} << n;
  std::vector<std::uint16_t> count(masks, 0);
  std::vector<std::int64_t> weight(masks, 1);
  Unmet unmet(n);
  ForSubsets(full, t, [&](std::uint32_t s) { unmet.Add(s); });
  // The (t-1)-subsets of the k-1 numbers a ticket keeps, as masks over their ranks.
  const std::vector<std::uint32_t> combos = Subsets((std::uint32_t{1} << (c.k - 1)) - 1, t - 1);
  std::uint32_t kept[kMaxNumbers];
  const auto spread = [&](std::uint32_t combo) {
    std::uint32_t out = 0;
    for (; combo; combo &= combo - 1) out |= kept[std::countr_zero(combo)];
    return out;
  };
  const auto rank = [&](std::uint32_t keep) {
    int m = 0;
    for (; keep; keep &= keep - 1) kept[m++] = keep & (~keep + 1);
  };
  // A start: whole orbits of a group as far as they fit, then each ticket around a subset no
  // ticket meets yet, the rest at random.
  Table tickets;
  const auto add = [&](Ticket b) {
    ForSubsets(b, t, [&](std::uint32_t s) {
      if (count[s]++ == 0) unmet.Remove(s);
    });
    tickets.push_back(b);
  };
  const std::vector<std::vector<Perm>> groups = TabuGroups(n);
  if (restart % 2 == 1) {
    const std::vector<Perm>& group = groups[static_cast<std::size_t>(restart / 2) % groups.size()];
    const Orbits index = OrbitsOf(c, group);
    const std::int64_t orbit_moves = std::min(kTabuOrbitMoves, steps / 5);
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    Table start;
    for (int attempt = 0; attempt < kOrbitAttempts && fewest > 0; ++attempt) {
      std::size_t left = 0;
      Table found =
          OrbitsAt(index, rows, seed + static_cast<std::uint64_t>(attempt), orbit_moves, left);
      if (!found.empty() && left < fewest) {
        fewest = left;
        start = std::move(found);
      }
    }
    for (Ticket b : start) add(b);
  }
  while (tickets.size() < rows) {
    const std::uint32_t s =
        unmet.empty() ? random.Bits(full, t) : unmet[random.Below(unmet.size())];
    add(s | random.Bits(full & ~s, c.k - t));
  }
  Table best = tickets;
  std::size_t best_unmet = unmet.size();
  // tabu[i * n + p]: the step until which number p may not come back into ticket i.
  std::vector<std::int64_t> tabu(rows * static_cast<std::size_t>(n), 0);
  struct Move {
    std::size_t i;
    std::uint32_t out;
    std::uint32_t in;
  };
  std::vector<Move> ties;
  for (std::int64_t step = 0; step < steps && !unmet.empty(); ++step) {
    const std::uint32_t s = unmet[random.Below(unmet.size())];
    std::int64_t best_delta = std::numeric_limits<std::int64_t>::max();
    ties.clear();
    for (std::size_t i = 0; i < tickets.size(); ++i) {
      const Ticket b = tickets[i];
      if (Count(b & s) != t - 1) continue;
      const std::uint32_t in = s & ~b;
      const int p_in = std::countr_zero(in);
      for (std::uint32_t outs = b & ~s; outs; outs &= outs - 1) {
        const std::uint32_t out = outs & (~outs + 1);
        rank(b & ~out);
        std::int64_t delta = 0;
        std::int64_t plain = 0;
        for (std::uint32_t combo : combos) {
          const std::uint32_t a = spread(combo);
          if (count[a | out] == 1) {
            delta += weight[a | out];
            ++plain;
          }
          if (count[a | in] == 0) {
            delta -= weight[a | in];
            --plain;
          }
        }
        const bool banned =
            tabu[i * static_cast<std::size_t>(n) + static_cast<std::size_t>(p_in)] > step;
        const std::int64_t after = static_cast<std::int64_t>(unmet.size()) + plain;
        if (banned && after >= static_cast<std::int64_t>(best_unmet)) continue;
        if (delta < best_delta) {
          best_delta = delta;
          ties.clear();
        }
        if (delta == best_delta) ties.push_back(Move{i, out, in});
      }
    }
    Move move{};
    if (ties.empty()) {
      // No ticket one number short of s that may move: one at random takes a number of s.
      move.i = random.Below(tickets.size());
      const Ticket b = tickets[move.i];
      if ((s & ~b) == 0) continue;
      move.in = random.Bit(s & ~b);
      move.out = random.Bit(b & ~s);
      best_delta = 0;
    } else {
      move = ties[random.Below(ties.size())];
    }
    const Ticket b = tickets[move.i];
    ForSubsets(b, t, [&](std::uint32_t x) {
      if (x & move.out) {
        if (--count[x] == 0) unmet.Add(x);
      }
    });
    const Ticket next = (b & ~move.out) | move.in;
    ForSubsets(next, t, [&](std::uint32_t x) {
      if (x & move.in) {
        if (count[x]++ == 0) unmet.Remove(x);
      }
    });
    tickets[move.i] = next;
    tabu[move.i * static_cast<std::size_t>(n) +
         static_cast<std::size_t>(std::countr_zero(move.out))] =
        step + kTabuTenure + static_cast<std::int64_t>(random.Below(kTabuTenure));
    if (best_delta >= 0) {
      for (std::uint32_t x : unmet) ++weight[x];
    }
    if (unmet.size() < best_unmet) {
      best_unmet = unmet.size();
      best = tickets;
    }
  }
  if (best_unmet != 0) return {};
  best = Sorted(std::move(best));
  best.erase(std::unique(best.begin(), best.end()), best.end());
  return best;
}

Table Affine(const Case& c, int p, int d, std::int64_t nodes) {
  const Orbits index = OrbitsOf(c, AffineGroup(c.n, p, d));
  const auto& members = index.members;
  const auto& meets = index.meets;
  const auto& by = index.by;
  const auto subsets = static_cast<std::size_t>(index.subsets);
  const auto rows_of = [&](std::int32_t o) {
    return static_cast<std::int64_t>(members[static_cast<std::size_t>(o)].size());
  };
  // Of each ticket orbit: 0 open, 1 chosen, 2 closed on this branch (tried already).
  std::vector<std::uint8_t> state(members.size(), 0);
  std::vector<std::int32_t> count(subsets, 0);
  std::vector<std::uint8_t> best;
  std::int64_t best_rows = std::numeric_limits<std::int64_t>::max();
  std::int64_t visited = 0;
  const auto open = [&](std::int32_t o) { return state[static_cast<std::size_t>(o)] == 0; };
  const auto gain = [&](std::int32_t o) {
    std::int64_t g = 0;
    for (std::int32_t u : meets[static_cast<std::size_t>(o)]) g += count[static_cast<std::size_t>(u)] == 0;
    return g;
  };
  const std::function<void(std::int64_t)> search = [&](std::int64_t rows) {
    if (++visited > nodes) return;
    // The unmet N-orbit that the fewest open orbits meet; each unmet one needs at least its
    // smallest open orbit.
    std::int32_t pick = -1;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    std::int64_t bound = 0;
    for (std::size_t u = 0; u < subsets; ++u) {
      if (count[u] != 0) continue;
      std::size_t choices = 0;
      std::int64_t least = std::numeric_limits<std::int64_t>::max();
      for (std::int32_t o : by[u]) {
        if (!open(o)) continue;
        ++choices;
        least = std::min(least, rows_of(o));
      }
      if (choices == 0) return;
      bound = std::max(bound, least);
      if (choices < fewest) {
        fewest = choices;
        pick = static_cast<std::int32_t>(u);
      }
    }
    if (pick < 0) {
      if (rows < best_rows) {
        best_rows = rows;
        best = state;
      }
      return;
    }
    if (rows + bound >= best_rows) return;
    std::vector<std::int32_t> choices;
    for (std::int32_t o : by[static_cast<std::size_t>(pick)]) {
      if (open(o)) choices.push_back(o);
    }
    // The most unmet N-orbits per row first.
    std::sort(choices.begin(), choices.end(), [&](std::int32_t a, std::int32_t b) {
      return static_cast<double>(gain(a)) * static_cast<double>(rows_of(b)) >
             static_cast<double>(gain(b)) * static_cast<double>(rows_of(a));
    });
    for (std::int32_t o : choices) {
      state[static_cast<std::size_t>(o)] = 1;
      for (std::int32_t u : meets[static_cast<std::size_t>(o)]) ++count[static_cast<std::size_t>(u)];
      search(rows + rows_of(o));
      for (std::int32_t u : meets[static_cast<std::size_t>(o)]) --count[static_cast<std::size_t>(u)];
      state[static_cast<std::size_t>(o)] = 2;
    }
    for (std::int32_t o : choices) state[static_cast<std::size_t>(o)] = 0;
  };
  search(0);
  Table out;
  for (std::size_t o = 0; o < best.size(); ++o) {
    if (best[o] != 1) continue;
    for (std::uint32_t t : members[o]) out.push_back(t);
  }
  return Sorted(std::move(out));
}

Table RandomPass(const Case& c, std::uint32_t seed) {
  codes::FCode set = codec::kl8::NewFCode();
  std::string text = fmt::format("{}|", c.k);
  for (int i = 1; i <= c.n; ++i) text += fmt::format("{}{:02d}", i > 1 ? " " : "", i);
  set.AddStr(text);
  set.Split();
  set.ToBin();
  codec::kl8::Shrink(set, c.k - c.C, seed);
  set.ToDec();
  Table out;
  for (std::size_t i = 0; i < set.Len(); ++i) {
    const codes::CodeView code = set[i];
    Ticket t = 0;
    for (std::size_t j = 0; j < code.Len(); ++j) t |= Ticket{1} << (code[j] - 1);
    out.push_back(t);
  }
  return Sorted(std::move(out));
}

Table DropLast(const Table& table, int n) {
  const Ticket last = Ticket{1} << (n - 1);
  Table out;
  out.reserve(table.size());
  for (Ticket t : table) {
    if (t & last) {
      t &= ~last;
      t |= ~t & (t + 1);  // the lowest number the ticket lacks, below the dropped one as k < n
    }
    out.push_back(t);
  }
  out = Sorted(std::move(out));
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool Meets(const Case& c, const Table& table) {
  if (table.empty()) return false;
  const std::uint32_t full = (std::uint32_t{1} << c.n) - 1;
  std::size_t hint = 0;
  bool all = true;
  ForSubsets(full, c.N, [&](std::uint32_t s) {
    if (!all) return;
    for (std::size_t step = 0; step < table.size(); ++step) {
      const std::size_t i = (hint + step) % table.size();
      if (Count(table[i] & s) >= c.C) {
        hint = i;
        return;
      }
    }
    all = false;
  });
  return all;
}

Table Sorted(Table table) {
  std::sort(table.begin(), table.end());
  return table;
}

std::vector<std::uint8_t> Positions(Ticket t) {
  std::vector<std::uint8_t> out;
  for (; t; t &= t - 1) out.push_back(static_cast<std::uint8_t>(std::countr_zero(t)));
  return out;
}

}  // namespace kelto::sampledb::wheel
