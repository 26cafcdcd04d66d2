// Wheel reduction of 快乐8 code sets.

#include <bit>
#include <cstdint>
#include <vector>

#include "codec/kl8/kl8.h"
#include "codes/rand.h"
#include "lib/error.h"

namespace kelto::codec::kl8 {

namespace {

// A code still in the running: the numbers 1-80 as bits (1-64 in lo, 65-80 in hi) and its place
// in the list.
struct Entry {
  uint64_t lo = 0;
  uint32_t hi = 0;
  uint32_t index = 0;
};

Entry EntryOf(codes::CodeView code, size_t index) {
  Entry e;
  e.index = static_cast<uint32_t>(index);
  if (code.IsBin()) {
    for (size_t i = 0; i < code.Len() && i < Codec::kBinBytes; ++i) {
      if (i < 8) {
        e.lo |= uint64_t{code[i]} << (8 * i);
      } else {
        e.hi |= uint32_t{code[i]} << (8 * (i - 8));
      }
    }
    return e;
  }
  for (size_t i = 0; i < code.Len(); ++i) {
    unsigned v = code[i];
    if (v < 1 || v > 80) continue;
    if (v <= 64) {
      e.lo |= uint64_t{1} << (v - 1);
    } else {
      e.hi |= uint32_t{1} << (v - 65);
    }
  }
  return e;
}

// One pass of a kept code over the codes after it: those sharing fewer than `threshold` numbers
// move down in order; returns the new end.
[[gnu::always_inline]] inline size_t Pass(const Entry kept, Entry* live, size_t from, size_t end,
                                          int threshold) {
  size_t out = from;
  for (size_t j = from; j < end; ++j) {
    const Entry e = live[j];
    live[out] = e;
    const int common = std::popcount(kept.lo & e.lo) + std::popcount(kept.hi & e.hi);
    out += static_cast<size_t>(common < threshold);
  }
  return out;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with the processor's population count, where the build target lacks it.
[[gnu::target("popcnt")]] size_t PassPopcnt(const Entry kept, Entry* live, size_t from,
                                            size_t end, int threshold) {
  return Pass(kept, live, from, end, threshold);
}
#endif

size_t Sweep(const Entry kept, Entry* live, size_t from, size_t end, int threshold) {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool has_popcnt = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
  }();
  if (has_popcnt) return PassPopcnt(kept, live, from, end, threshold);
#endif
  return Pass(kept, live, from, end, threshold);
}

}  // namespace

codes::FCode& Shrink(codes::FCode& set, int k, uint32_t seed) {
  codes::CodeList& list = set.List();
  size_t n = list.size();
  if (n <= 1) return set;
  if (n > UINT32_MAX) throw Error("快乐8号码过多，无法缩水");
  for (size_t i = 0; i < n; ++i) {
    if (list[i].Style() == 0) throw Error(kNoPlaySize);
  }
  if (seed != 0) {
    codes::Rand r;
    r.Seed(seed);
    r.Shuffle(static_cast<int64_t>(n), [&list](size_t i, size_t j) { list.Swap(i, j); });
  } else {
    set.Shuffle();
  }
  // The survivors after each kept code are compacted in place, so a kept code is compared only
  // with the codes that no earlier kept code removed. Same survivors, in the same order, as
  // removing the marked codes after each kept code.
  std::vector<Entry> live;
  live.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    if (!list.IsDel(i)) live.push_back(EntryOf(list[i], i));
  }
  std::vector<uint8_t> keep(n);
  size_t end = live.size();
  for (size_t pos = 0; pos < end; ++pos) {
    const Entry kept = live[pos];
    keep[kept.index] = 1;
    const int threshold = int{list[kept.index].Style()} - k;
    end = Sweep(kept, live.data(), pos + 1, end, threshold);
  }
  for (size_t i = 0; i < n; ++i) {
    if (!keep[i] && !list.IsDel(i)) set.Delete(i);
  }
  set.Flush();
  return set;
}

}  // namespace kelto::codec::kl8
