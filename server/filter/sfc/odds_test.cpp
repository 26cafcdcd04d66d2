/*
 * Checks the odds conditions against figures worked out by hand from a small table of odds. A
 * request is built from an odds text and a condition node, then goes either to OddsCheck, whose
 * report shows the measured value, or to Filter, whose result shows the surviving codes or the
 * error text. The grouped flag of the request decides whether the condition sits inside a group or
 * at the top level, so both ways of running are covered.
 */
#include "filter/sfc/odds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "filter/sfc/odds_testing.h"

namespace kelto::filter::sfc {
namespace {

using odds_testing::Filter;
using odds_testing::OddsCheck;
using odds_testing::OddsNode;
using odds_testing::Request;

// Reads the measured value from the check report of one code. The node has an empty "p", and the
// report carries "v" whatever the verdict, so the tests can compare values without choosing bounds
// that pass.
double Value(const char* m, const std::string& od, const std::string& code) {
  return OddsCheck(Request(od, OddsNode(m, Json::object()), false), code).report["v"].get<double>();
}

// In the third case 254 and 255 add nothing: match 1 gives 9, and the other eleven losses give 11
// × 9 + (3 + … + 13) / 2 = 99 + 44 = 143. The "plh.s" code has wins at i = 0, 3, 6, 9 and 12,
// hence 5 × 1.5 + 30 / 4 = 15. A product with no factor is 1, as "plj.s" of an all-draw code
// shows. For "stddev.pl" the odds 1.5 and 1.75 lie 0.125 from their mean, and the sum of squares
// is divided by one less than the number of odds.
TEST(OddsTest, MetricsEqualTheHandSums) {
  const std::string od = odds_testing::PlainText();
  struct Case {
    const char* m;
    const char* code;
    double want;
  } cases[] = {
      // Σ 1.5 + i/4 over 14 matches; Σ 5 + i/4; loss odds 9 + i/2 of matches 1, 4 … 14.
      {"plh", "33333333333333", 43.75},
      {"plh", "11111111111111", 92.75},
      {"plh", "0#*00000000000", 9 + 143},
      {"plh.s", "31031031031031", 15},
      {"plh.p", "31031031031031", 33.75},
      {"plh.f", "31031031031031", 49},
      // The win is every match's favourite and the draw its second odds.
      {"plh.sp", "31031031031031", 15},
      {"plh.cp", "31031031031031", 33.75},
      {"plh.mp", "31031031031031", 49},
      {"plj", "0*############", 9},
      {"plj", "03############", 9 * 1.75},
      {"plj.s", "11111111111111", 1},
      {"plj.s", "3#############", 1.5},
      {"plj.p", "31############", 5.25},
      {"plj.f", "##0###########", 10},
      {"plj.sp", "33############", 1.5 * 1.75},
      {"plj.cp", "31############", 5.25},
      {"plj.mp", "00############", 9 * 9.5},
      {"stddev.pl", "33############", std::sqrt(0.125 * 0.125 * 2)},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Value(c.m, od, c.code), c.want) << c.m << " " << c.code;
}

// The measured value is 43.75 throughout the table. A lower bound only 1e-12 above it already
// rejects the code, so the margin widens the upper end alone; with "d" the same range keeps the
// code.
TEST(OddsTest, TheUpperBoundHasItsMarginTheLowerNone) {
  const std::string od = odds_testing::PlainText();
  // The subtraction may round, so the bound is stepped up one double at a time until adding the
  // margin reaches 43.75. The result passes only by way of the margin, while a bound two margins
  // below must fail.
  double at = 43.75 - kRealMargin;
  while (at + kRealMargin < 43.75) at = std::nextafter(at, 100.0);
  struct Case {
    Json p;
    bool kept;
  } cases[] = {
      {{{"v", {{"n", 0}, {"x", at}}}}, true},
      {{{"v", {{"n", 0}, {"x", 43.75 - 2 * kRealMargin}}}}, false},
      {{{"v", {{"n", 43.75}, {"x", 43.75}}}}, true},
      {{{"v", {{"n", 43.75 + 1e-12}, {"x", 50}}}}, false},
      {{{"v", {{"n", 43.75 + 1e-12}, {"x", 50}}}, {"d", true}}, true},
      {Json::object(), false},
  };
  for (const Case& c : cases) {
    const odds_testing::Result r =
        Filter(Request(od, OddsNode("plh", c.p), true), {"33333333333333"});
    EXPECT_EQ(r.codes.size(), c.kept ? 1u : 0u) << c.p.dump();
  }
  // Without "p" only the values 0 … 1e-8 pass: the code of no played match.
  const Json bare = {{"m", "plh"}};
  EXPECT_EQ(Filter(Request(od, bare, true), {"33333333333333", "##############"}).codes,
            std::vector<std::string>{"##############"});
}

// With a divisor of one less than the count, a single odd gives 0 / 0, which is NaN. NaN compares
// false with both bounds, so it lies outside even 0 to 100: the plain condition drops the code and
// the inverted one keeps it.
TEST(OddsTest, TheSpreadOfOneOddIsNotANumber) {
  const std::string od = odds_testing::PlainText();
  const Json in = {{"v", {{"n", 0}, {"x", 100}}}};
  Json del = in;
  del["d"] = true;
  EXPECT_TRUE(std::isnan(Value("stddev.pl", od, "3#############")));
  EXPECT_TRUE(
      Filter(Request(od, OddsNode("stddev.pl", in), true), {"3#############"}).codes.empty());
  EXPECT_EQ(Filter(Request(od, OddsNode("stddev.pl", del), true), {"3#############"}).codes.size(),
            1u);
  const DebugResult r = OddsCheck(Request(od, OddsNode("stddev.pl", del), false), "3#############");
  EXPECT_TRUE(r.pass);
  EXPECT_EQ(r.report["f"], "滤除|0.000000~100.000000");
}

// Match 1 has a zero draw odd, so its win counts 0 although its own odd is 2. The reciprocals of
// match 2 add up to exactly 1, so they are its probabilities without scaling. For "33" the sum is
// then 0 + 0.5 and the product 0 × 0.5.
TEST(OddsTest, ProbabilitiesOfAMatchWithAZeroOddAreZero) {
  std::vector<odds_testing::Match> m = odds_testing::Plain();
  m[0] = {2, 0, 4};
  m[1] = {2, 4, 4};  // 1/2, 1/4, 1/4
  const std::string od = odds_testing::OddsText(m);
  EXPECT_DOUBLE_EQ(Value("glh", od, "3#############"), 0);
  EXPECT_DOUBLE_EQ(Value("glj", od, "33############"), 0);
  EXPECT_DOUBLE_EQ(Value("glh", od, "33############"), 0.5);
  EXPECT_DOUBLE_EQ(Value("glj", od, "#0############"), 0.25);
}

// The sum adds the first code's byte at each hit: "3103" against "0133" agrees at the second and
// fourth entries, giving 1 + 3 = 4. In "*1*0" against "3300" each 255 hits the outcome it faces,
// so the sum is 255 + 255 + 0 = 510 from 3 hits. A 254 facing an outcome is no hit.
TEST(OddsTest, AgreementOfTwoCodes) {
  struct Case {
    const char* a;
    const char* b;
    int64_t hit, sum;
  } cases[] = {
      {"3103", "3103", 4, 7},
      {"3103", "0133", 2, 4},
      {"#*10", "3*#0", 2, 255},
      {"*1*0", "3300", 3, 510},
      {"31", "3", 1, 3},  // the other code is read only as far as it reaches
  };
  for (const Case& c : cases) {
    EXPECT_EQ(features::sfc::FHit(odds_testing::Bytes(c.a), odds_testing::Bytes(c.b)), c.hit) << c.a << " " << c.b;
    EXPECT_EQ(features::sfc::FSum(odds_testing::Bytes(c.a), odds_testing::Bytes(c.b)), c.sum) << c.a << " " << c.b;
  }
}

// Every odds condition refuses a run without odds (asking for an issue or the user's odds),
// and odds of fewer matches than a code.
TEST(OddsTest, MissingOrShortOddsRefuseTheRun) {
  std::vector<odds_testing::Match> m = odds_testing::Plain();
  // Thirteen matches still form a well-formed text but fall one short of a 14-entry code, so the
  // refusal comes from the match count and not from parsing.
  m.pop_back();
  const std::string short_od = odds_testing::OddsText(m);
  const char* const wrapped[] = {"plh", "plh.s", "plh.p", "plh.f", "plh.sp", "plh.cp", "plh.mp",
                                 "plj", "plj.s", "plj.p", "plj.f", "plj.sp", "plj.cp", "plj.mp",
                                 "stddev.pl", "glh", "glj", "yps", "eps", "sps", "yps.hz",
                                 "eps.hz", "sps.hz", "yp.ld", "ep.ld", "sp.ld", "yp.lc", "ep.lc",
                                 "sp.lc", "yp.jg", "ep.jg", "sp.jg", "yp.jg.min", "ep.jg.min",
                                 "sp.jg.min", "gs.sjc", "gs.sjm", "gs.cjm", "yep.ld", "ysp.ld",
                                 "Esp.ld", "pl.v", "plh.g", "plj.g", "jbpx", "plxz", "plxz.adv"};
  for (const char* id : wrapped) {
    const std::string name(id);
    // One parameter set has to serve the whole list. The jbpx condition, for one, refuses an empty
    // "v" or a bad "r" before it builds anything from the odds, so both must be valid here for the
    // odds' error to surface.
    Json p = {{"v", {1, 2}}, {"r", {{"n", 0}, {"x", 100}}}, {"c", {1}}};
    // plxz.adv reads its own odds, "o".
    const std::string missing = name == "plxz.adv" ? "无效赔率: 无效数据" : Params::kNoOdds;
    // The ticket list is empty, so the refusal cannot depend on testing a code.
    EXPECT_EQ(Filter(Request("", OddsNode(id, p), false), {}).error, missing) << id;
    if (name == "plxz.adv") p["o"] = short_od;
    EXPECT_EQ(Filter(Request(short_od, OddsNode(id, p), false), {}).error, "无效赔率数据") << id;
  }
  // Two numbers cannot fill the three odds of a match; the message quotes them joined by a tab.
  EXPECT_EQ(Filter(Request("1 2", OddsNode("plh", {}), false), {}).error, "无效赔率: 无效赔率1\t2");
}

// The draws sum to 92.75 and the wins to 43.75, so a range of 40 to 50 keeps the second code
// alone.
TEST(OddsTest, AtTheTopLevelTheTestRunsOverTheWholeList) {
  const std::string od = odds_testing::PlainText();
  const Json p = {{"v", {{"n", 40}, {"x", 50}}}};
  const odds_testing::Result r =
      Filter(Request(od, OddsNode("plh", p), false), {"11111111111111", "33333333333333"});
  EXPECT_EQ(r.codes, std::vector<std::string>{"33333333333333"});
}

}  // namespace
}  // namespace kelto::filter::sfc
