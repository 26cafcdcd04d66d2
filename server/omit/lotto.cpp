/*
 * Maps a lotto draw to the classes it hits, marking each by a 0 in an omit buffer. Every Hits
 * method first copies its zone out of the draw with ReadZone, then turns the numbers into class
 * indexes: directly, through one value of the zone, or through a lookup table of pairs or triples.
 * Class sizes come from ZoneCounts, whose entries start at LowestValue, and OfValue subtracts that
 * same offset, so the two must stay in step. The combination tables are built once, before their
 * first use.
 */
#include "omit/lotto.h"

#include <algorithm>
#include <span>

#include "codes/comb.h"

namespace kelto::omit {

namespace {

// Sizes the fixed arrays that hold a zone's numbers; ReadZone refuses a larger zone before writing
// to them.
constexpr size_t kMaxZone = 8;

// The zone's numbers into out; false when the code is too short. Numbers are not checked.
bool ReadZone(codes::CodeView code, Zone zone, std::array<uint8_t, kMaxZone>& out) {
  if (zone.count > kMaxZone || size_t{zone.first} + zone.count > code.Len()) return false;
  for (size_t i = 0; i < zone.count; ++i) out[i] = code[zone.first + i];
  return true;
}

bool InZone(uint8_t n, Zone zone) { return n >= 1 && n <= zone.max; }

// The value over a zone of valid numbers.
int64_t ValueOf(ZoneValue what, const uint8_t* n, size_t count) {
  const auto [lo, hi] = std::minmax_element(n, n + count);
  switch (what) {
    case ZoneValue::kSum: {
      int64_t s = 0;
      for (size_t i = 0; i < count; ++i) s += n[i];
      return s;
    }
    case ZoneValue::kSpan:
      return *hi - *lo;
    case ZoneValue::kLargest:
      return *hi;
    case ZoneValue::kSmallest:
      return *lo;
  }
  // Reached only for a value outside the enumerators; -1 lies below every lowest value, so OfValue
  // marks nothing.
  return -1;
}

}  // namespace

// For five numbers the lowest values are 15, 4, 5 and 1, all reached by 1 to 5.
int LowestValue(ZoneValue what, int count) {
  switch (what) {
    case ZoneValue::kSum:
      return count * (count + 1) / 2;
    case ZoneValue::kSpan:
      return count - 1;
    case ZoneValue::kLargest:
      return count;
    case ZoneValue::kSmallest:
      return 1;
  }
  return 0;
}

// For pairs out of 1 … 5 the sums 3 to 9 give 1, 1, 2, 2, 2, 1, 1, which adds up to C(5, 2) = 10.
std::vector<int64_t> ZoneCounts(ZoneValue what, int max, int count) {
  if (count < 1 || count > max) return {};
  std::vector<int64_t> out;
  switch (what) {
    case ZoneValue::kSum: {
      // ways[k][s]: combinations of k of the numbers seen so far with sum s.
      const int top = count * (2 * max - count + 1) / 2;
      std::vector<std::vector<int64_t>> ways(count + 1, std::vector<int64_t>(top + 1, 0));
      ways[0][0] = 1;
      for (int n = 1; n <= max; ++n) {
        // k runs downwards so that ways[k - 1] does not yet include n; upwards, the same number
        // could be taken twice.
        for (int k = std::min(n, count); k >= 1; --k) {
          for (int s = top; s >= n; --s) ways[k][s] += ways[k - 1][s - n];
        }
      }
      out.assign(ways[count].begin() + LowestValue(what, count), ways[count].end());
      break;
    }
    case ZoneValue::kSpan:
      // Span d: the smallest a has max − d choices, the count − 2 inner numbers C(d − 1, ·).
      for (int d = count - 1; d <= max - 1; ++d) {
        // A single number always has span 0, which the general formula would count as 0 ways. For
        // max 5, count 3 and d = 3 it gives 2 · C(2, 1) = 4.
        out.push_back(count == 1 ? (d == 0 ? max : 0) : (max - d) * Choose(d - 1, count - 2));
      }
      break;
    case ZoneValue::kLargest:
      // With m as the largest, the other count - 1 numbers come from the m - 1 below it; the
      // smallest case mirrors this with the max - m above.
      for (int m = count; m <= max; ++m) out.push_back(Choose(m - 1, count - 1));
      break;
    case ZoneValue::kSmallest:
      for (int m = 1; m <= max - count + 1; ++m) out.push_back(Choose(max - m, count - 1));
      break;
  }
  return out;
}

OmitBuffer NumberHit::Hits(codes::CodeView draw) const {
  OmitBuffer b = GetOmitBuffer(Len());
  std::array<uint8_t, kMaxZone> n{};
  if (!ReadZone(draw, zone_, n)) return b;
  for (size_t i = 0; i < zone_.count; ++i) {
    // The range check comes first because 0 - 1 would wrap to a huge index.
    if (InZone(n[i], zone_)) b[n[i] - 1u] = 0;
  }
  return b;
}

ValueHit::ValueHit(std::string bucket, ZoneValue what, Zone zone)
    : bucket_(std::move(bucket)),
      what_(what),
      zone_(zone),
      counts_(ZoneCounts(what, zone.max, zone.count)) {}

double ValueHit::Cycle(size_t i) const {
  const int64_t num = Num(i);
  return num > 0 ? static_cast<double>(zone_.Combinations()) / static_cast<double>(num) : 0;
}

OmitBuffer ValueHit::OfValue(int64_t value) const {
  OmitBuffer b = GetOmitBuffer(Len());
  // With five numbers a sum of 17 falls in class 17 - 15 = 2. The subtraction is signed, so a
  // value below the lowest turns negative and is rejected before the cast.
  const int64_t i = value - LowestValue(what_, zone_.count);
  if (i >= 0 && static_cast<size_t>(i) < b.size()) b[static_cast<size_t>(i)] = 0;
  return b;
}

OmitBuffer ValueHit::Hits(codes::CodeView draw) const {
  std::array<uint8_t, kMaxZone> n{};
  if (!ReadZone(draw, zone_, n)) return GetOmitBuffer(Len());
  // One number outside the zone would distort the value, so the whole draw marks nothing, unlike
  // in NumberHit.
  for (size_t i = 0; i < zone_.count; ++i) {
    if (!InZone(n[i], zone_)) return GetOmitBuffer(Len());
  }
  return OfValue(ValueOf(what_, n.data(), zone_.count));
}

// Any k other than 3 becomes 2. len_ is computed from k_, so k_ must stay declared before it.
ComboHit::ComboHit(std::string bucket, Zone zone, uint8_t k, int64_t num)
    : bucket_(std::move(bucket)),
      zone_(zone),
      k_(k == 3 ? 3 : 2),
      num_(num),
      len_(static_cast<size_t>(Choose(zone.max, k_))) {}

double ComboHit::Cycle(size_t) const {
  return static_cast<double>(len_) / static_cast<double>(Choose(zone_.count, k_));
}

void ComboHit::Init() const {
  std::call_once(once_, [this] { Build(); });
}

void ComboHit::Build() const {
  const int count = static_cast<int>(std::min<size_t>(zone_.count, kMaxZone));
  codes::ForEachSubset(count, k_, [this](std::span<const int> c) {
    std::array<uint8_t, 3> s{};
    for (size_t i = 0; i < c.size(); ++i) s[i] = static_cast<uint8_t>(c[i]);
    selections_.push_back(s);
  });
  const size_t side = size_t{zone_.max} + 1;
  // With max 35 a side is 36, giving 1296 entries for pairs and 46656 for triples.
  class_of_.assign(k_ == 2 ? side * side : side * side * side, -1);
  int32_t next = 0;
  codes::ForEachSubset(zone_.max, k_, [&](std::span<const int> c) {
    // Class keys hold the numbers, one more than the indexes.
    size_t at = 0;
    for (int i : c) at = at * side + static_cast<size_t>(i + 1);
    // Classes are numbered in the order the subsets arrive. With side 36 the pair 1-2 sits at 38
    // and gets class 0, and 1-3 sits at 39 and gets class 1.
    class_of_[at] = next++;
  });
  builds_.fetch_add(1);
}

OmitBuffer ComboHit::Hits(codes::CodeView draw) const {
  // Must come before selections_ and class_of_ are read; concurrent first callers wait here until
  // the tables are complete.
  Init();
  OmitBuffer b = GetOmitBuffer(len_);
  std::array<uint8_t, kMaxZone> n{};
  if (!ReadZone(draw, zone_, n)) return b;
  // Numbers outside the zone become 0, which no class holds.
  for (size_t i = 0; i < zone_.count; ++i) n[i] = InZone(n[i], zone_) ? n[i] : 0;
  // The table holds classes only for ascending numbers, so an unsorted pair such as 3-1 would find
  // -1.
  std::sort(n.begin(), n.begin() + zone_.count);
  const size_t side = size_t{zone_.max} + 1;
  for (const std::array<uint8_t, 3>& s : selections_) {
    size_t at = n[s[0]] * side + n[s[1]];
    if (k_ == 3) at = at * side + n[s[2]];
    // A repeated number or a 0 leads to an entry of -1 and is skipped, while the draw's other
    // combinations still count.
    if (const int32_t c = class_of_[at]; c >= 0) b[static_cast<size_t>(c)] = 0;
  }
  return b;
}

}  // namespace kelto::omit
