#pragma once

// The bet calculator of the single-match game (19) and, with the table and rule of jczq, of
// competitive football (20): bets, highest prize, the prize of one single ticket, the split
// into printable tickets and into single-option tickets. Mixed tickets (play "ZHH") group
// their elements by match (mixed.cpp).
//
// Counts are exact (GMP); Count() throws kelto::Error when the figure leaves 64 bits. Every
// enumeration is bounded by kMaxOutput and throws kelto::Error past it instead of running on.

#include <gmpxx.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/dc/prize.h"
#include "codec/jc/jc.h"

namespace kelto::codec::dc {

// Most tickets a split may write, and most bets or combinations a prize may visit.
inline constexpr int64_t kMaxOutput = 1'000'000;

// One pass type "M*N": for every combination of M matches, every sub-combination of each leg
// size is bet; N = Σ C(M, k) over the leg sizes.
struct OnePass {
  std::string name;
  int game = 0;
  int num = 0;
  std::vector<uint8_t> len;
};

using PassTable = std::map<std::string, OnePass, std::less<>>;

// A table from pass texts and leg sizes; M and N are read from each text.
PassTable MakePassTable(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);
// The 30 passes of game 19.
const PassTable& DcPassTable();

// Prize of one 2-unit bet from the product of its odds.
using BonusRule = double (*)(double);

// Match key → the odds of its picked options in the order written (a mixed ticket keys each
// element by its text before "=", a plain one by its match key).
using OddsMap = std::map<std::string, std::vector<double>, std::less<>>;
// Match key → handicap of its RSP play.
using HandicapMap = std::map<std::string, int, std::less<>>;

// Odds of one match as stored for competitive football.
struct SpItem {
  std::vector<double> spf, rsp, bqc, cbf, jqs, sxp, sf;
};
using SpList = std::map<std::string, SpItem, std::less<>>;

// The odds of one option of a play; 1 with no record, for a list of another length, a play
// without odds, or a goal count outside the list.
double GetJcZqSp(const SpItem* sp, jc::CodeType play, std::string_view option);

// Rounds to hundredths: trunc(v × 100 + 0.45) / 100.
double RoundTo(double v);
// The game-19 rule: trunc(x × 1.3 × 100 + 0.45) / 100, at least 2.
double Bonus(double x);

// One element of a ticket being cut into single options.
struct RCode {
  std::string key;
  std::vector<std::string> code;

  // "KEY=OPT/OPT": no "=" throws "无效格式:%s".
  void SetString(std::string_view text);
};

// Every single-option ticket of a ticket text, the first element varying slowest; empty when
// an element has no "=". Past kMaxOutput tickets throws.
std::vector<std::string> Split(std::string_view text);

// Orders texts shorter first, equal lengths byte by byte.
void SortTexts(std::vector<std::string>& texts);

// Holds one ticket at a time; belongs to one request.
class Counter {
 public:
  // max_multiple must be at least 1; the table must outlive the calculator. With by_scores
  // the plays of a match are decided together by its score (competitive football).
  Counter(const PassTable& table, int64_t max_multiple, BetRule rule, bool by_scores = false)
      : table_(&table),
        max_multiple_(std::max<int64_t>(max_multiple, 1)),
        rule_(rule),
        by_scores_(by_scores) {}

  // "PLAY|ELEMENTS|PASS,PASS[|MULTIPLE]": fewer than three parts throw "无效单场号码:%s"; a
  // fourth part must be a number; each pass is read by jc::Pass. A ticket whose play is
  // unknown, or with an element that is not "KEY=OPT/OPT" (in a mixed ticket
  // "KEY-PLAY=OPT/OPT" with a plain play), every option non-empty, throws
  // "无效北京单场号码: %s" (竞彩足球 with by_scores) naming the whole line.
  void SetCode(std::string_view text);

