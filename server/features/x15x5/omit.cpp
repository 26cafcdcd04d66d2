/*
 * Marks which entries of each omission category a draw hits, by setting them to 0 in a fresh
 * buffer. The number and combination families first reduce the draw to a 15-bit mask, which drops
 * its order and repeats; combinations then look up each sub-mask in a rank table that IndexOf
 * builds on first use. HitSum works on the plain byte sum instead and shares its table of counts
 * between Num and Cycle.
 */
#include "features/x15x5/omit.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <span>
#include <vector>

#include "codes/comb.h"
#include "omit/lotto.h"

namespace kelto::features::x15x5 {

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
    // The range check must come first: a byte of 0 would give a shift far beyond 31 bits. The
    // number 3 sets bit 2.
    if (InRange(draw[i])) mask |= uint32_t{1} << (draw[i] - 1u);
  }
  return mask;
}

// For every 15-bit mask of `size` bits, the lexicographic rank of its combination; −1 for the
// other masks.
std::vector<int16_t> BuildIndex(int size) {
  std::vector<int16_t> index(kMasks, -1);
  // Ranks reach 1364 at most for the sizes in use, well within int16_t.
  int16_t m = 0;
  codes::ForEachSubset(kTop, size, [&](std::span<const int> c) {
    uint32_t mask = 0;
    for (int i : c) mask |= uint32_t{1} << i;
    index[mask] = m++;
  });
  return index;
}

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
  // Concurrent first callers wait here until one has filled the table; afterwards it is only read,
  // so the reference can be used without a lock.
  std::call_once(t.once[s], [&t, s, size] { t.index[s] = BuildIndex(size); });
  return t.index[s];
}

// Entry i: how many 5-number sets of 1-15 add up to i + 15.
const std::vector<int64_t>& SumCounts() {
  static const std::vector<int64_t> counts = omit::ZoneCounts(omit::ZoneValue::kSum, kTop, kDrawn);
  return counts;
}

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
    // Five distinct numbers give 31 non-empty sub-masks, of which 10 have two bits, 10 three and 5
    // four.
    if (std::popcount(sub) != size_) continue;
    out[static_cast<size_t>(index[sub])] = 0;
  }
  return out;
}

double HitSum::Cycle(size_t element) const {
  if (element >= kLen) return 0;
  return static_cast<double>(kDraws) / static_cast<double>(SumCounts()[element]);
}

int64_t HitSum::Num(size_t element) const { return element < kLen ? SumCounts()[element] : 0; }

omit::OmitBuffer HitSum::Hits(codes::CodeView draw) const {
  omit::OmitBuffer out = omit::GetOmitBuffer(kLen);
  int64_t sum = 0;
  for (size_t i = 0; i < draw.Len(); ++i) sum += draw[i];
  // Checked before the cast, since a negative difference would become a huge index.
  if (sum >= kMinSum && sum < kMinSum + static_cast<int64_t>(kLen)) {
    out[static_cast<size_t>(sum - kMinSum)] = 0;
  }
  return out;
}

}  // namespace kelto::features::x15x5
