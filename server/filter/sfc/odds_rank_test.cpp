// Odds ranks, odds over chosen matches and odds values.
#include <gtest/gtest.h>

#include "filter/sfc/odds_group.h"
#include "filter/sfc/odds_scm.h"
#include "filter/sfc/odds_testing.h"
#include "filter/sfc/odds_value.h"

namespace kelto::filter::sfc {
namespace {

using odds_testing::Filter;
using odds_testing::OddsCheck;
using odds_testing::OddsNode;
using odds_testing::Request;

const std::string& Plain() { return odds_testing::PlainText(); }

// Runs the filter over the codes and returns the survivors. An error fails the calling test
// through EXPECT_EQ but does not stop it, so the comparison that follows still runs.
std::vector<std::string> Kept(const char* m, const Json& p, const std::vector<std::string>& codes,
                              const std::string& od = Plain()) {
  const odds_testing::Result r = Filter(Request(od, OddsNode(m, p), true), codes);
  EXPECT_EQ(r.error, "") << m;
  return r.codes;
}

// Takes "v" from the check report whatever the verdict, so a metric can be tested even when its
// value lies outside the condition's range.
int64_t Value(const char* m, const Json& p, const std::string& code,
              const std::string& od = Plain()) {
  return OddsCheck(Request(od, OddsNode(m, p), false), code).report["v"].get<int64_t>();
}

// The code list is empty, so an expected error has to come from reading the condition or the odds,
// not from testing a code.
std::string ErrorOf(const char* m, const Json& p, const std::string& od = Plain()) {
  return Filter(Request(od, OddsNode(m, p), false), {}).error;
}

// In the plain odds the win is the favourite of every match. A leading 3 therefore counts one hit,
// and so does "*" (255), while "#" (254) counts none.
TEST(OddsRankTest, NoFavouriteKeepsTheCodesThatNeverPickOne) {
  const std::vector<std::string> codes = {"11111111111111", "31111111111111", "*1111111111111",
                                          "#1111111111111", "00000000000000"};
  EXPECT_EQ(Kept("yps", {{"v", {0}}}, codes),
            (std::vector<std::string>{"11111111111111", "#1111111111111", "00000000000000"}));
  EXPECT_EQ(Kept("yps", {{"v", {0}}, {"d", true}}, codes),
            (std::vector<std::string>{"31111111111111", "*1111111111111"}));
  // The chosen values 0, 1, 2 and 5 print as "0~2,5": neighbouring values are joined into a run.
  // The single 3 gives the value 1, which is chosen.
  const DebugResult r =
      OddsCheck(Request(Plain(), OddsNode("yps", {{"v", {0, 1, 2, 5}}}), false), "31111111111111");
  EXPECT_EQ(r.report.dump(), R"({"m":"yps","v":1,"f":"保留|0~2,5","r":true})");
}

TEST(OddsRankTest, MetricsAgainstTheRankCodes) {
  std::vector<odds_testing::Match> m = odds_testing::Plain();
  m[0] = {2, 2, 2};  // equal odds rank win, draw, loss
  const std::string od = odds_testing::OddsText(m);
  // The range only makes the condition readable. The cases compare the value alone, so -8 is a
  // fine result although it lies outside 0 to 14.
  const Json any = {{"v", {{"n", 0}, {"x", 14}}}};
  struct Case {
    const char* m;
    const char* code;
    int64_t want;
  } cases[] = {
      {"yps", "3#############", 1},     {"eps", "1#############", 1},
      {"sps", "0#############", 1},     {"sps", "3#############", 0},
      {"yps", "*************#", 13},    {"yps.hz", "33333333333333", 42},
      {"eps.hz", "31111111111110", 12}, {"yp.ld", "33303333333333", 10},
      {"yp.lc", "11*11333333333", 5},  // 255 is not the favourite: it extends a miss
      {"yp.jg", "31113111111113", 8},   {"yp.jg.min", "31113111111113", 3},
      {"yep.ld", "31313131313131", 14}, {"yep.ld", "3131313#313131", 13},  // 254 is passed over
      {"yep.ld", "31313130313131", 7},  {"ysp.ld", "30303*303030##", 12},
      {"Esp.ld", "10101010101013", 13}, {"gs.sjc", "11300000000000", -1},
      {"gs.sjc", "*1#00000000000", -1},  // 255 counts on both sides
      {"gs.sjm", "33300000000000", -8}, {"gs.cjm", "11111111111111", 14},
  };
  // Two cases by hand: "31113111111113" hits the favourite at indexes 0, 4 and 13, leaving gaps of
  // 3 and 8 misses, hence minimum 3 and maximum 8. "33300000000000" has 3 first-rank and 11
  // last-rank hits, so gs.sjm gives -8.
  for (const Case& c : cases)
    EXPECT_EQ(Value(c.m, any, c.code, od), c.want) << c.m << " " << c.code;
}

// Every sum from 0 to 42 is chosen, yet an entry 255 pushes the sum past the flag table, so the
// code is dropped. The delete flag inverts that verdict and keeps it.
TEST(OddsRankTest, ValuesPastTheTableAreNotChosen) {
  const Json all = {{"v", {{"n", 0}, {"x", 42}}}};
  Json del = all;
  del["d"] = true;
  EXPECT_TRUE(Kept("yps.hz", all, {"*#############"}).empty());
  EXPECT_EQ(Kept("yps.hz", del, {"*#############"}).size(), 1u);
}

TEST(OddsRankTest, DifferenceRange) {
  // First-rank hits minus second-rank hits are 11 - 3 = 8, 0 - 4 = -4, 1 - 2 = -1 and, with "*"
  // counted on both sides, 1 - 2 = -1. Only the last two lie in -2 to 0.
  const std::vector<std::string> codes = {"11133333333333", "11110000000000", "11300000000000",
                                          "*1#00000000000"};
  EXPECT_EQ(Kept("gs.sjc", {{"v", {{"n", -2}, {"x", 0}}}}, codes),
            (std::vector<std::string>{"11300000000000", "*1#00000000000"}));
  EXPECT_EQ(Kept("gs.sjc", {{"v", {{"n", -2}, {"x", 0}}}, {"d", true}}, codes),
            (std::vector<std::string>{"11133333333333", "11110000000000"}));
  EXPECT_EQ(OddsCheck(Request(Plain(), OddsNode("gs.sjc", {{"v", {{"n", -2}, {"x", 0}}}}), false),
                      "11133333333333")
                .report["f"],
            "保留|-2~0");
}

TEST(OddsRankTest, OddsOverChosenMatches) {
  std::vector<odds_testing::Match> m = odds_testing::Plain();
  // Matches 10 and 5 get the lowest odds, so places 1 and 2 of the odds order are match 5 and then
  // match 10. The fractions are exact in binary.
  m[9] = {1.25, 5, 9};
  m[4] = {1.125, 5, 9};
  const std::string od = odds_testing::OddsText(m);
  const Json t1 = {{"t", 1}, {"v", {1, 2}}, {"r", {{"n", 0}, {"x", 100}}}};
  const auto sum = [&](const std::string& code) {
    return OddsCheck(Request(od, OddsNode("plh.g", t1), false), code).report["v"].get<double>();
  };
  EXPECT_DOUBLE_EQ(sum("33333333333333"), 1.125 + 1.25);
  // Match 5 is a draw at 5 and match 10 a win at 1.25, so the sum is 6.25; the other twelve
  // outcomes have no effect.
  EXPECT_DOUBLE_EQ(sum("00001000030000"), 5 + 1.25);
  // The "*" on match 5 adds nothing, which leaves the 1.25 of match 10.
  EXPECT_DOUBLE_EQ(sum("0000*00003####"), 1.25);
  // A draw at 5 on match 5 times a loss at 9 on match 10.
  EXPECT_DOUBLE_EQ(OddsCheck(Request(od, OddsNode("plj.g", t1), false), "33331333303333")
                       .report["v"]
                       .get<double>(),
                   45);
  // The sums are 2.375 and 6.25, so only the first lies in 2 to 3.
  EXPECT_EQ(Kept("plh.g", {{"t", 1}, {"v", {1, 2}}, {"r", {{"n", 2}, {"x", 3}}}},
                 {"33333333333333", "00001000030000"}, od),
            std::vector<std::string>{"33333333333333"});
  const DebugResult r = OddsCheck(
      Request(Plain(), OddsNode("plh.g", {{"t", 0}, {"v", {1, 2, 3}}, {"r", {{"n", 1}, {"x", 6}}}}),
              false),
      "33333333333333");
  EXPECT_EQ(r.report["f"], " 保留|场序|场次=1,2,3|命中=1.000000~6.000000");
  EXPECT_TRUE(r.pass);  // 1.5 + 1.75 + 2
}

TEST(OddsRankTest, ChosenMatchErrors) {
  struct Case {
    const char* m;
    Json p;
    const char* error;
  } cases[] = {
      {"plh.g", {{"v", {1}}, {"r", {{"n", 5}, {"x", 3}}}}, "无效过滤参数"},
      {"plh.g", {{"r", {{"n", 0}, {"x", 3}}}}, "无效过滤参数"},
      {"plj.g", {{"v", {1, "2"}}, {"r", {{"n", 0}, {"x", 3}}}}, "无效范围设置 数组第2项不是整数"},
      {"plh.g", {{"v", {15}}, {"r", {{"n", 0}, {"x", 3}}}}, "无效过滤参数"},
      {"plh.g",
       {{"v", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1}}, {"r", {{"n", 0}, {"x", 3}}}},
       "无效过滤参数"},
      {"pl.v", {{"c", Json::array()}}, "场次选择有误"},
      {"pl.v", {{"r", {{"n", 1}, {"x", 2}}}}, "场次选择有误"},
      {"pl.v", {{"c", {1, "x"}}}, "场次选择有误"},
      {"pl.v", {{"c", {16}}}, "场次选择有误"},
      {"pl.v", {{"c", {0}}}, "场次选择有误"},
      {"pl.v", {{"c", {15}}}, "无效过滤参数"},
  };
  // For pl.v the places 0 and 16 fail with its own message, while 15 fails with the general
  // parameter error; the two texts tell the refusals apart.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.m, c.p), c.error) << c.m << " " << c.p.dump();
}

TEST(OddsRankTest, OddsValueCountsChosenMatchesPricedInRange) {
  // Two ranges work together: "r" decides whether the odd of a picked outcome counts, and "n" how
  // many of the matches in "c" must count.
  const Json p = {{"c", {1, 2, 3}}, {"r", {{"n", 1.0}, {"x", 2.0}}}, {"n", {{"n", 2}, {"x", 3}}}};
  // Win odds 1.5, 1.75 and 2 on the first three matches; draws and losses lie above 2.
  EXPECT_EQ(Kept("pl.v", p,
                 {"33333333333333", "33133333333333", "31133333333333", "3*3#0000000000",
                  "11111111111111"}),
            (std::vector<std::string>{"33333333333333", "33133333333333", "3*3#0000000000"}));
  // Only match 1 is a win among the three chosen, so the count is 1, below the required 2. The
  // wins from match 4 on are not counted.
  const DebugResult r = OddsCheck(Request(Plain(), OddsNode("pl.v", p), false), "31133333333333");
  EXPECT_EQ(r.report.dump(), R"({"m":"pl.v","v":1,"f":"保留|2~3","r":false})");
}

}  // namespace
}  // namespace kelto::filter::sfc
