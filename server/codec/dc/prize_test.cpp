/*
 * Checks the prize span of competitive-football tickets from ticket text through to the lowest and
 * highest amount. Hand-worked tickets pin down rounding, caps, handicaps and tickets without bets.
 * Seeded random tickets are then compared with a brute-force reference that lists every joint
 * result and every bet, with its own rules for what wins. The last test builds a ticket so large
 * that the search must refuse it.
 */
#include "codec/dc/prize.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "codec/dc/dc.h"
#include "codec/jczq/jczq.h"
#include "codec/test_util.h"

namespace kelto::codec::dc {
namespace {

using codec::testing::ErrorOf;

// Prices a ticket from its text. The result is empty when odds are missing, so callers that
// dereference it directly must supply odds for every option.
std::optional<PrizeSpan> JcZqPrizes(std::string_view text, const OddsMap& odds,
                                    const HandicapMap& handicaps = {}) {
  Counter c = jczq::NewCountJcZq();
  c.SetCode(text);
  return c.Prizes(odds, handicaps);
}

TEST(PrizeTest, JointResults) {
  struct Row {
    const char* text;
    OddsMap odds;
    int64_t bets;
    double low, high;
  };
  // Amounts are for bets of 2 元. In the first row 2.56 × 2.76 = 7.0656 becomes 7.07 and pays
  // 14.14, and 9.15 × 2.76 pays 50.50; the two never add up. In the 4*1 row the cap of 500,000
  // holds for each bet before the multiple of 3. In the last row a 6:1 wins 90, SPF 3 and JQS 7
  // for 223, while a 1:0 wins only the SPF pick for 3.
  const Row rows[] = {
      // A home win has a goal: 1-SPF and 1-JQS=0 never win together.
      {"ZHH|1-SPF=3,1-JQS=0,2-SPF=1|2*1|1",
       {{"1-SPF", {2.56}}, {"1-JQS", {9.15}}, {"2-SPF", {2.76}}},
       2,
       14.14,
       50.50},
      // Draw, win, loss: 13.44 + 11.84 + 7.76; the least 1.5 × 1.85 = 2.775 → 2.77 → 5.54.
      {"SPF|1=3/1,2=3,3=0|2*1|1",
       {{"1", {1.50, 3.20}}, {"2", {2.10}}, {"3", {1.85}}},
       5,
       5.54,
       33.04},
      // 负胜 with three goals in match 2: 12.96 + 180.00.
      {"ZHH|1-SPF=3,1-BQC=03/33,2-JQS=2/3|2*1|1",
       {{"1-SPF", {1.80}}, {"1-BQC", {25.00, 3.10}}, {"2-JQS", {3.30, 3.60}}},
       6,
       11.88,
       192.96},
      // Caps per 2-元 bet: 200,000 over 2 or 3 matches, 500,000 over 4 or 5, 1,000,000 over 6+.
      {"CBF|1=52,2=52|2*1|1", {{"1", {500}}, {"2", {450}}}, 1, 200000, 200000},
      {"CBF|1=52,2=52,3=25,4=52|4*1|3",
       {{"1", {150}}, {"2", {150}}, {"3", {200}}, {"4", {150}}},
       1,
       1500000,
       1500000},
      {"SPF|1=3,2=3,3=3,4=3,5=3,6=3|6*1|1",
       {{"1", {15}}, {"2", {15}}, {"3", {15}}, {"4", {15}}, {"5", {15}}, {"6", {15}}},
       1,
       1000000,
       1000000},
      {"SPF|1=3|1*1|1", {{"1", {60000}}}, 1, 100000, 100000},
      // A bet needs as many matches as its pass.
      {"SPF|1=3/1|2*1|1", {{"1", {1.5, 3.2}}}, 0, 0, 0},
      {"ZHH|1-SPF=3,1-RSP=0|2*1|1", {{"1-SPF", {1.5}}, {"1-RSP", {3}}}, 0, 0, 0},
      {"ZHH|1-SPF=3,1-RSP=0,2-SPF=1|3*1|1", {}, 0, 0, 0},
      // A correct score decides 胜平负 and 总进球 too; the other classes are reached.
      {"ZHH|1-CBF=90/21,1-SPF=3,1-JQS=7|1*1|1",
       {{"1-CBF", {80, 8}}, {"1-SPF", {1.5}}, {"1-JQS", {30}}},
       4,
       3,
       2 * 80 + 3 + 60},
  };
  for (const Row& row : rows) {
    Counter c = jczq::NewCountJcZq();
    c.SetCode(row.text);
    // The number of bets is checked on its own, so a wrong expansion shows up apart from a wrong
    // price.
    EXPECT_EQ(c.Count(), row.bets) << row.text;
    std::optional<PrizeSpan> got = c.Prizes(row.odds);
    ASSERT_TRUE(got) << row.text;
    EXPECT_NEAR(got->min, row.low, 1e-9) << row.text;
    EXPECT_NEAR(got->max, row.high, 1e-9) << row.text;
  }
}

TEST(PrizeTest, Handicap) {
  // Home −1: a one-goal home win is an RSP draw, so 1-SPF=3 and 1-RSP=1 win together there.
  const char* text = "ZHH|1-SPF=3,1-RSP=1|1*1|1";
  OddsMap odds = {{"1-SPF", {2}}, {"1-RSP", {3}}};
  EXPECT_NEAR(JcZqPrizes(text, odds, {{"1", -1}})->max, 10, 1e-9);
  // With a goal added, every home win stays an RSP win, so the two picks exclude each other: the
  // highest is 3 × 2 = 6 and the lowest 2 × 2 = 4.
  EXPECT_NEAR(JcZqPrizes(text, odds, {{"1", 1}})->max, 6, 1e-9);
  EXPECT_NEAR(JcZqPrizes(text, odds, {{"1", 1}})->min, 4, 1e-9);
  // Unknown, every handicap is possible.
  EXPECT_NEAR(JcZqPrizes(text, odds)->max, 10, 1e-9);
}

// The reference: every joint result of the matches (scores up to 7 a side, each consistent
// half time), every bet written out by its pass.
struct Result {
  int h, a;
  // The half-time result, written '3', '1' or '0' like the full-time one.
  char half;
};

// Decides a single option from a single result, apart from the pattern code under test. Any play
// not named here is taken as a correct score.
bool Wins(const std::string& play, const std::string& option, const Result& r, int handicap) {
  auto result = [](int d) { return d > 0 ? '3' : d == 0 ? '1' : '0'; };
  if (play == "SPF") return option[0] == result(r.h - r.a);
  if (play == "RSP") return option[0] == result(r.h + handicap - r.a);
  // Seven goals or more share the option "7".
  if (play == "JQS") return std::stoi(option) == std::min(r.h + r.a, 7);
  // The half-time character comes first: "03" is behind at half time and ahead at the end.
  if (play == "BQC") return option == std::string{r.half, result(r.h - r.a)};
  std::string score = fmt::format("{}{}", r.h, r.a);
  // Scores without an option of their own fall into the three other classes: 5:3 becomes "90" and
  // 4:4 becomes "99".
  bool named = r.h == r.a ? r.h <= 3 : std::max(r.h, r.a) <= 5 && std::min(r.h, r.a) <= 2;
  if (!named) score = r.h > r.a ? "90" : r.h == r.a ? "99" : "09";
  return option == score;
}

struct Pick {
  // Must equal the position of the match in the outer vector, because the reference uses it to
  // find the result drawn for that match.
  size_t match;
  std::string play, option;
  double odds;
  std::vector<char> wins;  // per joint result of its match
};

// Returns the bounds through low and high. It appends to the wins of each pick, so a set of
// matches can be passed only once, and every match needs at least one pick. The same handicap
// applies to all matches.
void Reference(std::vector<std::vector<Pick>>& matches, int x, const std::vector<int>& legs,
               int handicap, double& low, double& high, int goals = 7) {
  std::vector<Result> results;
  for (int h = 0; h <= goals; ++h) {
    for (int a = 0; a <= goals; ++a) {
      for (char half : {'3', '1', '0'}) {
        // A side can lead at half time only if it scores in the match. This leaves 176 results per
        // match with seven goals a side and 65 with four.
        if ((half == '3' && h == 0) || (half == '0' && a == 0)) continue;
        results.push_back({h, a, half});
      }
    }
  }
  for (auto& picks : matches) {
    for (Pick& p : picks) {
      for (const Result& r : results) p.wins.push_back(Wins(p.play, p.option, r, handicap));
    }
  }
  // Every bet: the matches of one k-subset of one x-combination, one pick each.
  std::vector<std::vector<const Pick*>> bets;
  const size_t n = matches.size();
  detail::ForEachCombination(n, static_cast<size_t>(x), [&](const std::vector<size_t>& c) {
    for (int k : legs) {
      // The inner subset indexes into the combination, not into the matches, hence the double
      // lookup below. A subset that lies in several combinations is listed once for each, as the
      // bet is then placed that many times.
      detail::ForEachCombination(c.size(), static_cast<size_t>(k), [&](const auto& s) {
        std::vector<size_t> at(s.size(), 0);
        while (true) {
          std::vector<const Pick*> bet;
          for (size_t i = 0; i < s.size(); ++i) bet.push_back(&matches[c[s[i]]][at[i]]);
          bets.push_back(bet);
          size_t i = s.size();
          while (i > 0 && ++at[i - 1] == matches[c[s[i - 1]]].size()) at[--i] = 0;
          if (i == 0) break;
        }
      });
    }
  });
  low = INFINITY;
  high = 0;
  // One result index per match; the loop walks through every joint result, the last match turning
  // fastest.
  std::vector<size_t> pick(n, 0);
  while (true) {
    double total = 0;
    for (const auto& bet : bets) {
      double p = 1;
      bool won = true;
      for (const Pick* b : bet) {
        won = won && b->wins[pick[b->match]];
        p *= b->odds;
      }
      // The cap applies to each bet by its number of matches, before the bets are added up.
      if (won) total += std::min(jczq::Bonus(p), jczq::Cap(static_cast<int>(bet.size())));
    }
    high = std::max(high, total);
    // A joint result that wins nothing does not count towards the lowest prize. If none wins, low
    // stays infinite and is set to 0 at the end.
    if (total > 0) low = std::min(low, total);
    size_t i = n;
    while (i > 0 && ++pick[i - 1] == results.size()) pick[--i] = 0;
    if (i == 0) break;
  }
  if (!std::isfinite(low)) low = 0;
}

TEST(PrizeTest, AgreesWithEveryJointResult) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> plays = {
      {"SPF", {"3", "1", "0"}},
      {"RSP", {"3", "1", "0"}},
      {"JQS", {"0", "1", "2", "3", "4", "5", "6", "7"}},
      {"BQC", {"33", "31", "30", "13", "11", "10", "03", "01", "00"}},
      {"CBF", {"10", "21", "00", "11", "01", "12", "90", "99", "09", "52"}}};
  // Each entry holds the matches per combination and the bet sizes within it; sizes 1 and 2 over
  // two matches are the three bets of 2*3.
  const std::vector<std::pair<int, std::vector<int>>> passes = {{2, {2}}, {2, {1, 2}}, {1, {1}}};
  std::mt19937 random(7);
  // The generator's sequence is fixed by the standard and the remainder adds nothing
  // library-dependent, so the same tickets are drawn on every run.
  auto draw = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int round = 0; round < 40; ++round) {
    const size_t n = 2;
    const auto& [x, legs] = passes[draw(passes.size())];
    std::vector<std::vector<Pick>> matches(n);
    OddsMap odds;
    std::string text = "ZHH|";
    for (size_t m = 0; m < n; ++m) {
      const size_t count = 1 + draw(3);
      for (size_t e = 0; e < count; ++e) {
        // Up to three elements step through the five plays by two, so the offsets 0, 2 and 4 give
        // a match different plays, and the round shifts the start.
        const auto& [play, options] = plays[(m + e * 2 + round) % plays.size()];
        std::string key = fmt::format("{}-{}", m + 1, play);
        if (odds.contains(key)) continue;
        std::vector<std::string> chosen;
        for (const std::string& o : options) {
          if (draw(3) == 0) chosen.push_back(o);
        }
        // An element must name at least one option, so one is drawn when the loop chose none.
        if (chosen.empty()) chosen.push_back(options[draw(options.size())]);
        std::string element = key + "=";
        for (size_t i = 0; i < chosen.size(); ++i) {
          // Odds run from 1.00 to 20.99. They are appended in the order of the options because
          // prices are matched to options by position.
          const double v = 1 + static_cast<double>(draw(2000)) / 100;
          odds[key].push_back(v);
          matches[m].push_back({m, play, chosen[i], v, {}});
          element += (i > 0 ? "/" : "") + chosen[i];
        }
        // The prefix "ZHH|" is four characters long, so a longer text already holds an element and
        // needs a comma.
        text += (text.size() > 4 ? "," : "") + element;
      }
    }
    const std::string pass = x == 1 ? "1*1" : legs.size() == 1 ? "2*1" : "2*3";
    text += "|" + pass + "|1";
    double low = 0, high = 0;
    Reference(matches, x, legs, -1, low, high);
    // Both matches get the handicap of −1 that the reference was given; a different value would
    // make RSP picks win on different scores.
    std::optional<PrizeSpan> got = JcZqPrizes(text, odds, {{"1", -1}, {"2", -1}});
    ASSERT_TRUE(got) << text;
    // The tolerance absorbs the floating-point error of the reference, which sums doubles, and is
    // far below a cent.
    EXPECT_NEAR(got->max, high, 1e-6) << text;
    EXPECT_NEAR(got->min, low, 1e-6) << text;
  }
}

