#pragma once

// The lowest and highest prize of a single-match or competitive-football ticket, by the joint
// results of its matches (prize.cpp).
//
// A match's result decides every play at once; what matters of it is its pattern, the set of
// picked options that win. The highest prize is the largest sum, over the joint patterns of all
// matches, of the prizes of the bets that win; the lowest the smallest such sum in which at
// least one bet wins. Pure functions; safe from any thread.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::codec::dc {

// Steps the search of one ticket may take; past them the request is refused.
inline constexpr int64_t kMaxPrizeSteps = 40'000'000;

// Picked options of one match with their odds, in ticket order.
struct MatchPicks {
  struct Option {
    std::string play;  // play code ("SPF", "RSP", "CBF", "JQS", "BQC", …)
    std::string text;  // option text as written
    double odds = 0;
  };
  std::vector<Option> options;
  // The handicap of the match when known (for RSP).
  bool has_handicap = false;
  int handicap = 0;
};

// The win patterns of one match: bit i set when option i wins. With by_scores, plays SPF, RSP,
// CBF, JQS and BQC are decided by every full-time score up to 10 a side and each half-time
// result consistent with it (RSP under the match's handicap, or every handicap from −10 to 10
// when none is known); otherwise each element is its own play whose options exclude one another.
// Distinct patterns, in first-seen order. More than 64 options throw kelto::Error.
std::vector<uint64_t> WinPatterns(const MatchPicks& match, bool by_scores);

// The prize of one bet over k matches from its odds product, at most the cap for k.
struct BetRule {
  double (*bonus)(double) = nullptr;
  double (*cap)(int) = nullptr;  // null: no cap
  double slope = 2;              // bonus(x) ≤ max(2, slope·x + 0.01), used to bound the search
};

struct PrizeSpan {
  double min = 0;
  double max = 0;
};

// Lowest and highest prize for one multiple of the bets weighted by size: weight[k] is how
// many times each k-match sub-combination of the matches is bet (index 0 unused). Results are
// in cents. Past kMaxPrizeSteps throws kelto::Error with a Chinese refusal.
PrizeSpan PrizeBounds(const std::vector<MatchPicks>& matches, const std::vector<int64_t>& weight,
                      const BetRule& rule, bool by_scores);

// One bet of a set, priced on its own: the picked option it takes in each of its matches
// (indices into the matches and their options) and its prize in cents, multiple included.
struct PricedBet {
  std::vector<std::pair<uint32_t, uint32_t>> legs;
  int64_t cents = 0;
};

// As PrizeBounds for a set of bets priced on their own (the optimiser's rows with their
// multiples): the largest and the smallest non-zero sum, over the joint patterns of the
// matches, of the bets whose every option wins. The options' odds are not read.
PrizeSpan JointBounds(const std::vector<MatchPicks>& matches, const std::vector<PricedBet>& bets,
                      bool by_scores);

}  // namespace kelto::codec::dc
