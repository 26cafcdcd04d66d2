#pragma once

// The odds metrics of the 14-match and any-9 pools: sums, products and the spread of the odds of
// the outcomes a code picks, and the agreement count and sum of two codes (FHit, FSum), which the
// odds conditions and the 14-match chart share. Pure functions over the loaded odds
// (codec/sfc/odds); safe from any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "codec/sfc/odds/odds.h"
#include "features/sfc/metrics.h"
#include "lib/json.h"

namespace kelto::features::sfc {

using Spf = codec::sfc::odds::Spf;

// Entries of a code of games 18 and 17; odds of fewer matches cannot price such a code.
inline constexpr size_t kOddsMatches = 14;

// The request's odds: a missing, non-text or empty value throws "无效赔率: 无效数据", an
// unreadable text "无效赔率: <the odds model's message>", fewer than kOddsMatches matches
// "无效赔率数据".
Spf LoadOdds(const Json* od);
// Throws "无效赔率数据" when the odds have fewer than kOddsMatches matches.
void CheckMatches(const Spf& odds);

// Matches i over the entries of `code` where neither code holds 254 and the two are equal or
// either is 255. `other` is read only as far as it reaches.
int64_t FHit(Outcomes code, Outcomes other);
// The same agreement, adding the entry of `code` at each agreeing match (255 adds 255).
int64_t FSum(Outcomes code, Outcomes other);

// The odds of a run with the outcome of each odds rank per match (rank[k][i]: rank k + 1 of
// match i), so that rank metrics need no ranking per code.
struct RankedOdds {
  Spf odds;
  std::array<std::vector<uint8_t>, 3> rank;

  explicit RankedOdds(Spf loaded);
};

// An odds metric over the entries of one code. Entries 254 and 255 count nowhere.
using OddsFn = double (*)(Outcomes code, const RankedOdds& odds);

double SpSum(Outcomes code, const RankedOdds& odds);
double SpSum3(Outcomes code, const RankedOdds& odds);
double SpSum1(Outcomes code, const RankedOdds& odds);
double SpSum0(Outcomes code, const RankedOdds& odds);
// Sums over the matches where the code picks the outcome of odds rank 1, 2, 3.
double SpSumSp(Outcomes code, const RankedOdds& odds);
double SpSumCp(Outcomes code, const RankedOdds& odds);
double SpSumMp(Outcomes code, const RankedOdds& odds);
// Products; an empty product is 1.
double SpProduct(Outcomes code, const RankedOdds& odds);
double SpProduct3(Outcomes code, const RankedOdds& odds);
double SpProduct1(Outcomes code, const RankedOdds& odds);
double SpProduct0(Outcomes code, const RankedOdds& odds);
double SpProductSp(Outcomes code, const RankedOdds& odds);
double SpProductCp(Outcomes code, const RankedOdds& odds);
double SpProductMp(Outcomes code, const RankedOdds& odds);
// Sample standard deviation of the counted odds; not a number with fewer than two.
double SpStdDev(Outcomes code, const RankedOdds& odds);
// The sum of the squared deviations of v[0, m) from their mean, summed in order: SpStdDev's.
double SquaredDeviations(const double* v, size_t m);
// The least and largest SpStdDev over every code that plays `played` of the first
// kOddsMatches matches, each with outcome 3, 1 or 0, the squares summed as SpStdDev sums them:
// the largest over the codes of each match's least or largest odd (where it lies), the least
// over every code, walked with a bound. The largest of a code off those ends can exceed it by
// the rounding alone, which the range's 1e-8 covers. None for fewer than two played matches,
// or more than the odds have.
std::optional<std::pair<double, double>> SpStdDevSpan(const RankedOdds& odds, size_t played);

}  // namespace kelto::features::sfc
