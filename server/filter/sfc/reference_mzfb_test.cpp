/*
 * Checks the hit distribution filters from parameters to verdict and report text. MzFb, MzFbPl and
 * the local lambdas build parameter JSON, which Node wraps under a filter name; Verdicts, Check
 * and BuildError then give the pass digits, the report or the construction error. The shared rows
 * are tuned to kRefs and the candidate of fourteen 3s, so changing either alters what the
 * tolerance cases mean.
 */
#include "filter/sfc/reference_mzfb.h"

#include <gtest/gtest.h>

#include "filter/sfc/reference_testing.h"

namespace kelto::filter::sfc {
namespace {

using testing::BuildError;
using testing::Check;
using testing::Files;
using testing::Flags;
using testing::kAll0;
using testing::kAll1;
using testing::kAll3;
using testing::Node;
using testing::Ranges;
using testing::Verdicts;

// One "h" entry: the hit count id, the match range n~x and the super range sn~sx. A row with on
// set to false is still written to the JSON, with "c" false.
struct FbRow {
  int id, n, x, sn, sx;
  bool on = true;
};

// The parameters of one mzfb condition over the tickets of one file.
Json MzFb(const std::vector<FbRow>& rows, const std::vector<std::string>& refs,
          Json e = Ranges(0, 0, 0, 0), Json c = Flags()) {
  Json h = Json::array();
  for (const FbRow& r : rows) {
    h.push_back({{"c", r.on},
                 {"id", r.id},
                 {"hit", {{"e", {{"n", r.n}, {"x", r.x}}}, {"s", {{"n", r.sn}, {"x", r.sx}}}}}});
  }
  return {{"e", std::move(e)}, {"c", std::move(c)}, {"h", std::move(h)}, {"f", Files({refs})}};
}

// Against fourteen 3s, 1s and 0s the code of fourteen 3s has D[14] = 1 and D[0] = 2.
const std::vector<std::string> kRefs = {kAll3, kAll1, kAll0};
// D[14] = 1 lies in 1~1, so the row holds and its super range plays no part.
const FbRow kHolds = {14, 1, 1, 0, 0};
// D[0] = 2 misses 0~1 but lies in 0~2, so it counts as failing and not as super-failing.
const FbRow kFailsInSuper = {0, 0, 1, 0, 2};
// D[14] = 1 misses 0~0 but lies in 0~1, which gives a second failing row that is not
// super-failing.
const FbRow kFailsInSuper14 = {14, 0, 0, 0, 1};
// D[0] = 2 misses both ranges, so it raises both counts.
const FbRow kFailsWide = {0, 0, 1, 0, 1};

// Fourteen 3s and fourteen 1s each match one ticket of kRefs fully and miss the other two, so both
// give the same distribution and the same digit. The "#" case separates them: 3s hit that ticket
// 13 times, 1s not at all.
TEST(MzFbTest, Distribution) {
  struct Case {
    Json p;
    const char* want;  // for kAll3, kAll1
  };
  const Case cases[] = {
      {MzFb({kHolds}, kRefs), "11"},
      {MzFb({{0, 2, 2, 0, 0}}, kRefs), "11"},
      {MzFb({{0, 0, 1, 0, 0}}, kRefs), "00"},
      // Only the first seven positions count: fourteen 3s are hit seven times.
      {MzFb({{7, 1, 1, 0, 0}, {14, 0, 0, 0, 0}}, kRefs, Ranges(0, 0, 0, 0), Flags(7)), "11"},
      // An inactive row plays no part.
      {MzFb({kHolds, {0, 0, 0, 0, 0, false}}, kRefs), "11"},
      // "*" is hit at every played match, "#" never.
      {MzFb({{14, 1, 1, 0, 0}}, {"**************"}), "11"},
      {MzFb({{13, 1, 1, 0, 0}}, {"3333333333333#"}), "10"},
  };
  for (const Case& c : cases) EXPECT_EQ(Verdicts(Node("mzfb", c.p), {kAll3, kAll1}), c.want) << c.p;
}

// In the second case two failing rows exceed 0~1. In the third a single super-failing row exceeds
// "s" 0~0 although "e" would allow it. The last case has all bounds 0, which turns tolerance off.
TEST(MzFbTest, Tolerance) {
  struct Case {
    std::vector<FbRow> rows;
    Json e;
    const char* want;
  };
  const Case cases[] = {
      {{kHolds, kFailsInSuper}, Ranges(0, 1, 0, 0), "1"},
      {{kFailsInSuper, kFailsInSuper14}, Ranges(0, 1, 0, 0), "0"},
      {{kFailsWide}, Ranges(0, 1, 0, 0), "0"},
      // The bounds are met after each failing row: a lower bound of 2 rejects at the first.
      {{kFailsInSuper, kFailsInSuper14}, Ranges(2, 3, 0, 3), "0"},
      {{kHolds}, Ranges(2, 3, 0, 3), "1"},
      {{kHolds, kFailsInSuper}, Ranges(0, 0, 0, 0), "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Verdicts(Node("mzfb", MzFb(c.rows, kRefs, c.e)), {kAll3}), c.want) << c.e;
  }
}

TEST(MzFbTest, Report) {
  const DebugResult r =
      Check(Node("mzfb", MzFb({kFailsInSuper, kFailsInSuper14}, kRefs, Ranges(2, 3, 0, 3))), kAll3);
  // The totals 2,0 lie within 2~3 and 0~3, yet the candidate fails because the count is 1 after
  // the first row.
  EXPECT_FALSE(r.pass) << "the report's verdict is the test's";
  // The whole text is compared, which pins the key order and the absence of "k" on failing rows.
  EXPECT_EQ(r.report.dump(), R"({"m":"mzfb","v":[{"i":{"t":"命中0"},"f":"0~1 0~2","v":2},)"
                             R"({"i":{"t":"命中14"},"f":"0~0 0~1","v":1}],"f":"2~3,0~3=2,0"})");
}

// The first case gives only "h", so the missing flags are reported ahead of the missing tickets.
// Ids 15 and -1 sit just outside the 0 to 14 allowed for 14 matches.
TEST(MzFbTest, ParameterErrors) {
  const struct {
    Json p;
    const char* want;
  } cases[] = {
      {{{"h", MzFb({kHolds}, kRefs)["h"]}}, "未选择计算位置"},
      {MzFb({kHolds}, kRefs, Ranges(0, 0, 0, 0), Json::array({false, false})), "未选择计算位置"},
      {MzFb({kHolds}, kRefs, Ranges(0, 0, 0, 0), Json::array({true, "x"})), "数组第2项不是布尔值"},
      {MzFb({{3, 0, 0, 0, 0, false}}, kRefs), "未激活命中参数"},
      {MzFb({{15, 0, 0, 0, 0}}, kRefs), "无效过滤参数"},
      {MzFb({{-1, 0, 0, 0, 0}}, kRefs), "无效过滤参数"},
      {MzFb({kHolds}, {}), "号码为空"},
      {MzFb({kHolds}, {"3"}), "第1行: 无效足彩14场号码: 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildError(Node("mzfb", c.p)), c.want) << c.p;
  EXPECT_EQ(BuildError(Node("mzfb.pl", {{"h", Json::array()}})), "未激活命中参数");
  // A null record is an invalid parameter, unlike an empty list, which counts as having no active
  // record.
  EXPECT_EQ(BuildError(Node("mzfb.pl", {{"h", Json::array({nullptr})}})), "无效过滤参数");
}

// en~ex bounds the number of failing sets, not the failing rows inside a set.
Json MzFbPl(std::vector<Json> sets, int en, int ex) {
  return Node("mzfb.pl", {{"e", {{"n", en}, {"x", ex}}}, {"h", std::move(sets)}});
}

TEST(MzFbPlTest, FailingSets) {
  const Json ok = MzFb({kHolds}, kRefs);
  const Json fails = MzFb({kFailsInSuper}, kRefs);
  // The tolerance is on only when both bounds are not 0: 0~2 lets no set fail.
  EXPECT_EQ(Verdicts(MzFbPl({ok, fails}, 0, 2), {kAll3}), "0");
  EXPECT_EQ(Verdicts(MzFbPl({ok, ok}, 0, 2), {kAll3}), "1");
  // With 1~2 the lower bound applies too: no failing set is too few, while one or two are accepted
  // below.
  EXPECT_EQ(Verdicts(MzFbPl({ok, ok}, 1, 2), {kAll3}), "0");
  EXPECT_EQ(Verdicts(MzFbPl({ok, fails}, 1, 2), {kAll3}), "1");
  EXPECT_EQ(Verdicts(MzFbPl({fails, fails}, 1, 2), {kAll3}), "1");
  const DebugResult r = Check(MzFbPl({ok, fails}, 0, 2), kAll3);
  EXPECT_FALSE(r.pass);
  // The report counts the failing set even though the tolerance is off and the candidate is
  // rejected.
  EXPECT_EQ(r.report["f"], "0~2=1");
  EXPECT_EQ(r.report["v"][0]["i"]["t"], "#️⃣ 1");
  EXPECT_EQ(r.report["v"][0]["k"], true);
  EXPECT_EQ(r.report["v"][1]["f"], "0~0,0~0=1,0");
  EXPECT_FALSE(r.report["v"][1].contains("k"));
}

// Fourteen 3s hit the three tickets 12, 12 and 0 times, so the highest hit is 12 and two tickets
// reach it.
TEST(MzMaxTest, MaximumAndCount) {
  const std::vector<std::string> refs = {"33333333333311", "33333333331133", kAll1};
  const auto max = [&refs](bool count, int n, int x) {
    return Node("mzfb.max",
                {{"c", Flags()}, {"t", count}, {"h", {{"n", n}, {"x", x}}}, {"f", Files({refs})}});
  };
  EXPECT_EQ(Verdicts(max(false, 12, 12), {kAll3, kAll0}), "10");
  EXPECT_EQ(Verdicts(max(true, 2, 2), {kAll3, kAll0}), "10");
  // A code that hits no ticket anywhere has the value 0 in both modes.
  EXPECT_EQ(Verdicts(max(false, 0, 0), {kAll0}), "1");
  EXPECT_EQ(Verdicts(max(true, 0, 0), {kAll0}), "1");
  EXPECT_EQ(Check(max(true, 2, 2), kAll3).report.dump(),
            R"({"m":"mzfb.max","v":2,"f":"命中个数差=2~2","k":true})");
  // The value 12 lies outside 2~2, but only the text is compared here, and it shows the configured
  // range.
  EXPECT_EQ(Check(max(false, 2, 2), kAll3).report["f"], "命中差=2~2");
  EXPECT_EQ(BuildError(Node("mzfb.max", {{"c", Flags()}, {"f", Files({{}})}})), "号码为空");
}

TEST(MzMaxDiffTest, Difference) {
  const auto diff = [](std::vector<std::string> a, std::vector<std::string> b, int n, int x) {
    return Node(
        "mzfb.max.diff",
        {{"c", Flags()}, {"h", {{"n", n}, {"x", x}}}, {"fa", Files({a})}, {"fb", Files({b})}});
  };
  // The hits are 12 against 13, so the value is -1. Leaving out "t" must mean highest-hit mode,
  // since count mode would give 1 - 1 = 0.
  EXPECT_EQ(Verdicts(diff({"33333333333311"}, {"33333333333331"}, -1, -1), {kAll3}), "1");
  EXPECT_EQ(Verdicts(diff({"33333333333311"}, {"33333333333331"}, 0, 1), {kAll3}), "0");
  EXPECT_EQ(BuildError(diff({kAll3}, {}, 0, 0)), "对比号码为空");
  EXPECT_EQ(BuildError(diff({}, {"3"}, 0, 0)), "第1行: 无效足彩14场号码: 3")
      << "both groups are read before either is judged";
}

}  // namespace
}  // namespace kelto::filter::sfc