// Three matches of 胜平负 and 让球 (decided by the goal difference, all of whose classes
// four goals a side reach) under passes of several leg sizes.
TEST(PrizeTest, ThreeMatchesAgreeWithEveryJointResult) {
  // Over three matches, 3*4 is three doubles and a treble, 3*3 only the doubles and 3*1 only the
  // treble; 2*1 reaches the same doubles through combinations of two matches. Twelve rounds use
  // each pass three times.
  const std::vector<std::pair<std::string, std::vector<int>>> passes = {
      {"3*4", {2, 3}}, {"3*3", {2}}, {"3*1", {3}}, {"2*1", {2}}};
  std::mt19937 random(11);
  auto draw = [&](size_t n) { return static_cast<size_t>(random() % n); };
  const std::string results[] = {"3", "1", "0"};
  for (int round = 0; round < 12; ++round) {
    const auto& [pass, legs] = passes[static_cast<size_t>(round) % passes.size()];
    std::vector<std::vector<Pick>> matches(3);
    OddsMap odds;
    std::string text = "ZHH|";
    for (size_t m = 0; m < 3; ++m) {
      for (const char* play : {"SPF", "RSP"}) {
        // SPF is always kept, since the match has no picks yet at that point; RSP is left out in
        // about a third of the cases.
        if (draw(3) == 0 && !matches[m].empty()) continue;
        std::string element = fmt::format("{}-{}=", m + 1, play);
        bool first = true;
        for (const std::string& r : results) {
          // The last result is forced in when nothing was chosen before it, so no element ends up
          // without options.
          if (draw(2) == 0 && !(first && &r == &results[2])) continue;
          const double v = 1 + static_cast<double>(draw(900)) / 100;
          odds[fmt::format("{}-{}", m + 1, play)].push_back(v);
          matches[m].push_back({m, play, r, v, {}});
          element += (first ? "" : "/") + r;
          first = false;
        }
        text += (text.size() > 4 ? "," : "") + element;
      }
    }
    text += "|" + pass + "|1";
    double low = 0, high = 0;
    // The first character of the pass is the number of matches it combines. Four goals a side give
    // 65 results per match and 274,625 joint ones; seven would give 5,451,776.
    Reference(matches, pass[0] - '0', legs, -1, low, high, 4);
    std::optional<PrizeSpan> got = JcZqPrizes(text, odds, {{"1", -1}, {"2", -1}, {"3", -1}});
    ASSERT_TRUE(got) << text;
    EXPECT_NEAR(got->max, high, 1e-6) << text;
    EXPECT_NEAR(got->min, low, 1e-6) << text;
  }
}

