/*
 * Compares the odds selection with an order computed separately by a stable sort over the same
 * products. Random codes go through Filter as a whole list, and the survivors must match the
 * expected places in content and in order. Further tests cover places beyond the list, equal
 * products, error texts and the behaviour inside a group.
 */
#include "filter/sfc/plxz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "filter/sfc/odds_testing.h"

namespace kelto::filter::sfc {
namespace {

using odds_testing::Filter;
using odds_testing::OddsNode;
using odds_testing::PlainText;
using odds_testing::Request;

// The fixed seed yields the same codes on each run, since the standard pins down the mt19937
// sequence.
std::vector<std::string> RandomCodes(size_t n) {
  std::mt19937 rng(5);
  std::vector<std::string> out;
  for (size_t i = 0; i < n; ++i) {
    std::string t;
    for (int m = 0; m < 14; ++m) t += "310"[rng() % 3];
    out.push_back(t);
  }
  return out;
}

double Product(const std::string& code) {
  static const Json od(PlainText());
  static const Spf odds = features::sfc::LoadOdds(&od);
  return odds.Product(odds_testing::Bytes(code));
}

// The three forms of "p" must select the same ten codes: a minimum of 0 acts as 1, and the range
// may also sit under "v".
TEST(PlxzTest, KeepsThePlacesOfTheProductOrder) {
  const std::vector<std::string> codes = RandomCodes(1000);
  std::vector<std::string> sorted = codes;
  std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return Product(a) < Product(b);
  });
  const std::vector<std::string> ten(sorted.begin(), sorted.begin() + 10);
  for (const Json& p : {Json{{"n", 1}, {"x", 10}}, Json{{"n", 0}, {"x", 10}},
                        Json{{"v", {{"n", 1}, {"x", 10}}}}}) {
    EXPECT_EQ(Filter(Request(PlainText(), OddsNode("plxz", p), false), codes).codes, ten)
        << p.dump();
  }
}

// With 10 codes, places 9 to 20 are cut to 9 to 10, which are sorted[8] and sorted[9]. A range of
// 5 to 3 holds no place, so nothing survives.
TEST(PlxzTest, PlacesAgainstTheListSize) {
  const std::vector<std::string> codes = RandomCodes(10);
  std::vector<std::string> sorted = codes;
  std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return Product(a) < Product(b);
  });
  struct Case {
    Json p;
    std::vector<std::string> want;
  } cases[] = {
      {{{"n", 9}, {"x", 20}}, {sorted[8], sorted[9]}},
      {{{"n", 10}, {"x", 20}}, codes},  // n at the list's size leaves the list as it was
      {{{"n", 11}, {"x", 20}}, codes},
      {{{"n", 5}, {"x", 3}}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Filter(Request(PlainText(), OddsNode("plxz", c.p), false), codes).codes, c.want)
        << c.p.dump();
    // The request has no odds of its own here; plxz.adv must find them in "o" and its places in
    // "p".
    Json adv = {{"o", PlainText()}, {"p", c.p}};
    EXPECT_EQ(Filter(Request("", OddsNode("plxz.adv", adv), false), codes).codes, c.want)
        << c.p.dump();
  }
}

// The code "#*33…" lacks the draw factor 5 of the two tied codes and so comes first. The all-loss
// code has the largest product, takes place 4 and is cut.
TEST(PlxzTest, EqualProductsKeepTheirListOrder) {
  // 255 and 254 add no factor, so "1*…" and "1#…" share one product.
  const Json p = {{"n", 1}, {"x", 3}};
  EXPECT_EQ(Filter(Request(PlainText(), OddsNode("plxz", p), false),
                   {"1*333333333333", "00000000000000", "1#333333333333", "#*333333333333"})
                .codes,
            (std::vector<std::string>{"#*333333333333", "1*333333333333", "1#333333333333"}));
  // The tied codes trade places in the input, and the output must follow; a tie broken by the
  // code's bytes would fail one of the two runs.
  EXPECT_EQ(Filter(Request(PlainText(), OddsNode("plxz", p), false),
                   {"1#333333333333", "00000000000000", "1*333333333333", "#*333333333333"})
                .codes,
            (std::vector<std::string>{"#*333333333333", "1#333333333333", "1*333333333333"}));
}

// The missing-odds text carries no issue number, while a text that fails to parse is prefixed with
// the "ss" value. Inside a group the two conditions behave in opposite ways: plxz drops each code
// and plxz.adv keeps each one.
TEST(PlxzTest, ErrorsAndGroups) {
  Json request = Request("", OddsNode("plxz", {{"n", 1}, {"x", 3}}), false);
  request["ss"] = 24001;
  EXPECT_EQ(Filter(request, {}).error, "请先选择期号或自定义赔率");
  request["od"] = "1 2";
  EXPECT_EQ(Filter(request, {}).error, "24001期 无效赔率: 无效赔率1\t2");
  const std::vector<std::string> codes = RandomCodes(5);
  EXPECT_TRUE(Filter(Request(PlainText(), OddsNode("plxz", {{"n", 1}, {"x", 3}}), true), codes)
                  .codes.empty());
  EXPECT_EQ(
      Filter(Request("", OddsNode("plxz.adv", {{"o", PlainText()}, {"p", {{"n", 1}, {"x", 3}}}}),
                     true),
             codes)
          .codes,
      codes);
  EXPECT_TRUE(
      odds_testing::OddsCheck(Request(PlainText(), OddsNode("plxz", {{"n", 1}}), false), codes[0])
          .report.is_null());
}

}  // namespace
}  // namespace kelto::filter::sfc
