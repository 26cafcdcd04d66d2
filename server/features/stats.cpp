/*
 * Measures how a code hits a set of codes and summarises lists of numbers. The hit functions walk
 * the set through ForEachBin, which hands out each code in bitmask form, and collect either one
 * hit value per code or a table of how often each value occurs; the maximum, its count and the
 * most frequent value are then read off that table. FHitGroup splits a list into runs, from which
 * FHitGroupMax takes the longest. Stats and Statistics fill their own fields in Calc and Update,
 * which must run before ToJson has anything to show.
 */
#include "features/stats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "codes/rand.h"
#include "lib/lists.h"

namespace kelto::features {

namespace {

// Calls fn(i, code) for every code of the set in bitmask form: a code in decimal form is
// converted on the stack, so the set needs no converted copy.
template <class Fn>
void ForEachBin(const codes::FCode& set, Fn fn) {
  const codes::Code& c = set.codec();
  set.List().ForEach([&](size_t i, codes::CodeView code) {
    if (code.IsBin()) return fn(i, code);
    // The converted copy lives only for this call, so fn must not keep the view it is given.
    codes::ByteBuffer bin(code);
    c.ToBin(bin);
    fn(i, bin.View());
  });
}

template <class Hit>
std::vector<int64_t> HitArray(const codes::FCode& set, Hit hit) {
  std::vector<int64_t> out(set.List().size());
  // Written by list position, so entry i belongs to code i of the set.
  ForEachBin(set, [&](size_t i, codes::CodeView b) { out[i] = hit(b); });
  return out;
}

template <class Hit>
HitTable HitCount(const codes::FCode& set, Hit hit) {
  HitTable t{};
  ForEachBin(set, [&](size_t, codes::CodeView b) {
    int h = hit(b);
    // Hit values outside the table are dropped, so the entries may add up to less than the size of
    // the set.
    if (h >= 0 && static_cast<size_t>(h) < kHitValues) ++t[static_cast<size_t>(h)];
  });
  return t;
}

int MaxOf(const HitTable& t) {
  // Visits 519 down to 1 and leaves out 0. The order is that of the combined value: one
  // second-zone hit, 256, ranks above six main-zone hits, 6.
  for (size_t h = kHitValues; h-- > 1;) {
    if (t[h] > 0) return static_cast<int>(h);
  }
  return 0;
}

int TopOf(const HitTable& t) {
  size_t best = 0;
  for (size_t h = 1; h < kHitValues; ++h) {
    // The strict comparison keeps the smaller hit value on equal counts and leaves 0 for an empty
    // table.
    if (t[h] > t[best]) best = h;
  }
  return static_cast<int>(best);
}

}  // namespace

std::vector<int64_t> FBinHitArray(codes::CodeView code, const codes::FCode& set) {
  const codes::Code& c = set.codec();
  return HitArray(set, [&](codes::CodeView b) { return c.BinHit(code, b); });
}

HitTable FBinHitCount(codes::CodeView code, const codes::FCode& set) {
  const codes::Code& c = set.codec();
  return HitCount(set, [&](codes::CodeView b) { return c.BinHit(code, b); });
}

int FBinHitMax(codes::CodeView code, const codes::FCode& set) {
  return MaxOf(FBinHitCount(code, set));
}

int64_t FBinHitMaxCount(codes::CodeView code, const codes::FCode& set) {
  HitTable t = FBinHitCount(code, set);
  int m = MaxOf(t);
  // MaxOf gives 0 when nothing hits, and t[0] would then be the number of codes without a hit.
  return m == 0 ? 0 : t[static_cast<size_t>(m)];
}

int FBinHitTop(codes::CodeView code, const codes::FCode& set) {
  return TopOf(FBinHitCount(code, set));
}

std::vector<int64_t> FBinHitArrayBy(codes::CodeView code, const codes::FCode& set,
                                    std::span<const bool> positions) {
  const codes::Code& c = set.codec();
  return HitArray(set, [&](codes::CodeView b) { return c.BinHitBy(code, b, positions); });
}

HitTable FBinHitCountBy(codes::CodeView code, const codes::FCode& set,
                        std::span<const bool> positions) {
  const codes::Code& c = set.codec();
  return HitCount(set, [&](codes::CodeView b) { return c.BinHitBy(code, b, positions); });
}

int FBinHitMaxBy(codes::CodeView code, const codes::FCode& set, std::span<const bool> positions) {
  return MaxOf(FBinHitCountBy(code, set, positions));
}

int64_t FBinHitMaxCountBy(codes::CodeView code, const codes::FCode& set,
                          std::span<const bool> positions) {
  HitTable t = FBinHitCountBy(code, set, positions);
  int m = MaxOf(t);
  // As in FBinHitMaxCount, t[0] must not pass for a count of hits.
  return m == 0 ? 0 : t[static_cast<size_t>(m)];
}

int FBinHitTopBy(codes::CodeView code, const codes::FCode& set, std::span<const bool> positions) {
  return TopOf(FBinHitCountBy(code, set, positions));
}

HitGroup FHitGroup(std::span<const int64_t> values) {
  HitGroup g;
  for (size_t i = 0; i < values.size(); ++i) {
    // The first value always opens a run, so length is not empty when back() is reached.
    if (i > 0 && values[i] == values[i - 1]) {
      ++g.length.back();
    } else {
      g.value.push_back(values[i]);
      g.length.push_back(1);
    }
  }
  return g;
}

// Runs of one value are compared, not added up: 2, 2, 0, 2 gives 2 for the value 2 and 1 for the
// value 0. A value that does not occur stays at 0.
std::array<int64_t, 16> FHitGroupMax(std::span<const int64_t> values) {
  std::array<int64_t, 16> best{};
  HitGroup g = FHitGroup(values);
  for (size_t i = 0; i < g.value.size(); ++i) {
    int64_t v = g.value[i];
    if (v >= 0 && v < 16)
      best[static_cast<size_t>(v)] = std::max(best[static_cast<size_t>(v)], g.length[i]);
  }
  return best;
}

void Stats::Calc(std::span<const int64_t> values) {
  count = static_cast<int64_t>(values.size());
  if (values.empty()) return;
  // Starting from the first value drops the results of an earlier call and suits negative values
  // too.
  min = max = values[0];
  int64_t sum = 0;
  for (int64_t v : values) {
    min = std::min(min, v);
    max = std::max(max, v);
    sum += v;
  }
  average = static_cast<double>(sum) / static_cast<double>(count);
  value.clear();
  // Hit values are small: count them in place, taking each value's first occurrence in order;
  // other ranges go through a map from value to its entry.
  constexpr int64_t kDense = int64_t{1} << 20;
  if (min >= 0 && max < kDense) {
    hit.assign(static_cast<size_t>(max) + 1, 0);
    for (int64_t v : values) {
      // Entries are added with count 0 when a value is first met; the counts are filled in after
      // the pass, once they are final.
      if (hit[static_cast<size_t>(v)]++ == 0) value.push_back(Value{v, 0});
    }
    for (Value& e : value) e.count = hit[static_cast<size_t>(e.value)];
  } else {
    // Holds indexes, not pointers, because push_back may move the entries.
    std::unordered_map<int64_t, size_t> slot;  // value → its entry
    for (int64_t v : values) {
      auto [it, fresh] = slot.try_emplace(v, value.size());
      if (fresh) value.push_back(Value{v, 0});
      ++value[it->second].count;
    }
    // Per-value counts only within the dense range: a huge value must not size the table.
    hit.assign(max >= 0 && max < kDense ? static_cast<size_t>(max) + 1 : 0, 0);
    for (const Value& e : value) {
      // Skips negative values, and every value when the table was left empty: -1, 3, 3 gives four
      // entries with 2 at index 3.
      if (e.value >= 0 && static_cast<size_t>(e.value) < hit.size()) {
        hit[static_cast<size_t>(e.value)] = e.count;
      }
    }
  }
  // Must come before the sort: entries are still in order of first occurrence, so the strict
  // comparison gives top to the earliest of equally frequent values, and best points into the
  // vector being reordered.
  const Value* best = &value[0];
  for (const Value& e : value) {
    if (e.count > best->count) best = &e;
  }
  top = best->value;
  // Adds the hits of both zones: 258 is 2 + 1 = 3 and ties with a plain 3, and the stable sort
  // then keeps the one met first in front.
  auto total = [](int64_t v) { return v % 256 + v / 256; };
  std::stable_sort(value.begin(), value.end(),
                   [&](const Value& a, const Value& b) { return total(a.value) > total(b.value); });
}

Json Stats::ToJson() const {
  Json v = Json::array();
  for (const Value& e : value) v.push_back(Json{{"v", e.value}, {"c", e.count}});
  Json o = Json::object();
  o["c"] = count;
  o["a"] = average;
  o["t"] = top;
  o["n"] = min;
  o["x"] = max;
  o["v"] = std::move(v);
  o["h"] = hit;
  return o;
}

// Needs at least two values, as one would divide by zero. For 1, 2, 3, 4 with mean 2.5 the squares
// add up to 5, and 5 / 3 is about 1.67.
double Variance(std::span<const double> values, double mean) {
  double s = 0;
  for (double x : values) s += (x - mean) * (x - mean);
  return s / (static_cast<double>(values.size()) - 1.0);
}


void Statistics::Update(std::span<const double> values) {
  size_t n = values.size();
  sum = 0;
  for (double x : values) sum += x;
  if (n > 0) mean = sum / static_cast<double>(n);
  if (n > 1) {
    variance = Variance(values, mean);
    std_dev = std::sqrt(variance);
    std_err = std_dev / std::sqrt(static_cast<double>(n));
  }
  // Without values there is no sample to pick from, and s - 1 below would wrap around.
  if (n == 0) {
    quantiles.fill(std::numeric_limits<double>::quiet_NaN());
    return;
  }
  constexpr size_t kSample = 1000;
  std::vector<double> sample(values.begin(),
                             values.begin() + static_cast<ptrdiff_t>(std::min(n, kSample)));
  codes::Rand r;
  // The fixed seed makes the same values give the same sample, and so the same quantiles, on each
  // call.
  r.Seed(1);
  // Reservoir sampling: the k-th value enters with a chance of 1000 / k, one in two at k = 2000,
  // and replaces a random entry, so each value is equally likely to end up in the sample. Up to
  // 1,000 values the loop does not run and the sample is the whole list.
  for (size_t k = kSample + 1; k <= n; ++k) {
    uint32_t pos = r.Uint32n(static_cast<uint32_t>(k));
    if (pos < kSample) sample[pos] = values[k - 1];
  }
  // Quantiles are picked by rank, so this follows the sampling. Plain < gives std::sort no valid
  // order once a not-a-number value is present.
  std::sort(sample.begin(), sample.end(), RealLess);
  // The ends over all values; not-a-number values take no part unless all are.
  double lo = std::numeric_limits<double>::quiet_NaN(), hi = lo;
  for (double x : values) {
    if (std::isnan(x)) continue;
    if (std::isnan(lo) || x < lo) lo = x;
    if (std::isnan(hi) || x > hi) hi = x;
  }
  size_t s = sample.size();
  for (size_t q = 0; q < quantiles.size(); ++q) {
    // The sample may have missed the extremes, so both ends come from the full pass above.
    if (q == 0) {
      quantiles[q] = lo;
    } else if (q == quantiles.size() - 1) {
      quantiles[q] = hi;
    } else {
      double phi = static_cast<double>(q) / 10.0;
      // The nearest rank, halves rounded up: with 4 values the median is at floor(0.5 x 3 + 0.5) =
      // 2, the third smallest, with no averaging of neighbours.
      size_t at = static_cast<size_t>(std::floor(phi * static_cast<double>(s - 1) + 0.5));
      quantiles[q] = sample[std::min(at, s - 1)];
    }
  }
}

Json Statistics::ToJson() const {
  Json o = Json::object();
  o["s"] = sum;
  o["m"] = mean;
  o["sd"] = std_dev;
  o["se"] = std_err;
  o["v"] = variance;
  o["q"] = quantiles;
  return o;
}

}  // namespace kelto::features