// Eight matches carrying every option of every play, alike: no bound tells their results
// apart, so the search runs past the steps it may take.
std::string EveryOption(int matches, OddsMap& odds) {
  // These are 54 options per match, below the 64 that the patterns accept. That limit raises the
  // same error, so going over it would hide whether the search itself refuses.
  const std::vector<std::pair<std::string, std::vector<std::string>>> plays = {
      {"SPF", {"3", "1", "0"}},
      {"RSP", {"3", "1", "0"}},
      {"JQS", {"0", "1", "2", "3", "4", "5", "6", "7"}},
      {"BQC", {"33", "31", "30", "13", "11", "10", "03", "01", "00"}},
      {"CBF", {"10", "20", "21", "30", "31", "32", "40", "41", "42", "50", "51",
               "52", "90", "00", "11", "22", "33", "99", "01", "02", "12", "03",
               "13", "23", "04", "14", "24", "05", "15", "25", "09"}}};
  std::string text = "ZHH|";
  for (int m = 1; m <= matches; ++m) {
    for (const auto& [play, options] : plays) {
      std::string key = fmt::format("{}-{}", m, play);
      std::string joined;
      for (const std::string& o : options) joined += (joined.empty() ? "" : "/") + o;
      text += (text.size() > 4 ? "," : "") + key + "=" + joined;
      // Equal odds throughout, one for each option; a missing price would end the request with an
      // empty result before any search.
      odds[key] = std::vector<double>(options.size(), 3.0);
    }
  }
  return text;
}

TEST(PrizeTest, RefusesPastTheStatedSize) {
  OddsMap odds;
  std::string text = EveryOption(8, odds);
  // 255 is the number of non-empty subsets of eight matches. No handicap is given, so RSP is tried
  // under every non-zero handicap from −10 to 10.
  EXPECT_EQ(ErrorOf([&] { JcZqPrizes(text + "|8*255|1", odds); }),
            "奖金计算量过大，请减少场次、选项或过关方式");
}

}  // namespace
}  // namespace kelto::codec::dc
