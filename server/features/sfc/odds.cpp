/*
 * Scores a code by the odds of the outcomes it picks. LoadOdds reads and checks the odds,
 * RankedOdds ranks each match's outcomes once, and the Sp functions then take that object for each
 * code. Plain and per-outcome metrics go straight to the odds model, while the rank metrics and
 * SpStdDev walk the code through Priced. FHit and FSum compare two codes and need no odds.
 */
#include "features/sfc/odds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "codec/sfc/sfc.h"
#include "lib/error.h"

namespace kelto::features::sfc {

namespace {

// Calls take(i, outcome, odds) for every entry 3, 1 or 0 that the odds have a row for.
template <class Take>
void Priced(Outcomes code, const Spf& odds, Take&& take) {
  const std::vector<codec::sfc::odds::Row>& rows = odds.B();
  const size_t n = std::min(code.size(), rows.size());
  for (size_t i = 0; i < n; ++i) {
    const uint8_t e = code[i];
    // A row is indexed by the outcome itself, so this test also keeps 254 and 255 from serving as
    // an index.
    if (e == 3 || e == 1 || e == 0) take(i, e, rows[i][e]);
  }
}

// kRank counts from 0, so SumRank<0> adds the odds where the code picks the outcome of rank 1.
template <int kRank>
double SumRank(Outcomes code, const RankedOdds& o) {
  double s = 0;
  Priced(code, o.odds, [&](size_t i, uint8_t e, double v) { s += e == o.rank[kRank][i] ? v : 0; });
  return s;
}

template <int kRank>
double ProductRank(Outcomes code, const RankedOdds& o) {
  double p = 1;
  // A pick of another rank multiplies by 1 and so drops out.
  Priced(code, o.odds, [&](size_t i, uint8_t e, double v) { p *= e == o.rank[kRank][i] ? v : 1; });
  return p;
}

bool Agree(uint8_t a, uint8_t b) {
  using codec::sfc::kAnyOutcome;
  using codec::sfc::kNotPlayed;
  // 254 is ruled out first; otherwise two unplayed matches would agree as equal bytes, and 255
  // would agree with 254.
  return a != kNotPlayed && b != kNotPlayed && (a == b || a == kAnyOutcome || b == kAnyOutcome);
}

}  // namespace

Spf LoadOdds(const Json* od) {
  Spf odds;
  try {
    odds.Unmarshal(od);
  } catch (const Error& e) {
    throw Error(std::string("无效赔率: ") + e.what());
  }
  // Runs outside the try block, so its message does not get the prefix added above.
  CheckMatches(odds);
  return odds;
}

void CheckMatches(const Spf& odds) {
  if (odds.size() < kOddsMatches) throw Error("无效赔率数据");
}

int64_t FHit(Outcomes code, Outcomes other) {
  int64_t n = 0;
  const size_t len = std::min(code.size(), other.size());
  for (size_t i = 0; i < len; ++i) n += Agree(code[i], other[i]) ? 1 : 0;
  return n;
}

int64_t FSum(Outcomes code, Outcomes other) {
  int64_t s = 0;
  const size_t len = std::min(code.size(), other.size());
  // The entry added comes from code, so the argument order matters: 255 against 3 adds 255, but 3
  // against 255 adds 3.
  for (size_t i = 0; i < len; ++i) s += Agree(code[i], other[i]) ? code[i] : 0;
  return s;
}

RankedOdds::RankedOdds(Spf loaded) : odds(std::move(loaded)) {
  // Reads the member odds, because loaded has already been moved from.
  for (int k = 0; k < 3; ++k) {
    rank[k].resize(odds.size());
    for (size_t i = 0; i < odds.size(); ++i) rank[k][i] = codec::sfc::odds::OTT(odds.B()[i], k);
  }
}

double SpSum(Outcomes code, const RankedOdds& o) { return o.odds.Sum(code); }
double SpSum3(Outcomes code, const RankedOdds& o) { return o.odds.SumBy(code, 3); }
double SpSum1(Outcomes code, const RankedOdds& o) { return o.odds.SumBy(code, 1); }
double SpSum0(Outcomes code, const RankedOdds& o) { return o.odds.SumBy(code, 0); }
double SpSumSp(Outcomes code, const RankedOdds& o) { return SumRank<0>(code, o); }
double SpSumCp(Outcomes code, const RankedOdds& o) { return SumRank<1>(code, o); }
double SpSumMp(Outcomes code, const RankedOdds& o) { return SumRank<2>(code, o); }
double SpProduct(Outcomes code, const RankedOdds& o) { return o.odds.Product(code); }
double SpProduct3(Outcomes code, const RankedOdds& o) { return o.odds.ProductBy(code, 3); }
double SpProduct1(Outcomes code, const RankedOdds& o) { return o.odds.ProductBy(code, 1); }
double SpProduct0(Outcomes code, const RankedOdds& o) { return o.odds.ProductBy(code, 0); }
double SpProductSp(Outcomes code, const RankedOdds& o) { return ProductRank<0>(code, o); }
double SpProductCp(Outcomes code, const RankedOdds& o) { return ProductRank<1>(code, o); }
double SpProductMp(Outcomes code, const RankedOdds& o) { return ProductRank<2>(code, o); }

double SpStdDev(Outcomes code, const RankedOdds& o) {
  double sum = 0;
  size_t m = 0;
  Priced(code, o.odds, [&](size_t, uint8_t, double v) {
    sum += v;
    ++m;
  });
  // Returns before m - 1 can become 0 or, for m = 0, wrap around.
  if (m < 2) return std::numeric_limits<double>::quiet_NaN();
  const double mean = sum / static_cast<double>(m);
  double sq = 0;
  // The distances need the finished mean, hence a second pass over the same odds.
  Priced(code, o.odds, [&](size_t, uint8_t, double v) { sq += (v - mean) * (v - mean); });
  return std::sqrt(sq / static_cast<double>(m - 1));
}

}  // namespace kelto::features::sfc