  // Bets without the multiple; throws when they do not fit 64 bits.
  int64_t Count() const;
  mpz_class CountBig() const;
  // Lowest and highest prize, multiple included, by the joint results of the matches (prize.h);
  // 0 and 0 without a bet; nothing when a picked option has no odds (missing, NaN or not
  // positive). Throws past kMaxPrizeSteps.
  std::optional<PrizeSpan> Prizes(const OddsMap& odds, const HandicapMap& handicaps = {}) const;
  // Prize of one bet over k matches from its odds product: the rule, cut to the cap for k.
  double BetPrize(double product, int k) const;
  // How many times each k-match sub-combination of n matches is bet, for k = 0..n.
  std::vector<int64_t> LegWeights(size_t n) const;
  // Prize of one bet of a ticket text from stored odds, at most the cap for its matches; 0 for
  // an unreadable text.
  double OneBonus(std::string_view text, const SpList& sp) const;
  // Tickets per pass combination, each written with multiples of at most max_multiple summing
  // to the ticket's multiple, sorted by SortTexts.
  std::vector<std::string> Split() const;
  // Tickets per pass combination with the whole multiple, each cut into single options.
  std::vector<std::string> SplitDs() const;
  std::vector<std::string> GetMatchIDs() const;
  // Tickets per pass combination that Split prints for one piece of the multiple, counted
  // without making them.
  mpz_class TicketCount() const;

  int64_t multiple() const { return multiple_; }
  const std::string& play() const { return play_; }
  const std::vector<std::string>& options() const { return options_; }
  const std::vector<jc::Pass>& passes() const { return passes_; }
  int64_t max_multiple() const { return max_multiple_; }
  bool by_scores() const { return by_scores_; }

 private:
  bool Mixed() const { return play_ == "ZHH"; }
  // The ticket just read has a known play and elements of the form SetCode names.
  bool WellFormed() const;
  // The entry of a pass, or null.
  const OnePass* Lookup(const jc::Pass& pass) const;
  // Bets of one pass over per-element (or per-match) choice counts; none for a pass longer than
  // the matches.
  mpz_class PassCount(const std::vector<mpz_class>& sizes, const jc::Pass& pass) const;
  mpz_class CountHH() const;
  // Tickets per pass combination, each ending with "|".
  std::vector<std::string> Tickets() const;
  std::vector<std::string> TicketsHH() const;
  mpz_class TicketCountHH() const;

  const PassTable* table_;
  int64_t max_multiple_;
  BetRule rule_;
  bool by_scores_;
  int64_t multiple_ = 1;
  std::string play_;
  std::vector<std::string> options_;
  std::vector<jc::Pass> passes_;
};

// A calculator over a pass table, the most multiple per printed ticket and a prize rule.
Counter NewCount(const PassTable& table, int64_t max_multiple, BetRule rule,
                 bool by_scores = false);
// A calculator of game 19: its table, 99 per ticket, Bonus.
Counter NewCountDc();

// Internals shared with mixed.cpp.
namespace detail {

// e_0 .. e_k of the sizes: the elementary symmetric sums.
std::vector<mpz_class> Elementary(const std::vector<mpz_class>& sizes, size_t k);
// Throws the limit error when n exceeds kMaxOutput.
void CheckLimit(const mpz_class& n);
// Calls f with each k-subset of 0..n-1 in lexicographic order.
template <typename F>
void ForEachCombination(size_t n, size_t k, F&& f) {
  if (k > n) return;
  std::vector<size_t> c(k);
  for (size_t i = 0; i < k; ++i) c[i] = i;
  while (true) {
    f(static_cast<const std::vector<size_t>&>(c));
    size_t i = k;
    while (i > 0 && c[i - 1] == n - k + i - 1) --i;
    if (i == 0) return;
    ++c[i - 1];
    for (size_t j = i; j < k; ++j) c[j] = c[j - 1] + 1;
  }
}

}  // namespace detail

}  // namespace kelto::codec::dc
