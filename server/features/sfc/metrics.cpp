/*
 * Computes the football pool metrics as thin public functions over a few shared walkers. Runs,
 * Gaps, Neighbours and AgreeGaps pass over the entries once and hand each length or pair to a
 * callback; MaxOf and MinOf fold what a walker reports, and helpers such as RunMax and GapMin join
 * the two. Played decides which bytes those walkers skip, so an unplayed match does not break a
 * run. No state outlives a call.
 */
#include "features/sfc/metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "codec/sfc/sfc.h"

namespace kelto::features::sfc {

namespace {

constexpr uint8_t kNotPlayed = 254;
constexpr uint8_t kAny = 255;

bool Played(uint8_t v) { return v != kNotPlayed && v != kAny; }

// With a equal to b, as N3 passes them, an entry still counts once, because both tests form one
// condition.
int64_t Count(Outcomes code, uint8_t a, uint8_t b) {
  int64_t n = 0;
  for (uint8_t v : code) n += (v == a || v == b) ? 1 : 0;
  return n;
}

int BigOf(uint8_t v) { return v == 3 ? 1 : 0; }

// Change points by a class function: played neighbours whose classes differ.
template <class ClassOf>
int64_t ChangePoints(Outcomes code, ClassOf class_of) {
  int64_t n = 0;
  bool any = false;
  int prev = 0;
  for (uint8_t v : code) {
    if (!Played(v)) continue;
    const int c = class_of(v);
    // The first played entry has no predecessor, so any keeps the initial prev of 0 from counting
    // as a change. By parity, 3, 1, 254, 0, 0, 1 gives the classes 1, 1, 0, 0, 1 and so 2 changes.
    if (any && c != prev) ++n;
    prev = c;
    any = true;
  }
  return n;
}

// Calls done(r) for every complete run of v.
template <class Done>
void Runs(Outcomes code, uint8_t v, Done done) {
  int64_t r = 0;
  for (uint8_t x : code) {
    if (x == v) {
      ++r;
    } else if (Played(x)) {
      if (r > 0) done(r);
      r = 0;
    }
  }
  // A run that reaches the end of the code has no later entry to close it, so it is reported here.
  if (r > 0) done(r);
}

void RunList(Outcomes code, uint8_t v, std::vector<int64_t>& out) {
  Runs(code, v, [&out](int64_t r) { out.push_back(r); });
  // Callers must pass out empty: runs are appended, and the 0 for "no run" is added only while the
  // vector holds nothing.
  if (out.empty()) out.push_back(0);
}

// The largest and the smallest value that walk(fn) hands to fn; 0 when it hands none.
template <class Walk>
int64_t MaxOf(Walk walk) {
  int64_t best = 0;
  walk([&best](int64_t x) { best = std::max(best, x); });
  return best;
}

template <class Walk>
int64_t MinOf(Walk walk) {
  // Run lengths and gaps are not negative, so -1 can mean that nothing was seen yet. A real gap of
  // 0 therefore stays the minimum, and the final max turns an untouched -1 into 0.
  int64_t best = -1;
  walk([&best](int64_t x) { best = best < 0 ? x : std::min(best, x); });
  return std::max<int64_t>(best, 0);
}

int64_t RunMax(Outcomes code, uint8_t v) {
  return MaxOf([&](auto fn) { Runs(code, v, fn); });
}

int64_t RunMin(Outcomes code, uint8_t v) {
  return MinOf([&](auto fn) { Runs(code, v, fn); });
}

// Calls gap(g) for the played entries between every two consecutive v.
template <class Gap>
void Gaps(Outcomes code, uint8_t v, Gap gap) {
  // g is 0 until the first v, then one more than the played entries since the last v. For v = 0
  // the code 0, 3, 0, 1, 1, 0 reports 2 - 1 = 1 and then 3 - 1 = 2. Entries after the last v are
  // not reported.
  int64_t g = 0;
  for (uint8_t x : code) {
    if (!Played(x)) continue;
    if (x == v) {
      if (g > 0) gap(g - 1);
      g = 1;
    } else if (g > 0) {
      ++g;
    }
  }
}

int64_t GapMax(Outcomes code, uint8_t v) {
  return MaxOf([&](auto fn) { Gaps(code, v, fn); });
}

int64_t GapMin(Outcomes code, uint8_t v) {
  return MinOf([&](auto fn) { Gaps(code, v, fn); });
}

// Calls fn(prev, v) for every two neighbouring played entries.
template <class Fn>
void Neighbours(Outcomes code, Fn fn) {
  bool any = false;
  uint8_t prev = 0;
  for (uint8_t v : code) {
    if (!Played(v)) continue;
    if (any) fn(prev, v);
    prev = v;
    any = true;
  }
}

// Longest run of positions where agree(x, y) is 1, skipping those where it is -1.
template <class Agree>
int64_t AgreeRun(Outcomes a, Outcomes b, bool want, Agree agree) {
  int64_t best = 0;
  int64_t r = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int s = agree(a[i], b[i]);
    // A skipped position leaves r as it is, so a run continues across it.
    if (s < 0) continue;
    if ((s == 1) == want) {
      best = std::max(best, ++r);
    } else {
      r = 0;
    }
  }
  return best;
}

int Equal254(uint8_t x, uint8_t y) {
  if (x == kNotPlayed || y == kNotPlayed) return -1;
  return x == y ? 1 : 0;
}

template <class Gap>
void AgreeGaps(Outcomes a, Outcomes b, Gap gap) {
  // Disagreements before the first agreement are counted but dropped, since any is still false,
  // and those after the last one are not reported. 3, 1, 0, 0, 3, 1 against 3, 0, 0, 1, 1, 1
  // agrees at indexes 0, 2 and 5, which reports 1 and then 2.
  int64_t g = 0;
  bool any = false;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (!Played(a[i]) || !Played(b[i])) continue;
    if (a[i] == b[i]) {
      if (any) gap(g);
      any = true;
      g = 0;
    } else {
      ++g;
    }
  }
}

}  // namespace

