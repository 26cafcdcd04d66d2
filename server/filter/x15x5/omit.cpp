/*
 * Turns a 5-of-15 draw into omission buffers: each Hits takes a buffer from GetOmitBuffer and
 * writes 0 at the elements the draw hits, leaving the other entries as they came. Number and
 * combination hits go through a 15-bit mask of the draw, sum hits through the plain total.
 * Combination ranks come from shared tables built once per size on first use, while the sum counts
 * are computed at compile time.
 */
#include "filter/x15x5/omit.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <vector>

namespace kelto::filter::x15x5 {

namespace {

constexpr size_t kDrawn = 5;
constexpr int kTop = 15;
constexpr uint32_t kMasks = uint32_t{1} << kTop;

bool InRange(uint8_t v) { return v >= 1 && v <= kTop; }

// The distinct numbers 1-15 among the draw's first five, as bits.
uint32_t DrawMask(codes::CodeView draw) {
  uint32_t mask = 0;
  const size_t n = std::min<size_t>(draw.Len(), kDrawn);
  for (size_t i = 0; i < n; ++i) {
    if (InRange(draw[i])) mask |= uint32_t{1} << (draw[i] - 1u);
  }
  return mask;
}

// For every 15-bit mask of `size` bits, the lexicographic rank of its combination; −1 for the
// other masks.
std::vector<int16_t> BuildIndex(int size) {
  std::vector<int16_t> index(kMasks, -1);
  std::vector<int> c(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) c[static_cast<size_t>(i)] = i + 1;
  int16_t m = 0;
  while (true) {
    uint32_t mask = 0;
    for (int v : c) mask |= uint32_t{1} << (v - 1);
    index[mask] = m++;
    // Next combination in lexicographic order: find the rightmost number below its highest value,
    // raise it and restart those after it. With size 2, {1, 15} becomes {2, 3}.
    int i = size - 1;
    while (i >= 0 && c[static_cast<size_t>(i)] == kTop - size + i + 1) --i;
    if (i < 0) break;
    ++c[static_cast<size_t>(i)];
    for (int k = i + 1; k < size; ++k)
      c[static_cast<size_t>(k)] = c[static_cast<size_t>(k - 1)] + 1;
  }
  return index;
}

// Indexed by combination size itself, so a size must be 0 to 4.
struct Tables {
  std::once_flag once[5];
  std::vector<int16_t> index[5];
};

Tables& Shared() {
  static Tables t;
  return t;
}

const std::vector<int16_t>& IndexOf(int size) {
  Tables& t = Shared();
  const auto s = static_cast<size_t>(size);
  // Concurrent first callers wait for one build; afterwards the table is not written again, so the
  // returned reference can be read without a lock.
  std::call_once(t.once[s], [&t, s, size] { t.index[s] = BuildIndex(size); });
  return t.index[s];
}

// Entry i: how many 5-number sets of 1-15 add up to i + 15.
constexpr std::array<int64_t, HitSum::kLen> SumCounts() {
  // ways[k][s]: sets of k numbers with sum s, over the numbers taken so far.
  int64_t ways[6][66] = {};
  ways[0][0] = 1;
  for (int n = 1; n <= kTop; ++n) {
    // Going down in k keeps ways[k - 1] free of n, so no set takes the same number twice. Sum 17
    // ends with 2 sets: 1+2+3+4+7 and 1+2+3+5+6.
    for (int k = 5; k >= 1; --k) {
      for (int s = 65; s >= n; --s) ways[k][s] += ways[k - 1][s - n];
    }
  }
  std::array<int64_t, HitSum::kLen> out{};
  for (size_t i = 0; i < HitSum::kLen; ++i) out[i] = ways[5][i + HitSum::kMinSum];
  return out;
}

constexpr std::array<int64_t, HitSum::kLen> kSumCounts = SumCounts();

}  // namespace

omit::OmitBuffer Hit15x5::Hits(codes::CodeView draw) const {
  omit::OmitBuffer out = omit::GetOmitBuffer(kLen);
  const uint32_t mask = DrawMask(draw);
  for (size_t i = 0; i < kLen; ++i) {
    if (mask & (uint32_t{1} << i)) out[i] = 0;
  }
  return out;
}

void HitCombination::Init() const { IndexOf(size_); }

int HitCombination::Index(uint32_t mask) const {
  if (mask >= kMasks) return -1;
  return IndexOf(size_)[mask];
}

omit::OmitBuffer HitCombination::Hits(codes::CodeView draw) const {
  const std::vector<int16_t>& index = IndexOf(size_);
  omit::OmitBuffer out = omit::GetOmitBuffer(len_);
  const uint32_t mask = DrawMask(draw);
  // Every sub-mask of the draw's (at most five) numbers with `size_` bits.
  for (uint32_t sub = mask; sub != 0; sub = (sub - 1) & mask) {
    // The walk clears bits downwards, 101, 100, 001 and then 0; the size filter keeps the −1
    // entries of the index from being used.
    if (std::popcount(sub) != size_) continue;
    out[static_cast<size_t>(index[sub])] = 0;
  }
  return out;
}

double HitSum::Cycle(size_t element) const {
  if (element >= kLen) return 0;
  return static_cast<double>(kDraws) / static_cast<double>(kSumCounts[element]);
}

int64_t HitSum::Num(size_t element) const { return element < kLen ? kSumCounts[element] : 0; }

omit::OmitBuffer HitSum::Hits(codes::CodeView draw) const {
  omit::OmitBuffer out = omit::GetOmitBuffer(kLen);
  int64_t sum = 0;
  for (size_t i = 0; i < draw.Len(); ++i) sum += draw[i];
  // A total outside the table, such as 0 for an empty draw, hits nothing.
  if (sum >= kMinSum && sum < kMinSum + static_cast<int64_t>(kLen)) {
    out[static_cast<size_t>(sum - kMinSum)] = 0;
  }
  return out;
}

}  // namespace kelto::filter::x15x5
