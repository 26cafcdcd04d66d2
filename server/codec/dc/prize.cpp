#include "codec/dc/prize.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "lib/error.h"

namespace kelto::codec::dc {

namespace {

// Most patterns one match may have when its plays are not decided by scores.
constexpr size_t kMaxPatterns = 1 << 16;
constexpr int kMaxGoals = 10;

[[noreturn]] void TooHeavy() { throw Error("奖金计算量过大，请减少场次、选项或过关方式"); }

char ResultOf(int diff) { return diff > 0 ? '3' : diff == 0 ? '1' : '0'; }

// A score with its own correct-score option; the others are 胜其它, 平其它 and 负其它.
bool NamedScore(int h, int a) {
  if (h == a) return h <= 3;
  return std::max(h, a) <= 5 && std::min(h, a) <= 2;
}

std::string ScoreText(int h, int a) {
  if (NamedScore(h, a)) return fmt::format("{}{}", h, a);
  return h > a ? "90" : h == a ? "99" : "09";
}

bool ScoredPlay(std::string_view play) {
  return play == "SPF" || play == "RSP" || play == "CBF" || play == "JQS" || play == "BQC";
}

int GoalsOf(std::string_view text) {
  int goals = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), goals);
  return ec == std::errc() && end == text.data() + text.size() ? goals : -1;
}

// Outcomes of a play, when known: a pick of every one leaves no result that wins nothing.
size_t OutcomeCount(std::string_view play) {
  if (play == "SPF" || play == "RSP") return 3;
  if (play == "SF") return 2;
  if (play == "SXP") return 4;
  if (play == "JQS") return 8;
  if (play == "BQC") return 9;
  return 0;
}

std::vector<uint64_t> ScorePatterns(const MatchPicks& match) {
  bool has_rsp = false;
  std::vector<int> goals(match.options.size(), -1);
  for (size_t i = 0; i < match.options.size(); ++i) {
    const MatchPicks::Option& o = match.options[i];
    has_rsp = has_rsp || o.play == "RSP";
    if (o.play == "JQS") goals[i] = GoalsOf(o.text);
  }
  std::vector<int> handicaps;
  if (!has_rsp || match.has_handicap) {
    handicaps.push_back(match.handicap);
  } else {
    for (int g = -kMaxGoals; g <= kMaxGoals; ++g) {
      if (g != 0) handicaps.push_back(g);
    }
  }
  std::vector<uint64_t> out;
  for (int h = 0; h <= kMaxGoals; ++h) {
    for (int a = 0; a <= kMaxGoals; ++a) {
      const char full = ResultOf(h - a);
      const std::string score = ScoreText(h, a);
      for (char half : {'3', '1', '0'}) {
        if ((half == '3' && h < 1) || (half == '0' && a < 1)) continue;
        const char half_full[2] = {half, full};
        for (int g : handicaps) {
          const char let = ResultOf(h + g - a);
          uint64_t mask = 0;
          for (size_t i = 0; i < match.options.size(); ++i) {
            const MatchPicks::Option& o = match.options[i];
            bool wins = false;
            if (o.play == "SPF") {
              wins = o.text.size() == 1 && o.text[0] == full;
            } else if (o.play == "RSP") {
              wins = o.text.size() == 1 && o.text[0] == let;
            } else if (o.play == "JQS") {
              wins = goals[i] >= 0 && goals[i] == std::min(h + a, 7);
            } else if (o.play == "BQC") {
              wins = o.text == std::string_view(half_full, 2);
            } else {
              wins = o.text == score;
            }
            if (wins) mask |= uint64_t{1} << i;
          }
          if (std::find(out.begin(), out.end(), mask) == out.end()) out.push_back(mask);
        }
      }
    }
  }
  return out;
}

