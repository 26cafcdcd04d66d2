#include "filter/sfc/reference_peak.h"

#include <gtest/gtest.h>

#include "filter/sfc/reference_testing.h"

namespace kelto::filter::sfc {
namespace {

using testing::BuildError;
using testing::Check;
using testing::Files;
using testing::Node;
using testing::Verdicts;

constexpr const char* k3 = "33333333333333";
constexpr const char* k1 = "11111111111111";
constexpr const char* kHalf = "33333331111111";

Json Flags(int counted = 14) {
  Json c = Json::array();
  for (int i = 0; i < 14; ++i) c.push_back(i < counted);
  return c;
}

Json Range(int n, int x) { return {{"n", n}, {"x", x}}; }

Json FzMz(const std::vector<std::string>& refs, int n, int x, int counted = 14) {
  return Node("fzmz", {{"c", Flags(counted)}, {"h", Range(n, x)}, {"f", Files({refs})}});
}

TEST(FzMzTest, PeakHit) {
  std::vector<std::string> refs(5, "33311111111111");  // 3 hits of fourteen 3s
  refs.insert(refs.end(), 5, "33333111111111");      // 5 hits
  EXPECT_EQ(Check(FzMz(refs, 3, 3), k3).report["v"], 3) << "ties go to the lower hit count";
  EXPECT_EQ(Verdicts(FzMz(refs, 3, 3), {k3, k1}), "10");
  // Never hit: the peak is 0.
  EXPECT_EQ(Verdicts(FzMz({k1, k1}, 0, 0), {k3}), "1");
  // Only the first seven positions count.
  EXPECT_EQ(Verdicts(FzMz({k3}, 7, 7, 7), {k3}), "1");
  EXPECT_EQ(Verdicts(FzMz({k3}, 8, 14, 7), {k3}), "0");
  EXPECT_EQ(Check(FzMz({k3}, 7, 7), k3).report.dump(),
            R"({"m":"fzmz","v":14,"f":"7~7"})");
  EXPECT_EQ(BuildError(FzMz({}, 0, 0)), "号码为空");
  EXPECT_EQ(BuildError(FzMz({k3}, 0, 0, 0)), "未选择计算位置");
}

TEST(FzMzDiffTest, MaskOnBothSides) {
  const auto diff = [](int counted) {
    return Node("fzmz.diff", {{"c", Flags(counted)},
                              {"h", Range(-2, 0)},
                              {"fa", Files({{k3}})},
                              {"fb", Files({{kHalf}})}});
  };
  // All positions: 14 − 7; the first seven: 7 − 7.
  EXPECT_EQ(Verdicts(diff(14), {k3}), "0");
  EXPECT_EQ(Verdicts(diff(7), {k3}), "1");
  EXPECT_EQ(Check(diff(14), k3).report.dump(),
            R"({"m":"fzmz.diff","v":7,"f":"命中差=-2~0"})");
  Json empty = diff(14);
  empty["p"]["fb"] = Json::array();
  EXPECT_EQ(BuildError(empty), "对比号码为空");
}

Json TdTc(const std::vector<std::string>& a, const std::vector<std::string>& b, int t, int n,
          int x) {
  return Node("tdtc",
              {{"c", Flags()}, {"t", t}, {"h", Range(n, x)}, {"fa", Files({a})}, {"fb", Files({b})}});
}

TEST(TdTcTest, PairCounts) {
  struct Case {
    std::vector<std::string> a, b;
    int t;
    const char* code;
    int total;
  };
  const Case cases[] = {
      // One pair of equal tickets: agreements, disagreements, every played position.
      {{kHalf}, {kHalf}, 0, k3, 7},
      {{kHalf}, {kHalf}, 1, k3, 7},
      {{kHalf}, {kHalf}, 2, k3, 14},
      {{kHalf}, {kHalf}, 7, k3, 14},
      {{kHalf}, {kHalf}, -1, k3, 14},
      // Matches the candidate or a ticket leaves unplayed count in none.
      {{kHalf}, {kHalf}, 2, "33333333333###", 11},
      {{"3333333333333#"}, {kHalf}, 1, k1, 7},
      // Tickets that differ everywhere are right together only where the code holds "*".
      {{k3}, {k1}, 0, kHalf, 0},
      {{k3}, {k1}, 0, "*******3333333", 7},
      // Two pairs add up.
      {{k3, k1}, {k3, k1}, 0, kHalf, 14},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(TdTc(c.a, c.b, c.t, 0, 0), c.code).report["v"], c.total)
        << c.code << " t " << c.t;
    EXPECT_EQ(Verdicts(TdTc(c.a, c.b, c.t, c.total, c.total), {c.code}), "1") << c.code;
  }
}

TEST(TdTcTest, GroupsAndTolerance) {
  EXPECT_EQ(BuildError(TdTc({k3, k3, k3}, {k3, k3, k3, k3}, 0, 0, 0)), "对比号码个数不一致");
  EXPECT_EQ(BuildError(TdTc({k3}, {}, 0, 0, 0)), "对比号码为空");
  // "e" plays no part.
  Json with_e = TdTc({kHalf}, {kHalf}, 0, 7, 7);
  with_e["p"]["e"] = {{"e", Range(1, 1)}, {"s", Range(2, 2)}};
  const std::vector<std::string> codes = {k3, k1, kHalf, "33333333333###"};
  EXPECT_EQ(Verdicts(with_e, codes), Verdicts(TdTc({kHalf}, {kHalf}, 0, 7, 7), codes));
}

}  // namespace
}  // namespace kelto::filter::sfc
