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

int Common(const Entry& a, const Entry& b) {
  return std::popcount(a.lo & b.lo) + std::popcount(a.hi & b.hi);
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
    size_t out = pos + 1;
    for (size_t j = pos + 1; j < end; ++j) {
      const Entry e = live[j];
      live[out] = e;
      out += static_cast<size_t>(Common(kept, e) < threshold);
    }
    end = out;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!keep[i] && !list.IsDel(i)) set.Delete(i);
  }
  set.Flush();
  return set;
}

}  // namespace kelto::codec::kl8