// Each play on its own: one of its distinct option texts wins, or (unless every outcome of a
// known play is picked) none.
std::vector<uint64_t> ExclusivePatterns(const MatchPicks& match) {
  std::vector<uint64_t> out = {0};
  std::vector<std::string_view> plays;
  for (const MatchPicks::Option& o : match.options) {
    if (std::find(plays.begin(), plays.end(), o.play) == plays.end()) plays.push_back(o.play);
  }
  for (std::string_view play : plays) {
    std::vector<uint64_t> choices;
    std::vector<std::string_view> texts;
    for (size_t i = 0; i < match.options.size(); ++i) {
      const MatchPicks::Option& o = match.options[i];
      if (o.play != play) continue;
      auto it = std::find(texts.begin(), texts.end(), o.text);
      if (it == texts.end()) {
        texts.push_back(o.text);
        choices.push_back(0);
        it = texts.end() - 1;
      }
      choices[static_cast<size_t>(it - texts.begin())] |= uint64_t{1} << i;
    }
    if (texts.size() < OutcomeCount(play) || OutcomeCount(play) == 0) choices.push_back(0);
    std::vector<uint64_t> next;
    for (uint64_t base : out) {
      for (uint64_t c : choices) next.push_back(base | c);
    }
    if (next.size() > kMaxPatterns) TooHeavy();
    out = std::move(next);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

struct Pattern {
  std::vector<double> odds;  // of the winning options, in ticket order
  double sum = 0;
};

// For the highest prize only patterns no other one contains; for the lowest only the empty one
// and the non-empty ones that contain no other non-empty one.
std::vector<Pattern> Keep(const MatchPicks& match, const std::vector<uint64_t>& masks,
                          bool highest) {
  std::vector<Pattern> out;
  for (uint64_t m : masks) {
    bool drop = false;
    for (uint64_t other : masks) {
      if (other == m) continue;
      if (highest ? (m & other) == m : other != 0 && m != 0 && (m & other) == other) {
        drop = true;
        break;
      }
    }
    if (drop) continue;
    Pattern p;
    for (size_t i = 0; i < match.options.size(); ++i) {
      if ((m >> i) & 1) {
        p.odds.push_back(match.options[i].odds);
        p.sum += match.options[i].odds;
      }
    }
    out.push_back(std::move(p));
  }
  // Likely winners first: the richest patterns for the highest prize, the poorest for the lowest.
  std::sort(out.begin(), out.end(), [highest](const Pattern& a, const Pattern& b) {
    return highest ? a.sum > b.sum : a.sum < b.sum;
  });
  return out;
}

// Sums of prizes in cents, exact: a prize is a whole number of cents.
using Cents = __int128;

// Depth-first search over one pattern per match. Each level keeps, per size j, the odds
// products of the partial bets over j of the matches decided so far that a later match may
// still extend into a bet; a bet's prize is added once all its matches are decided.
class Search {
 public:
  Search(const std::vector<std::vector<Pattern>>& patterns, const std::vector<int64_t>& weight,
         const BetRule& rule, bool highest)
      : patterns_(patterns), weight_(weight), rule_(rule), highest_(highest) {
    n_ = patterns_.size();
    for (size_t k = 1; k < weight_.size(); ++k) {
      if (weight_[k] > 0) kmax_ = k;
    }
    cap_.assign(kmax_ + 1, std::numeric_limits<double>::infinity());
    for (size_t k = 1; k <= kmax_ && rule_.cap != nullptr; ++k) {
      cap_[k] = rule_.cap(static_cast<int>(k));
    }
    // Suffix bounds: elementary sums of the largest pattern size and odds sum of each match.
    double min_odds = std::numeric_limits<double>::infinity();
    size_max_.assign(n_ + 1, std::vector<double>(kmax_ + 1, 0));
    sum_max_.assign(n_ + 1, std::vector<double>(kmax_ + 1, 0));
    size_max_[n_][0] = sum_max_[n_][0] = 1;
    for (size_t s = n_; s-- > 0;) {
      double c = 0, e = 0;
      for (const Pattern& p : patterns_[s]) {
        c = std::max(c, static_cast<double>(p.odds.size()));
        e = std::max(e, p.sum);
        for (double x : p.odds) min_odds = std::min(min_odds, x);
      }
      for (size_t t = 0; t <= kmax_; ++t) {
        size_max_[s][t] = size_max_[s + 1][t] + (t > 0 ? size_max_[s + 1][t - 1] * c : 0);
        sum_max_[s][t] = sum_max_[s + 1][t] + (t > 0 ? sum_max_[s + 1][t - 1] * e : 0);
      }
    }
    slack_ = min_odds >= 1 && rule_.slope * min_odds >= 2 ? 0.01 : 2;
    levels_.assign(n_ + 1, std::vector<std::vector<double>>(kmax_ + 1));
    levels_[0][0] = {1};
    best_ = highest_ ? 0 : kNone;
  }

  // The best sum in cents; for the lowest, -1 when no joint pattern wins anything.
  Cents Run() {
    if (kmax_ == 0) return 0;
    Visit(0, 0);
    return best_ == kNone ? -1 : best_;
  }

 private:
  void Step(int64_t n = 1) {
    steps_ += n;
    if (steps_ > kMaxPrizeSteps) TooHeavy();
  }

  Cents Prize(double product, size_t k) const {
    const double prize = std::min(cap_[k], rule_.bonus(product));
    if (!(prize < 1e15)) TooHeavy();
    return static_cast<Cents>(std::llround(prize * 100));
  }

  // Whether a partial bet of size j, with `left` matches still to decide, can become a bet.
  bool Useful(size_t j, size_t left) const {
    for (size_t k = j + 1; k <= std::min(kmax_, j + left); ++k) {
      if (weight_[k] > 0) return true;
    }
    return false;
  }

  // Largest prize still to come from the partial bets of level d.
  double Bound(size_t d) {
    double total = 0;
    const size_t left = n_ - d;
    for (size_t j = 0; j <= kmax_; ++j) {
      const std::vector<double>& list = levels_[d][j];
      if (list.empty()) continue;
      for (size_t k = j + 1; k <= std::min(kmax_, j + left); ++k) {
        if (weight_[k] == 0) continue;
        const double count = size_max_[d][k - j];
        if (count == 0) continue;  // no completion wins
        const double odds = sum_max_[d][k - j];
        const double w = static_cast<double>(weight_[k]);
        Step(static_cast<int64_t>(list.size()));
        for (double q : list) {
          total += w * std::min(cap_[k] * count, rule_.slope * q * odds + slack_ * count) * 100;
        }
      }
    }
    return total;
  }

  void Offer(Cents sum) {
    if (highest_) {
      best_ = std::max(best_, sum);
    } else if (sum > 0 && (best_ == kNone || sum < best_)) {
      best_ = sum;
    }
  }

  void Visit(size_t d, Cents fixed) {
    Step();
    // A prize is never negative: what is fixed can only grow.
    if (!highest_ && best_ != kNone && fixed >= best_) return;
    if (d == n_) {
      Offer(fixed);
      return;
    }
    if (highest_ && d > 0 && static_cast<double>(fixed) + Bound(d) <= static_cast<double>(best_)) {
      return;
    }
    const size_t left = n_ - d - 1;
    for (const Pattern& p : patterns_[d]) {
      Cents sum = fixed;
      bool open = false;
      std::vector<std::vector<double>>& next = levels_[d + 1];
      for (size_t j = 0; j <= kmax_; ++j) {
        next[j].clear();
        if (Useful(j, left)) next[j] = levels_[d][j];
      }
      for (size_t j = 1; j <= kmax_; ++j) {
        const std::vector<double>& from = levels_[d][j - 1];
        if (from.empty() || p.odds.empty()) continue;
        Step(static_cast<int64_t>(from.size() * p.odds.size()));
        const bool keep = Useful(j, left);
        const Cents w = weight_[j];
        for (double q : from) {
          for (double x : p.odds) {
            const double product = q * x;
            if (w > 0) sum += w * Prize(product, j);
            if (keep) next[j].push_back(product);
          }
        }
      }
      for (const std::vector<double>& list : next) open = open || !list.empty();
      if (!open || d + 1 == n_) {
        // Nothing left to extend: the remaining matches change no sum.
        Offer(sum);
        continue;
      }
      Visit(d + 1, sum);
    }
  }

  const std::vector<std::vector<Pattern>>& patterns_;
  const std::vector<int64_t>& weight_;
  const BetRule& rule_;
  bool highest_;
  size_t n_ = 0;
  size_t kmax_ = 0;
  std::vector<double> cap_;
  std::vector<std::vector<double>> size_max_, sum_max_;
  double slack_ = 2;
  std::vector<std::vector<std::vector<double>>> levels_;
  static constexpr Cents kNone = -1;
  Cents best_ = 0;
  int64_t steps_ = 0;
};

// Depth-first search over one pattern per match for bets priced on their own. A bet stays
// alive while every option of it decided so far wins; its prize counts once its last match is
// decided.
class JointSearch {
 public:
  JointSearch(const std::vector<std::vector<uint64_t>>& patterns,
              const std::vector<PricedBet>& bets, bool highest)
      : patterns_(patterns), bets_(bets), highest_(highest), by_match_(patterns.size()) {
    last_.assign(bets.size(), 0);
    for (size_t b = 0; b < bets.size(); ++b) {
      for (const auto& [match, option] : bets[b].legs) {
        by_match_[match].push_back({b, option});
        last_[b] = std::max<size_t>(last_[b], match);
      }
      open_ += bets[b].cents;
    }
    alive_.assign(bets.size(), 1);
  }

  Cents Run() {
    best_ = highest_ ? 0 : -1;
    Visit(0, 0, open_);
    return best_;
  }

 private:
  // fixed: prizes of the live bets all of whose matches are decided; open: of every live bet.
  void Visit(size_t d, Cents fixed, Cents open) {
    if (++steps_ > kMaxPrizeSteps) TooHeavy();
    if (highest_ ? open <= best_ : (best_ >= 0 && fixed >= best_) || open == 0) return;
    if (d == patterns_.size()) {
      if (highest_) {
        best_ = std::max(best_, fixed);
      } else if (fixed > 0 && (best_ < 0 || fixed < best_)) {
        best_ = fixed;
      }
      return;
    }
    std::vector<size_t> killed;
    for (uint64_t mask : patterns_[d]) {
      Cents f = fixed, o = open;
      killed.clear();
      steps_ += static_cast<int64_t>(by_match_[d].size());
      for (const auto& [b, option] : by_match_[d]) {
        if (!alive_[b]) continue;
        if ((mask >> option) & 1) {
          if (last_[b] == d) f += bets_[b].cents;
        } else {
          alive_[b] = 0;
          killed.push_back(b);
          o -= bets_[b].cents;
        }
      }
      Visit(d + 1, f, o);
      for (size_t b : killed) alive_[b] = 1;
    }
  }

  const std::vector<std::vector<uint64_t>>& patterns_;
  const std::vector<PricedBet>& bets_;
  bool highest_;
  std::vector<std::vector<std::pair<size_t, uint32_t>>> by_match_;
  std::vector<size_t> last_;
  std::vector<char> alive_;
  Cents open_ = 0;
  Cents best_ = 0;
  int64_t steps_ = 0;
};

// Only the patterns no other one contains.
std::vector<uint64_t> Maximal(const std::vector<uint64_t>& masks) {
  std::vector<uint64_t> out;
  for (uint64_t m : masks) {
    bool inside = false;
    for (uint64_t other : masks) inside = inside || (other != m && (m & other) == m);
    if (!inside) out.push_back(m);
  }
  return out;
}

}  // namespace

std::vector<uint64_t> WinPatterns(const MatchPicks& match, bool by_scores) {
  if (match.options.size() > 64) TooHeavy();
  const bool scored = by_scores && std::all_of(match.options.begin(), match.options.end(),
                                               [](const auto& o) { return ScoredPlay(o.play); });
  return scored ? ScorePatterns(match) : ExclusivePatterns(match);
}

PrizeSpan PrizeBounds(const std::vector<MatchPicks>& matches, const std::vector<int64_t>& weight,
                      const BetRule& rule, bool by_scores) {
  std::vector<std::vector<Pattern>> high, low;
  for (const MatchPicks& m : matches) {
    std::vector<uint64_t> masks = WinPatterns(m, by_scores);
    high.push_back(Keep(m, masks, true));
    low.push_back(Keep(m, masks, false));
  }
  const Cents high_cents = Search(high, weight, rule, true).Run();
  if (high_cents <= 0) return PrizeSpan{};
  const Cents low_cents = std::max<Cents>(Search(low, weight, rule, false).Run(), 0);
  return PrizeSpan{.min = static_cast<double>(low_cents) / 100,
                   .max = static_cast<double>(high_cents) / 100};
}

}  // namespace kelto::codec::dc

namespace kelto::codec::dc {

PrizeSpan JointBounds(const std::vector<MatchPicks>& matches, const std::vector<PricedBet>& bets,
                      bool by_scores) {
  std::vector<std::vector<uint64_t>> all, high;
  for (const MatchPicks& m : matches) {
    all.push_back(WinPatterns(m, by_scores));
    high.push_back(Maximal(all.back()));
  }
  const Cents most = JointSearch(high, bets, true).Run();
  if (most <= 0) return PrizeSpan{};
  const Cents least = std::max<Cents>(JointSearch(all, bets, false).Run(), 0);
  return PrizeSpan{.min = static_cast<double>(least) / 100, .max = static_cast<double>(most) / 100};
}

}  // namespace kelto::codec::dc
