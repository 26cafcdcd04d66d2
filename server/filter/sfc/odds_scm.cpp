/*
 * Prepares the rank codes from the odds once, in BeforeExecute, so that testing a code costs only
 * a metric call and a range lookup. Debug repeats the comparison Keep makes, the delete inversion
 * included, so a check's verdict matches the run's decision.
 */
#include "filter/sfc/odds_scm.h"

#include <algorithm>

#include "filter/pattern.h"

namespace kelto::filter::sfc {

using features::sfc::LdMaxB;

int64_t PairRun(Outcomes code, Outcomes pair) { return LdMaxB(pair, code); }

void FilterOddsScm::BeforeExecute(std::unique_ptr<Condition> node) {
  code_ = RankCode(features::sfc::LoadOdds(Odds()));
  Bind(std::move(node));
  limit_ = RangeAdv();
  // One flag per metric value from 0 to max_, but at least ten: max_ 14 gives 15 flags, max_ 4
  // still gives 10.
  limit_.hit.assign(static_cast<size_t>(std::max<int64_t>(max_ + 1, 10)), 0);
  limit_.refuse_outside = false;
  limit_.Unmarshal(P());
}

DebugResult FilterOddsScm::Debug(codes::CodeView code) {
  const int64_t v = f_(code.B(), code_.B());
  const bool pass = limit_.In(v) != limit_.del;
  Json o = CheckNode(Args(), v, limit_.String());
  o["r"] = pass;
  return {std::move(o), pass};
}

void FilterOddsScmDiff::BeforeExecute(std::unique_ptr<Condition> node) {
  const Spf odds = features::sfc::LoadOdds(Odds());
  a_ = odds.Ott(rank_a_);
  b_ = odds.Ott(rank_b_);
  Bind(std::move(node));
  limit_ = RangeIntAdv();
  limit_.Unmarshal(P());
}

DebugResult FilterOddsScmDiff::Debug(codes::CodeView code) {
  // The sign matters: 5 hits on rank A and 8 on rank B give -3, which a range of -3 to 0 accepts.
  const int64_t v = Value(code.B());
  const bool pass = limit_.In(v) != limit_.del;
  Json o = CheckNode(Args(), v, limit_.String());
  o["r"] = pass;
  return {std::move(o), pass};
}

}  // namespace kelto::filter::sfc