int ParityOf(uint8_t v) { return v < 99 ? v & 1 : 0; }

int64_t N3(Outcomes code) { return Count(code, 3, 3); }
int64_t N1(Outcomes code) { return Count(code, 1, 1); }
int64_t N0(Outcomes code) { return Count(code, 0, 0); }
int64_t N31(Outcomes code) { return Count(code, 3, 1); }
int64_t N30(Outcomes code) { return Count(code, 3, 0); }
int64_t N10(Outcomes code) { return Count(code, 1, 0); }
int64_t N31Diff(Outcomes code) { return N3(code) - N1(code); }
int64_t N30Diff(Outcomes code) { return N3(code) - N0(code); }
int64_t N10Diff(Outcomes code) { return N1(code) - N0(code); }

int64_t Dd(Outcomes code) {
  return ChangePoints(code, [](uint8_t v) { return int{v}; });
}
int64_t DdJo(Outcomes code) { return ChangePoints(code, ParityOf); }
int64_t DdDx(Outcomes code) { return ChangePoints(code, BigOf); }

int64_t Lh(Outcomes code) {
  int64_t n = 0;
  Neighbours(code, [&n](uint8_t p, uint8_t v) { n += p == v ? 1 : 0; });
  return n;
}

void Ls(Outcomes code, std::vector<int64_t>& out) { RunList(code, 3, out); }
void Lp(Outcomes code, std::vector<int64_t>& out) { RunList(code, 1, out); }
void Lf(Outcomes code, std::vector<int64_t>& out) { RunList(code, 0, out); }
int64_t LsMax(Outcomes code) { return RunMax(code, 3); }
int64_t LpMax(Outcomes code) { return RunMax(code, 1); }
int64_t LfMax(Outcomes code) { return RunMax(code, 0); }
int64_t LsMin(Outcomes code) { return RunMin(code, 3); }
int64_t LpMin(Outcomes code) { return RunMin(code, 1); }
int64_t LfMin(Outcomes code) { return RunMin(code, 0); }

int64_t Lspf(Outcomes code, uint8_t a, uint8_t b, uint8_t c) {
  int64_t s = 0;
  int64_t best = 0;
  bool seen_a = false;
  bool seen_b = false;
  // Closes a stretch, whose length counts only if both a and b occurred in it. With a = 1, b = 0,
  // c = 3 the code 1, 1, 3, 0, 0, 1 discards the leading pair and gives 3 for the rest.
  auto judge = [&] {
    if (seen_a && seen_b) best = std::max(best, s);
    s = 0;
    seen_a = seen_b = false;
  };
  for (uint8_t v : code) {
    if (!Played(v)) continue;
    if (v == a) {
      seen_a = true;
      ++s;
    } else if (v == b) {
      seen_b = true;
      ++s;
    } else if (v == c) {
      judge();
    }
  }
  // The last stretch may have no c behind it, so it is judged once more at the end.
  judge();
  return best;
}

