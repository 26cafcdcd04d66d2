/*
 * Checks the peak, peak difference and same-right-same-wrong conditions through the registry for
 * game 18. Builders assemble the nodes; verdicts come from full runs, exact values from the debug
 * report, and refusals from building the tree. Smaller flag counts show that positions left out
 * add nothing.
 */
#include "filter/sfc/reference_peak.h"

#include <gtest/gtest.h>

#include "filter/sfc/reference_testing.h"

namespace kelto::filter::sfc {
namespace {

using testing::BuildError;
using testing::Check;
using testing::Files;
using testing::Flags;
using testing::kAll1;
using testing::kAll3;
using testing::kHalf;
using testing::Node;
using testing::Verdicts;

Json FzMz(const std::vector<std::string>& refs, int n, int x, int counted = 14) {
  return Node("fzmz", {{"c", Flags(counted)}, {"h", testing::Range(n, x)}, {"f", Files({refs})}});
}

TEST(FzMzTest, PeakHit) {
  std::vector<std::string> refs(5, "33311111111111");  // 3 hits of fourteen 3s
  refs.insert(refs.end(), 5, "33333111111111");        // 5 hits
  EXPECT_EQ(Check(FzMz(refs, 3, 3), kAll3).report["v"], 3) << "ties go to the lower hit count";
  // Against fourteen 1s the same tickets have 11 and 9 hits, five each; the tie goes to 9, outside
  // 3 to 3.
  EXPECT_EQ(Verdicts(FzMz(refs, 3, 3), {kAll3, kAll1}), "10");
  // Never hit: the peak is 0.
  EXPECT_EQ(Verdicts(FzMz({kAll1, kAll1}, 0, 0), {kAll3}), "1");
  // Only the first seven positions count.
  EXPECT_EQ(Verdicts(FzMz({kAll3}, 7, 7, 7), {kAll3}), "1");
  EXPECT_EQ(Verdicts(FzMz({kAll3}, 8, 14, 7), {kAll3}), "0");
  // The report gives the measured peak 14 even though the range 7 to 7 rejects it.
  EXPECT_EQ(Check(FzMz({kAll3}, 7, 7), kAll3).report.dump(), R"({"m":"fzmz","v":14,"f":"7~7"})");
  EXPECT_EQ(BuildError(FzMz({}, 0, 0)), "号码为空");
  EXPECT_EQ(BuildError(FzMz({kAll3}, 0, 0, 0)), "未选择计算位置");
}

TEST(FzMzDiffTest, MaskOnBothSides) {
  const auto diff = [](int counted) {
    return Node("fzmz.diff", {{"c", Flags(counted)},
                              {"h", testing::Range(-2, 0)},
                              {"fa", Files({{kAll3}})},
                              {"fb", Files({{kHalf}})}});
  };
  // All positions: 14 − 7; the first seven: 7 − 7.
  EXPECT_EQ(Verdicts(diff(14), {kAll3}), "0");
  EXPECT_EQ(Verdicts(diff(7), {kAll3}), "1");
  EXPECT_EQ(Check(diff(14), kAll3).report.dump(), R"({"m":"fzmz.diff","v":7,"f":"命中差=-2~0"})");
  Json empty = diff(14);
  empty["p"]["fb"] = Json::array();
  EXPECT_EQ(BuildError(empty), "对比号码为空");
}

Json TdTc(const std::vector<std::string>& a, const std::vector<std::string>& b, int t, int n,
          int x) {
  return Node("tdtc", {{"c", Flags()},
                       {"t", t},
                       {"h", testing::Range(n, x)},
                       {"fa", Files({a})},
                       {"fb", Files({b})}});
}

TEST(TdTcTest, PairCounts) {
  struct Case {
    std::vector<std::string> a, b;
    int t;
    const char* code;
    int total;
  };
  // For the code 33333333333### against kHalf twice, seven positions are right and four wrong, so
  // type 2 gives 11. With "*" the first seven positions suit both kAll3 and kAll1 and the last
  // seven suit only kAll3, so type 0 gives 7.
  const Case cases[] = {
      // One pair of equal tickets: agreements, disagreements, every played position.
      {{kHalf}, {kHalf}, 0, kAll3, 7},
      {{kHalf}, {kHalf}, 1, kAll3, 7},
      {{kHalf}, {kHalf}, 2, kAll3, 14},
      {{kHalf}, {kHalf}, 7, kAll3, 14},
      {{kHalf}, {kHalf}, -1, kAll3, 14},
      // Matches the candidate or a ticket leaves unplayed count in none.
      {{kHalf}, {kHalf}, 2, "33333333333###", 11},
      {{"3333333333333#"}, {kHalf}, 1, kAll1, 7},
      // Tickets that differ everywhere are right together only where the code holds "*".
      {{kAll3}, {kAll1}, 0, kHalf, 0},
      {{kAll3}, {kAll1}, 0, "*******3333333", 7},
      // Two pairs add up.
      {{kAll3, kAll1}, {kAll3, kAll1}, 0, kHalf, 14},
  };
  for (const Case& c : cases) {
    // The range 0 to 0 is a filler, as the report carries the total whatever the verdict; the run
    // below needs exactly that total to keep the ticket.
    EXPECT_EQ(Check(TdTc(c.a, c.b, c.t, 0, 0), c.code).report["v"], c.total)
        << c.code << " t " << c.t;
    EXPECT_EQ(Verdicts(TdTc(c.a, c.b, c.t, c.total, c.total), {c.code}), "1") << c.code;
  }
}

TEST(TdTcTest, GroupsAndTolerance) {
  EXPECT_EQ(BuildError(TdTc({kAll3, kAll3, kAll3}, {kAll3, kAll3, kAll3, kAll3}, 0, 0, 0)),
            "对比号码个数不一致");
  // One ticket against none also differs in number, but the empty group is refused first.
  EXPECT_EQ(BuildError(TdTc({kAll3}, {}, 0, 0, 0)), "对比号码为空");
  // "e" plays no part.
  Json with_e = TdTc({kHalf}, {kHalf}, 0, 7, 7);
  with_e["p"]["e"] = {{"e", testing::Range(1, 1)}, {"s", testing::Range(2, 2)}};
  // The same-right counts are 7, 7, 14 and 7, so both runs should give 1101, a mix in which an
  // effect of "e" could show.
  const std::vector<std::string> codes = {kAll3, kAll1, kHalf, "33333333333###"};
  EXPECT_EQ(Verdicts(with_e, codes), Verdicts(TdTc({kHalf}, {kHalf}, 0, 7, 7), codes));
}

}  // namespace
}  // namespace kelto::filter::sfc
