#include "filter/sfc/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/rx9/rx9.h"
#include "codec/sfc/sfc.h"
#include "filter/catalogue_testing.h"
#include "filter/sfc/odds_testing.h"
#include "filter/span.h"
#include "lib/error.h"

namespace kelto::filter::sfc {
namespace {

// Every 14-match code of at most two results: both of 3 and 1, of 3 and 0 and of 1 and 0,
// 3 × 2^14 singles (the three single-result codes come twice).
codes::FCode TwoResults() {
  codes::FCode set = codec::sfc::NewFCode();
  for (const char* pair : {"31", "30", "10"}) {
    std::string text;
    for (int m = 0; m < 14; ++m) text += std::string(m > 0 ? " " : "") + pair;
    set.AddStr(text);
  }
  set.Split();
  return set;
}

// The untouched default of every range condition, and every value set with all it offers
// chosen, keeps every code. Walking all 4,782,969 codes under the sanitizers takes about a
// minute, so the check walks the codes of at most two results, which reach the least and the
// largest value of each condition: the counts, their differences and the sums at one result,
// the runs, gaps, change points, neighbour sums and products and the spread at two, grouped or
// alternating. The odds ranks take the plain odds: any odds with three distinct prices per match
// rank the outcomes of each match one to one, so the values are those of the results.
TEST(PoolCatalogueTest, RangeDefaultsKeepEveryCode) {
  odds_testing::Setup();
  const Json nodes = RangeDefaultNodes(18, odds_testing::OddsValueIds());
  ASSERT_GE(nodes.size(), 40u) << nodes.dump();
  ASSERT_EQ(TwoResults().Count(), 3 * 16384);
  EXPECT_EQ(Dropping(18, nodes, TwoResults, {{"od", odds_testing::PlainText()}}),
            std::vector<std::string>{});
}

// The untouched probability sum and product keep every code over odds of every shape: the
// plain odds, a heavy favourite against long shots in every match (probabilities near 1 and
// near 0), even odds, and matches without odds (0.00, all their probabilities 0).
TEST(PoolCatalogueTest, ProbabilityDefaultsKeepEveryCode) {
  odds_testing::Setup();
  const Json help = ModulesHelp(18);
  Json nodes = Json::array();
  for (const char* id : {"glh", "glj"}) {
    const Json e = FindModule(help["i"], id);
    ASSERT_TRUE(e.contains("c") && e["c"].contains("r")) << id;
    nodes.push_back({{"m", id}, {"p", {{"v", e["c"]["r"]}, {"d", false}}}});
  }
  std::vector<odds_testing::Match> heavy, even, missing = odds_testing::Plain();
  for (int i = 0; i < 14; ++i) {
    heavy.push_back({1.01, 60.0 + i, 150.0 + i});
    even.push_back({3, 3, 3});
  }
  for (int i = 0; i < 14; i += 3) missing[i] = {0, 0, 0};
  for (const auto& odds : {odds_testing::Plain(), heavy, even, missing}) {
    const std::string od = odds_testing::OddsText(odds);
    EXPECT_EQ(Dropping(18, nodes, TwoResults, {{"od", od}}), std::vector<std::string>{}) << od;
  }
}


// The node of each odds sum, product and spread at the default its editor opens on: the span
// of the odds `od` (SpanReply), shrunk by `inward` at both ends.
Json OddsDefaultNodes(codes::GameId game, const std::string& od, double inward = 0) {
  Json nodes = Json::array();
  const Json help = ModulesHelp(game);
  for (const Json& e : help["i"]) {
    if (!e.contains("c") || !e["c"].contains("s")) continue;
    const std::string id = e["k"].get<std::string>();
    Json r = SpanReply(game, {{"p", {{"m", id}, {"od", od}}}})["r"];
    r["n"] = r["n"].get<double>() + inward;
    r["x"] = r["x"].get<double>() - inward;
    nodes.push_back({{"m", id}, {"p", {{"v", r}, {"d", false}}}});
  }
  return nodes;
}

// Every any-9 code of one result: each 9-choice of the 14 matches, all wins, all draws or all
// losses, 3 × 2,002.
codes::FCode AnyNineSingles() {
  codes::FCode set = codec::rx9::NewFCode();
  for (int mask = 0; mask < (1 << 14); ++mask) {
    if (__builtin_popcount(static_cast<unsigned>(mask)) != 9) continue;
    for (char r : {'3', '1', '0'}) {
      std::string text;
      for (int m = 0; m < 14; ++m) text += (mask >> m & 1) != 0 ? r : '#';
      set.AddStr(text);
    }
  }
  return set;
}

// The odds sums, products and spread open on the least and largest value over every code the
// pool can form under the page's odds, which the odds text does not bound (any real reads).
// That default keeps every code under odds of every shape: the plain odds, a heavy favourite
// against long shots, a match without odds (0 0 0) beside one with a single 0, and negative
// odds; and on the any-9 pool too. Under the plain odds each end lies within a hundredth of a
// value some code takes: the range is no wider than the rounding to two decimals makes it.
// Odds of 13 matches are refused as the run refuses them.
TEST(PoolCatalogueTest, OddsDefaultsKeepEveryCode) {
  odds_testing::Setup();
  std::vector<odds_testing::Match> heavy, zeros = odds_testing::Plain(), negative = zeros;
  for (int i = 0; i < 14; ++i) heavy.push_back({1.01, 60.0 + i, 150.5 + i});
  zeros[3] = {0, 0, 0};
  zeros[8] = {2.5, 0, 4};
  negative[0] = {-2, 3, 1.5};
  negative[5] = {2, -0.5, -7.25};
  const std::string plain = odds_testing::PlainText();
  ASSERT_EQ(OddsDefaultNodes(18, plain).size(), 15u);
  for (const auto& odds : {odds_testing::Plain(), heavy, zeros, negative}) {
    const std::string od = odds_testing::OddsText(odds);
    EXPECT_EQ(Dropping(18, OddsDefaultNodes(18, od), TwoResults, {{"od", od}}),
              std::vector<std::string>{})
        << od;
    EXPECT_EQ(Dropping(17, OddsDefaultNodes(17, od), AnyNineSingles, {{"od", od}}),
              std::vector<std::string>{})
        << od;
  }
  for (const Json& node : OddsDefaultNodes(18, plain, 0.01)) {
    EXPECT_NE(Dropping(18, Json::array({node}), TwoResults, {{"od", plain}}),
              std::vector<std::string>{})
        << node.dump();
  }
  auto refusal = [](const Json& p) -> std::string {
    try {
      SpanReply(18, {{"p", p}});
    } catch (const Error& e) {
      return e.what();
    }
    return "";
  };
  std::vector<odds_testing::Match> short_odds = odds_testing::Plain();
  short_odds.pop_back();
  EXPECT_EQ(refusal({{"m", "plh"}, {"od", odds_testing::OddsText(short_odds)}}), "无效赔率数据");
  EXPECT_EQ(refusal({{"m", "stddev.pl"}}), Params::kNoOdds);
  EXPECT_EQ(refusal({{"m", "glh"}, {"od", plain}}), "无效过滤条件: glh");
}

}  // namespace
}  // namespace kelto::filter::sfc
