#include "filter/sfc/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/sfc/sfc.h"
#include "filter/catalogue_testing.h"
#include "filter/sfc/odds_testing.h"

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

}  // namespace
}  // namespace kelto::filter::sfc