int64_t Lsp(Outcomes code) { return Lspf(code, 3, 1, 0); }
int64_t Lsf(Outcomes code) { return Lspf(code, 3, 0, 1); }
int64_t Lpf(Outcomes code) { return Lspf(code, 1, 0, 3); }

int64_t SJgMax(Outcomes code) { return GapMax(code, 3); }
int64_t PJgMax(Outcomes code) { return GapMax(code, 1); }
int64_t FJgMax(Outcomes code) { return GapMax(code, 0); }
int64_t SJgMin(Outcomes code) { return GapMin(code, 3); }
int64_t PJgMin(Outcomes code) { return GapMin(code, 1); }
int64_t FJgMin(Outcomes code) { return GapMin(code, 0); }

// The one-entry branch bypasses the Played test, so SumWei of a lone 255 is 255 % 10 = 5.
int64_t Sum(Outcomes code) { return code.size() == 1 ? code[0] : SumHome(code); }
int64_t SumWei(Outcomes code) { return Sum(code) % 10; }

int64_t SumHome(Outcomes code) {
  int64_t s = 0;
  for (uint8_t v : code) s += Played(v) ? v : 0;
  return s;
}

int64_t SumAway(Outcomes code) {
  int64_t s = 0;
  for (uint8_t v : code) {
    if (!Played(v)) continue;
    // Swaps the two sides: 0 becomes 3 and 3 becomes 0, while a draw keeps its 1.
    s += v == 0 ? 3 : v == 3 ? 0 : v;
  }
  return s;
}

int64_t Lhjh(Outcomes code) {
  int64_t s = 0;
  Neighbours(code, [&s](uint8_t p, uint8_t v) { s += int64_t{p} * v; });
  return s;
}

int64_t Ljjh(Outcomes code) {
  int64_t s = 0;
  Neighbours(code, [&s](uint8_t p, uint8_t v) { s += std::abs(int{p} - int{v}); });
  return s;
}

int64_t Wjh(Outcomes code) {
  int64_t s = 0;
  int64_t place = 0;
  for (uint8_t v : code) {
    // place advances only on played entries, so 3, 254, 254, 3 gives 3 × 1 + 3 × 2 = 9.
    if (Played(v)) s += v * ++place;
  }
  return s;
}

double StdDev(Outcomes code) {
  std::vector<double> values;
  values.reserve(code.size());
  for (uint8_t v : code) {
    if (Played(v)) values.push_back(v);
  }
  if (values.empty()) return 0;
  double mean = 0;
  for (double v : values) mean += v;
  mean /= static_cast<double>(values.size());
  double sq = 0;
  for (double v : values) sq += (v - mean) * (v - mean);
  // A single value gives 0.0 / 0.0, hence not a number. The early return for no values keeps
  // size() - 1 from wrapping around.
  return std::sqrt(sq / static_cast<double>(values.size() - 1));
}

int64_t LdMax(Outcomes a, Outcomes b) { return AgreeRun(a, b, true, Equal254); }
int64_t LcMax(Outcomes a, Outcomes b) { return AgreeRun(a, b, false, Equal254); }

int64_t JgMaxF(Outcomes a, Outcomes b) {
  return MaxOf([&](auto fn) { AgreeGaps(a, b, fn); });
}

int64_t JgMinF(Outcomes a, Outcomes b) {
  return MinOf([&](auto fn) { AgreeGaps(a, b, fn); });
}

int64_t LdMaxB(Outcomes a, Outcomes b) {
  return AgreeRun(a, b, true, [](uint8_t set, uint8_t outcome) {
    // The outcome is put in bitmask form first, so that both arguments use the same form. A result
    // of 255 becomes -1, which AgreeRun skips without ending the run.
    const uint8_t h = codec::sfc::FBinHit(set, codec::sfc::BinOf(outcome));
    return h == 255 ? -1 : int{h};
  });
}

}  // namespace kelto::features::sfc
