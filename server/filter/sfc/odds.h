#pragma once

// The odds conditions of the 14-match and any-9 pools: an odds metric of features/sfc/odds (sums,
// products and the spread of the odds of the outcomes a code picks) in a range (FilterOdds), the
// same over the implied probabilities (FilterProbability). The odds come from the request's "od"
// (codec/sfc/odds).
//
// Thread-safety: after BeforeExecute the modules only read their records, so the workers of a
// parallel group run may call Execute and Select at once.

#include <memory>

#include "codec/sfc/odds/odds.h"
#include "features/sfc/metrics.h"
#include "features/sfc/odds.h"
#include "filter/kinds.h"
#include "lib/range.h"

namespace kelto::filter::sfc {

// The outcomes of one pool code, as the metrics read them.
using features::sfc::Outcomes;

using Spf = codec::sfc::odds::Spf;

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
  explicit FilterOdds(features::sfc::OddsFn f) : f_(f) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  // At the top level the keep test runs over the whole list.
  void ExecuteMulti(codes::FCode& set) override;
  SetStep Step() const override { return SetStep::kWholeSet; }
  DebugResult Debug(codes::CodeView code) override;
  bool Keep(Outcomes code) const { return limit_.In(f_(code, *odds_)) != limit_.del; }

 protected:
  // The loaded odds become the odds the metric reads.
  virtual Spf Prepare(Spf odds) const { return odds; }

 private:
  features::sfc::OddsFn f_;
  RangeDoubleAdv limit_;
  std::unique_ptr<features::sfc::RankedOdds> odds_;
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
