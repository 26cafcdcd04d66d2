/*
 * Tests codes by an odds metric against a range. BeforeExecute builds the odds record and the
 * limits, and the list run and the check report then read both. The probability variant only
 * replaces the odds in Prepare, so the metric and range code stay shared.
 */
#include "filter/sfc/odds.h"

#include <vector>

#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::sfc {

void FilterOdds::BeforeExecute(std::unique_ptr<Condition> node) {
  odds_ = std::make_unique<features::sfc::RankedOdds>(Prepare(features::sfc::LoadOdds(Odds())));
  Bind(std::move(node));
  limit_ = RangeDoubleAdv();
  limit_.Unmarshal(P());
}

void FilterOdds::ExecuteMulti(codes::FCode& set) {
  for (size_t i = 0; i < set.List().size(); ++i) {
    if (!Keep(set[i].B())) set.Delete(i);
  }
  set.Flush();
  args_->remain_count.store(set.Count(), std::memory_order_relaxed);
}

DebugResult FilterOdds::Debug(codes::CodeView code) {
  const double v = f_(code.B(), *odds_);
  const bool pass = limit_.In(v) != limit_.del;
  Json o = CheckNode(Args(), v, limit_.String());
  o["r"] = pass;
  return {std::move(o), pass};
}

Spf FilterProbability::Prepare(Spf odds) const {
  std::vector<double> numbers;
  numbers.reserve(3 * odds.size());
  for (const codec::sfc::odds::Row& row : odds.Probability()) {
    // Rows are indexed by outcome digit; Load gets each match as win, draw, loss.
    numbers.insert(numbers.end(), {row[3], row[1], row[0]});
  }
  Spf probabilities;
  probabilities.Load(numbers);
  return probabilities;
}

}  // namespace kelto::filter::sfc
