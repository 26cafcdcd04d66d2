/*
 * Exercises the two average conditions from JSON parameters to verdict, report and error text. The
 * helpers build rows and nodes; Verdicts yields one character per code, "1" for a kept one, Check
 * yields the report, and BuildError the message of a rejected parameter set. The expected averages
 * are small enough to work out by hand from tickets of a single repeated outcome.
 */
#include "filter/sfc/reference_avg.h"

#include <gtest/gtest.h>

#include "filter/sfc/reference_testing.h"

namespace kelto::filter::sfc {
namespace {

using testing::Check;
using testing::Files;
using testing::kAll0;
using testing::kAll1;
using testing::kAll3;
using testing::kHalf;
using testing::Node;
using testing::Verdicts;

// The super-match range defaults to one that no average reaches.
Json AverageRanges(double en, double ex, double sn = -1, double sx = -1) {
  // A difference can be -1, so the default is out of reach in the pjmz.diff tests only because
  // their values are 14 and -14.
  return {{"e", {{"n", en}, {"x", ex}}}, {"s", {{"n", sn}, {"x", sx}}}};
}

Json PjmzRow(const std::vector<std::vector<std::string>>& files, Json r) {
  return {{"r", std::move(r)}, {"f", Files(files)}, {"e", true}};
}

Json Pjmz(Json rows, int en = 0, int ex = 0) {
  return Node("pjmz", {{"e", {{"n", en}, {"x", ex}}}, {"h", std::move(rows)}});
}

TEST(PjMzTest, AverageAndBounds) {
  const std::vector<std::vector<std::string>> refs = {{kAll3, kAll1}};
  struct Case {
    Json r;
    const char* want;  // kHalf (average 7), kAll0 (average 0)
  };
  // The first character belongs to kHalf, the second to kAll0. For kHalf, 7 exceeds 6.999999995 by
  // 5e-9, within the allowance, but exceeds 6.9999999 by 1e-7, beyond it; a lower bound of
  // 7.000000001 already excludes 7.
  const Case cases[] = {
      {AverageRanges(7, 7), "10"},
      {AverageRanges(0, 0), "01"},
      // The upper bound has an allowance of 1e-8, the lower bound none.
      {AverageRanges(0, 6.999999995), "11"},
      {AverageRanges(0, 6.9999999), "01"},
      {AverageRanges(7.000000001, 8), "00"},
      // The super-match range holds a row too.
      {AverageRanges(1, 2, 6.5, 7.5), "10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Verdicts(Pjmz(Json::array({PjmzRow(refs, c.r)})), {kHalf, kAll0}), c.want) << c.r;
  }
  const DebugResult r = Check(Pjmz(Json::array({PjmzRow(refs, AverageRanges(7, 7))})), kHalf);
  EXPECT_EQ(r.report["v"][0]["v"], "7.000000");
  EXPECT_EQ(
      Check(Pjmz(Json::array({PjmzRow(refs, AverageRanges(7, 7))})), kAll0).report["v"][0]["v"],
      "0.000000");
}

TEST(PjMzTest, Tickets) {
  struct Case {
    std::vector<std::vector<std::string>> refs;
    const char* code;
    double average;
  };
  // kHalf agrees with kAll3 and with kAll1 at seven positions each. Three tickets thus give (7 + 7
  // + 7) / 3 = 7, and with kAll0 as the third (7 + 7 + 0) / 3 = 4.666667.
  const Case cases[] = {
      // A ticket listed twice, in one file or in two, counts twice.
      {{{kAll3, kAll3, kAll1}}, kHalf, 7},
      {{{kAll3}, {kAll3}, {kAll0}}, kHalf, 4.666667},
      // "*" and a position with two outcomes match no single outcome.
      {{{"**************"}}, kAll3, 0},
      {{{"31 31 31 31 31 31 31 3 3 3 3 3 3 3"}}, kAll3, 7},
  };
  for (const Case& c : cases) {
    // The margin absorbs the rounding of 14 / 3 to six decimals.
    const Json row = PjmzRow(c.refs, AverageRanges(c.average - 0.000001, c.average + 0.000001));
    EXPECT_EQ(Verdicts(Pjmz(Json::array({row})), {c.code}), "1") << c.code;
  }
}

TEST(PjMzTest, AnyNineUnplayedMatchesMatch) {
  // A code and a ticket that leave the same five matches unplayed match there.
  const FCodeNew any9 = [] { return testing::Set({}, 17); };
  // The played positions all differ, 3 against 1 and 0 against 1, so the average of 5 comes from
  // the "#" positions alone.
  const Json row = {{"r", AverageRanges(5, 5)}, {"f", Files({{"3333#####00000"}})}, {"e", true}};
  testing::Bound m(std::make_unique<FilterPjMzPl>(any9), Node("pjmz", {{"h", Json::array({row})}}));
  EXPECT_EQ(m.Verdicts({"1111#####11111"}, 17), "1");
}

TEST(PjMzTest, ToleranceOfFailingRows) {
  // Both rows have the average 7; their ranges alone decide which one fails.
  const Json holds = PjmzRow({{kAll3, kAll1}}, AverageRanges(7, 7));
  const Json fails = PjmzRow({{kAll3, kAll1}}, AverageRanges(0, 1));
  EXPECT_EQ(Verdicts(Pjmz(Json::array({holds, fails})), {kHalf}), "0");
  EXPECT_EQ(Verdicts(Pjmz(Json::array({holds, fails}), 0, 1), {kHalf}), "1");
  // The bound applies also when no row fails; the report agrees.
  EXPECT_EQ(Verdicts(Pjmz(Json::array({holds, holds}), 1, 1), {kHalf}), "0");
  const DebugResult r = Check(Pjmz(Json::array({holds, holds}), 1, 1), kHalf);
  EXPECT_FALSE(r.pass);
  EXPECT_EQ(r.report["f"], "1~1=0");
}

TEST(PjMzTest, Report) {
  Json row = PjmzRow({{kAll3}, {kAll1}}, AverageRanges(7, 7, 0, 1));
  // The first entry has no path and is titled "."; the second shows only the last element of its
  // path.
  row["f"] = Json::array({{{"c", {kAll3}}}, {{"f", "/refs/b.txt"}, {"c", {kAll1}}}});
  const DebugResult r = Check(Pjmz(Json::array({row})), kHalf);
  EXPECT_TRUE(r.pass);
  EXPECT_EQ(r.report.dump(),
            R"({"m":"pjmz","v":[{"i":{"t":".,b.txt"},)"
            R"("f":"匹配=7.000000~7.000000,超匹配=0.000000~1.000000","v":"7.000000","k":true}],)"
            R"("f":"0~0=0","k":true})");
}

TEST(PjMzDiffTest, DifferenceAndGroups) {
  const auto diff = [](std::vector<std::string> a, std::vector<std::string> b, Json r) {
    Json row = {{"r", std::move(r)}, {"fa", Files({a})}, {"fb", Files({b})}, {"e", true}};
    return Node("pjmz.diff", {{"h", Json::array({row})}});
  };
  // Averages 14 − 0: the difference may be negative and negative bounds hold it.
  EXPECT_EQ(Verdicts(diff({kAll3}, {kAll1}, AverageRanges(14, 14)), {kAll3, kAll1}), "10");
  // kAll1 scores 0 against A and 14 against B, hence -14, while kAll3 gives +14 and is dropped.
  EXPECT_EQ(Verdicts(diff({kAll3}, {kAll1}, AverageRanges(-14, -14)), {kAll3, kAll1}), "01");
  const DebugResult r = Check(diff({kAll3}, {kAll1}, AverageRanges(-14, -14)), kAll1);
  EXPECT_EQ(r.report["v"][0]["v"], "0.000000 - 14.000000 = -14.000000");
  EXPECT_EQ(r.report["v"][0]["i"]["t"], ". 🆚 .");
  // With both groups empty the error names A, because A is read first.
  EXPECT_EQ(testing::BuildError(diff({}, {}, AverageRanges(0, 0))), "号码A为空");
  EXPECT_EQ(testing::BuildError(diff({kAll3}, {}, AverageRanges(0, 0))), "号码B为空");
}

TEST(PjMzTest, ParameterErrors) {
  // The first three cases leave no rows; the last two have a row whose file yields no ticket or a
  // malformed one.
  const struct {
    Json p;
    const char* want;
  } cases[] = {
      {Json::object(), "未激活命中参数"},
      {{{"h", "rows"}}, "未激活命中参数"},
      {{{"h", Json::array()}}, "未激活命中参数"},
      {{{"h", Json::array({PjmzRow({{"// only a comment"}}, AverageRanges(0, 0))})}}, "号码为空"},
      {{{"h", Json::array({PjmzRow({{"3333"}}, AverageRanges(0, 0))})}},
       "第1行: 无效足彩14场号码: 3333"},
  };
  for (const auto& c : cases) EXPECT_EQ(testing::BuildError(Node("pjmz", c.p)), c.want) << c.p;
}

}  // namespace
}  // namespace kelto::filter::sfc
