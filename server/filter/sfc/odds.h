#pragma once

// The odds conditions of the 14-match and any-9 pools: sums, products and the spread of the
// odds of the outcomes a code picks (FilterOdds), the same over the implied probabilities
// (FilterProbability), and the agreement count and sum of two codes (FHit, FSum) that the
// odds-rank conditions share. The odds come from the request's "od" (codec/sfc/odds).
//
// Thread-safety: after BeforeExecute the modules only read their records, so the workers of a
// parallel group run may call Execute and Select at once.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "codec/sfc/odds/odds.h"
#include "features/sfc/metrics.h"
#include "filter/kinds.h"
#include "filter/range.h"

namespace kelto::filter::sfc {

// The outcomes of one pool code, as the metrics read them.
using features::sfc::Outcomes;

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

// Execute and Select of a per-code kind from its Keep(bytes), called without a virtual
// dispatch per code.
template <class Self>
class KeepKind : public SingleCodeKind {
 public:
  bool Execute(codes::CodeView code) override { return self().Keep(code.B()); }
  void Select(const Batch& batch, Selection& sel) override {
    const Self& s = self();
    Narrow(batch, sel, [&s](Outcomes b) { return s.Keep(b); });
  }

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
};

// Keeps the codes whose metric v has n <= v <= x + 1e-8 ("p": {"v": {"n", "x"}, "d"}),
// inverted by "d"; not a number is never in range. Check report: "v" the value, "f"
// "保留|%f~%f", "r" the verdict.
class FilterOdds : public KeepKind<FilterOdds> {
 public:
  explicit FilterOdds(OddsFn f) : f_(f) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  // At the top level the keep test runs over the whole list.
  void ExecuteMulti(codes::FCode& set) override;
  DebugResult Debug(codes::CodeView code) override;
  bool Keep(Outcomes code) const { return limit_.In(f_(code, *odds_)) != limit_.del; }

 protected:
  // The loaded odds become the odds the metric reads.
  virtual Spf Prepare(Spf odds) const { return odds; }

 private:
  OddsFn f_;
  RangeDoubleAdv limit_;
  std::unique_ptr<RankedOdds> odds_;
};

// FilterOdds over the probability rows of the odds (each match's 1/odds normalised; all 0
// when one of its odds is 0).
class FilterProbability : public FilterOdds {
 public:
  using FilterOdds::FilterOdds;

 protected:
  Spf Prepare(Spf odds) const override;
};

}  // namespace kelto::filter::sfc
