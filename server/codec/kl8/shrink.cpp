// Wheel reduction of 快乐8 code sets.

#include <bit>
#include <vector>

#include "codec/kl8/kl8.h"
#include "codes/rand.h"
#include "lib/error.h"

namespace kelto::codec::kl8 {

namespace {

// The numbers 1-80 of one code as bits: 1-64 in lo, 65-80 in hi.
struct Mask {
  uint64_t lo = 0;
  uint64_t hi = 0;
};

Mask MaskOf(codes::CodeView code) {
  Mask m;
  if (code.IsBin()) {
    for (size_t i = 0; i < code.Len() && i < Codec::kBinBytes; ++i) {
      (i < 8 ? m.lo : m.hi) |= uint64_t{code[i]} << (8 * (i & 7));
    }
    return m;
  }
  for (size_t i = 0; i < code.Len(); ++i) {
    unsigned v = code[i];
    if (v < 1 || v > 80) continue;
    (v <= 64 ? m.lo : m.hi) |= uint64_t{1} << ((v - 1) & 63);
  }
  return m;
}

int Common(const Mask& a, const Mask& b) {
  return std::popcount(a.lo & b.lo) + std::popcount(a.hi & b.hi);
}

}  // namespace

codes::FCode& Shrink(codes::FCode& set, int k, uint32_t seed) {
  codes::CodeList& list = set.List();
  size_t n = list.size();
  if (n <= 1) return set;
  for (size_t i = 0; i < n; ++i) {
    if (list[i].Style() == 0) throw Error("快乐8号码未指定选几玩法(N|)，无法缩水");
  }
  if (seed != 0) {
    codes::Rand r;
    r.Seed(seed);
    r.Shuffle(static_cast<int64_t>(n), [&list](size_t i, size_t j) { list.Swap(i, j); });
  } else {
    set.Shuffle();
  }
  std::vector<Mask> masks(n);
  std::vector<uint8_t> gone(n);
  for (size_t i = 0; i < n; ++i) {
    masks[i] = MaskOf(list[i]);
    gone[i] = list.IsDel(i) ? 1 : 0;
  }
  // Removing the marked codes once at the end keeps the same survivors, in the same order, as
  // removing them after each kept code. The inner pass only marks; the set learns the marks
  // after it, so the pass is a plain loop over two arrays.
  for (size_t i = 0; i < n; ++i) {
    if (gone[i]) continue;
    const int threshold = int{list[i].Style()} - k;
    const Mask m = masks[i];
    for (size_t j = i + 1; j < n; ++j) {
      gone[j] |= static_cast<uint8_t>(Common(m, masks[j]) >= threshold);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (gone[i] && !list.IsDel(i)) set.Delete(i);
  }
  set.Flush();
  return set;
}

}  // namespace kelto::codec::kl8
