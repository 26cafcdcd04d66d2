#pragma once

// Omission categories of the lotto games, shared by the games' packages: a zone is a run of
// code positions holding numbers 1 … max, one byte each, as the codec reads a draw. Three
// kinds: single numbers (class n − 1), one value of the whole zone (sum, span, largest or
// smallest number, class value − lowest value) and the pairs or triples of the zone's numbers
// (classes in lexicographic order of the combinations: 1-2, 1-3, …). Num(i) counts the zone's
// combinations in class i (for single numbers and combinations the row's figure).
//
// Input no caller passes: a code shorter than the zone marks nothing; a number outside 1 … max
// marks nothing (a single number category still marks the zone's other numbers; a pair or
// triple holding it is skipped). Pairs and triples are looked up with the zone's numbers in
// ascending order, so a zone written out of order marks the same classes.
//
// Thread-safety: the number and value categories hold only constants; the combination
// categories build their table once on first use under a run-once guard and only read it
// afterwards. One instance serves any number of tasks at once.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "omit/hit.h"

namespace kelto::omit {

// The binomial coefficient C(n, k); 0 when k < 0 or k > n.
constexpr int64_t Choose(int n, int k) {
  if (k < 0 || k > n) return 0;
  if (n - k < k) k = n - k;
  int64_t c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

// Code positions first … first + count − 1, each a number 1 … max (count at most 8).
struct Zone {
  uint8_t first = 0;
  uint8_t count = 0;
  uint8_t max = 0;
  // The zone's number of combinations, C(max, count).
  int64_t Combinations() const { return Choose(max, count); }
};

// What a value category computes over the zone's numbers.
enum class ZoneValue : uint8_t { kSum, kSpan, kLargest, kSmallest };

// The lowest value of the kind over combinations of `count` numbers (1 + … + count; count − 1;
// count; 1).
int LowestValue(ZoneValue what, int count);
// The number of combinations of `count` of the numbers 1 … max for every value from the lowest
// to the highest: entry v − LowestValue(what, count). Adds up to C(max, count).
std::vector<int64_t> ZoneCounts(ZoneValue what, int max, int count);

// Each of the zone's numbers n falls in class n − 1.
class NumberHit : public Hit {
 public:
  std::string Bucket() const override { return bucket_; }
  size_t Len() const override { return zone_.max; }
  int64_t Num(size_t) const override { return num_; }
  double Cycle(size_t) const override { return cycle_; }
  OmitBuffer Hits(codes::CodeView draw) const override;

 protected:
  NumberHit(std::string bucket, Zone zone, int64_t num, double cycle)
      : bucket_(std::move(bucket)), zone_(zone), num_(num), cycle_(cycle) {}

 private:
  const std::string bucket_;
  const Zone zone_;
  const int64_t num_;
  const double cycle_;
};

// The zone's value (sum, span, largest or smallest number) v falls in class v − lowest.
// Cycle(i) is the zone's combinations / Num(i).
class ValueHit : public Hit {
 public:
  std::string Bucket() const override { return bucket_; }
  size_t Len() const override { return counts_.size(); }
  int64_t Num(size_t i) const override { return i < counts_.size() ? counts_[i] : 0; }
  double Cycle(size_t i) const override;
  OmitBuffer Hits(codes::CodeView draw) const override;

 protected:
  ValueHit(std::string bucket, ZoneValue what, Zone zone);
  // A buffer with the class of the value cleared (none for a value outside the classes).
  OmitBuffer OfValue(int64_t value) const;

 private:
  const std::string bucket_;
  const ZoneValue what_;
  const Zone zone_;
  const std::vector<int64_t> counts_;
};

// Every combination of k (2 or 3) of the zone's numbers falls in its class. Len() is
// C(max, k), Cycle(i) = Len() / C(count, k), the classes a draw marks.
class ComboHit : public Hit {
 public:
  std::string Bucket() const override { return bucket_; }
  size_t Len() const override { return len_; }
  int64_t Num(size_t) const override { return num_; }
  double Cycle(size_t) const override;
  OmitBuffer Hits(codes::CodeView draw) const override;
  // Builds the position selections and the class table; Hits builds them as well.
  void Init() const;
  // How often the tables were built (1 after the first use, for tests).
  int builds() const { return builds_.load(); }

 protected:
  ComboHit(std::string bucket, Zone zone, uint8_t k, int64_t num);

 private:
  void Build() const;

  const std::string bucket_;
  const Zone zone_;
  const uint8_t k_;
  const int64_t num_;
  const size_t len_;
  mutable std::once_flag once_;
  // Every selection of k of the zone's positions (0-based in the zone), lexicographic.
  mutable std::vector<std::array<uint8_t, 3>> selections_;
  // The class of the ascending numbers a < b (< c) at a·(max+1)² + b·(max+1) + c (pairs:
  // a·(max+1) + b); −1 where the numbers do not ascend.
  mutable std::vector<int32_t> class_of_;
  mutable std::atomic<int> builds_{0};
};

// The zones of a two-zone lotto game: the front zone from code position 0, the back zone after
// it (count 0 for a game of one zone).
struct Layout {
  Zone front;
  Zone back;
};

// The categories as rows: a game's category is an alias of one of these templates over a row
// constant, so that the game's list of categories is a table. Thread-safety as the bases.
struct NumberRow {
  const char* bucket;
  Zone zone;
  int64_t num;
  double cycle;
};
template <const NumberRow& R>
class NumberCategory final : public NumberHit {
 public:
  NumberCategory() : NumberHit(R.bucket, R.zone, R.num, R.cycle) {}
};

struct ValueRow {
  const char* bucket;
  ZoneValue what;
  Zone zone;
};
template <const ValueRow& R>
class ValueCategory : public ValueHit {
 public:
  ValueCategory() : ValueHit(R.bucket, R.what, R.zone) {}
};

struct ComboRow {
  const char* bucket;
  Zone zone;
  uint8_t k;
  int64_t num;
};
template <const ComboRow& R>
class ComboCategory final : public ComboHit {
 public:
  ComboCategory() : ComboHit(R.bucket, R.zone, R.k, R.num) {}
};

// The categories every two-zone game has, by their buckets.
struct TwoZoneBuckets {
  const char* front_numbers;
  const char* back_numbers;
  const char* sum;      // of the front numbers
  const char* span;     // of the front numbers
  const char* pairs;    // of front numbers
  const char* triples;  // of front numbers
};

// The row of the zone's numbers: Num the zone's combinations that hold a given number,
// C(max − 1, count − 1); Cycle max / count.
constexpr NumberRow NumbersRow(const char* bucket, Zone zone) {
  return {bucket, zone, Choose(zone.max - 1, zone.count - 1),
          static_cast<double>(zone.max) / zone.count};
}
// The row of the zone's combinations of k numbers: Num the zone's combinations that hold a
// given one, C(max − k, count − k).
constexpr ComboRow CombosRow(const char* bucket, Zone zone, uint8_t k) {
  return {bucket, zone, k, Choose(zone.max - k, zone.count - k)};
}

// The categories of a two-zone game of layout L, named by B; a game's own categories are rows
// of its own beside these.
template <const Layout& L, const TwoZoneBuckets& B>
struct TwoZoneCategories {
  static constexpr NumberRow kFrontNumbers = NumbersRow(B.front_numbers, L.front);
  static constexpr NumberRow kBackNumbers = NumbersRow(B.back_numbers, L.back);
  static constexpr ValueRow kSum{B.sum, ZoneValue::kSum, L.front};
  static constexpr ValueRow kSpan{B.span, ZoneValue::kSpan, L.front};
  static constexpr ComboRow kPairs = CombosRow(B.pairs, L.front, 2);
  static constexpr ComboRow kTriples = CombosRow(B.triples, L.front, 3);

  using FrontNumbers = NumberCategory<kFrontNumbers>;
  using BackNumbers = NumberCategory<kBackNumbers>;
  using Sum = ValueCategory<kSum>;
  using Span = ValueCategory<kSpan>;
  using Pairs = ComboCategory<kPairs>;
  using Triples = ComboCategory<kTriples>;
};

}  // namespace kelto::omit
