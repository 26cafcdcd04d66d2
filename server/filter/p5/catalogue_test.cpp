/*
 * Runs game 5's conditions over all 100,000 codes and compares the number kept with counts from
 * plain loops that share no code with the filters. Kept does the filter side: it fills the code
 * space, builds a condition tree from the nodes and executes it; Digits gives the loops the same
 * digit order. Other tests cover the help listing, refused parameters, and the conditions that
 * depend on past draws, which come from the database prepared by the package's test environment.
 */
#include "filter/p5/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "codec/p5/p5.h"
#include "features/p5/omit.h"
#include "filter/catalogue_testing.h"
#include "filter/group.h"
#include "filter/modules/hot.h"
#include "filter/p5/env_testing.h"
#include "filter/p5/source.h"
#include "lib/error.h"

namespace kelto::filter::p5 {
namespace {

using testing::P5Draws;

// The 100,000 codes, from the ticket of five full positions.
codes::FCode Space() {
  codes::FCode set = Filter().NewFile(
      Json{{"co", Json::parse("[[0,1,2,3,4,5,6,7,8,9],[0,1,2,3,4,5,6,7,8,9],[0,1,2,3,4,5,6,7,8,9],"
                              "[0,1,2,3,4,5,6,7,8,9],[0,1,2,3,4,5,6,7,8,9]]")}});
  // The ticket is one compound code until here; Split turns it into 10 × 10 × 10 × 10 × 10 single
  // codes, so that Count counts codes and not tickets.
  set.Split();
  return set;
}

// Several nodes work together: a code counts only if it passes each of them. ss is the issue the
// request is made for, needed by conditions that look at earlier draws.
int64_t Kept(const Json& nodes, int64_t ss = 0) {
  codes::FCode set = Space();
  TreeRun run(5, GroupRequest(nodes, ss));
  run.root.ExecuteMulti(set);
  return set.Count();
}

// The digits of n, first position first.
std::array<int, 5> Digits(int n) {
  std::array<int, 5> d{};
  // Fills from the last position backwards, so small numbers get leading zeros: 42 becomes 0, 0,
  // 0, 4, 2.
  for (int i = 4; i >= 0; --i, n /= 10) d[i] = n % 10;
  return d;
}

// The untouched default of every range condition, and every value set with all it offers
// chosen, keeps every code.
TEST(P5CatalogueTest, RangeDefaultsKeepEveryCode) {
  const Json nodes = RangeDefaultNodes(5);
  // Without this check an empty list would let the loop below pass with nothing tested.
  ASSERT_FALSE(nodes.empty());
  for (const Json& node : nodes) EXPECT_EQ(Kept(Json::array({node})), 100000) << node.dump();
}

TEST(P5CatalogueTest, ListsThirtyModules) {
  const Json help = ModulesHelp(5);
  EXPECT_EQ(
      ModuleIds(help["i"]),
      (std::vector<std::string>{
          "s.dw", "s.qj", "ch",   "dd",   "dh",   "jh",   "zh",     "hz",   "hz.g",    "hzw",
          "jhhz", "ohhz", "wjh",  "zhhz", "zd",   "zx",   "jhjj",   "dzx",  "hm012lu", "xt.012lu",
          "joxt", "jobl", "dxbl", "dxxt", "zxlx", "zxzs", "zxzsdb", "kjgl", "zygs"}));
  const std::vector<std::string> groups = ModuleIds(help["g"]);
  EXPECT_NE(std::find(groups.begin(), groups.end(), "sort.hot"), groups.end());
  // 29 conditions and the ordering; the rest of "g" is the common steps of game 0.
  EXPECT_EQ(ModuleIds(ModulesHelp(0)["g"]).size() + 1, groups.size());

  EXPECT_EQ(FindModule(help["i"], "jh").dump(),
            R"({"h":{"n":"奇号个数","m":"","t":""},"w":2,"c":{"r":{"x":5,"n":0},)"
            R"("i":{"x":5,"n":0}},"k":"jh"})");
  EXPECT_EQ(FindModule(help["g"], "sort.hot").dump(),
            R"({"h":{"n":"排序 - 冷热","m":"～","t":"～"},"w":0,"k":"sort.hot"})");
  EXPECT_EQ(FindModule(help["i"], "zxlx")["c"]["t"],
            Json::parse(R"(["第1位","第2位","第3位","第4位","第5位"])"));
  EXPECT_EQ(FindModule(help["i"], "s.dw")["c"]["t"], Json::parse(R"(["万","千","百","十","个"])"));

  const Json qj = FindModule(help["i"], "s.qj")["c"];
  EXPECT_EQ(qj["t"][0], Json::parse(R"(["00000 ~ 33332","33333 ~ 66665","66666 ~ 99999"])"));
  ASSERT_EQ(qj["t"].size(), 5u);
  ASSERT_EQ(qj["z"].size(), 5u);
  // The length of each title row must equal the zone count stored at the same index of "z".
  for (size_t r = 0; r < 5; ++r) {
    const Json& row = qj["t"][r];
    EXPECT_EQ(static_cast<int64_t>(row.size()), qj["z"][r]["i"].get<int64_t>());
    EXPECT_TRUE(row.back().get<std::string>().ends_with(" ~ 99999")) << row.dump();
  }
  // Row 3 is the one for 8 zones: 100000 / 8 = 12500, so zone 1 covers 12500 to 24999.
  EXPECT_EQ(qj["t"][3][1], "12500 ~ 24999");
  EXPECT_EQ(qj["t"][4][0], "00000 ~ 09999");
  EXPECT_EQ(qj["z"][4], (Json{{"t", "10分区"}, {"i", 10}}));
}

// Builds a zone node with one zone chosen. The index starts at 0: Zone(10, 1) stands for 10000 to
// 19999.
Json Zone(int zones, int ticked) {
  std::vector<std::string> titles;
  for (int j = 0; j < zones; ++j) titles.push_back(ZoneTitle(zones, j));
  return {{"m", "s.qj"},
          {"p",
           {{"z", {{"i", zones}, {"t", std::to_string(zones) + "分区"}}},
            {"v", {ticked}},
            {"t", titles}}}};
}

// Every figure against a loop of its own over the 100,000 codes.
// A value set that chooses nothing is refused with a text that names its condition.
TEST(P5CatalogueTest, ValueSetsThatChooseNothing) {
  for (const auto& [m, name] : {std::pair{"hz", "和值"}, std::pair{"dd", "断点数"}}) {
    // An empty choice is refused with the delete flag off and on alike.
    for (bool d : {false, true}) {
      // Stays empty when nothing is thrown, so a missing refusal fails the comparison below.
      std::string error;
      try {
        TreeRun run(
            5, GroupRequest(Json::array({{{"m", m}, {"p", {{"v", Json::array()}, {"d", d}}}}})));
      } catch (const Error& e) {
        error = e.what();
      }
      EXPECT_EQ(error, std::string(name) + ": 未选择任何值") << m << " " << d;
    }
  }
}

TEST(P5CatalogueTest, FullCodeSpace) {
  int64_t hz45 = 0, even = 0, zone1 = 0, wjh = 0;
  int64_t sum = 0, ratio = 0, zone2 = 0, distinct = 0, all = 0;
  for (int n = 0; n < 100000; ++n) {
    const std::array<int, 5> d = Digits(n);
    int s = 0, odd = 0, w = 0, seen = 0;
    bool repeat = false;
    for (int i = 0; i < 5; ++i) {
      s += d[i];
      odd += d[i] % 2;
      w += (i + 1) * d[i];
      // seen has bit v set once digit v has occurred. The test must come before the bit is set, or
      // each digit would count as its own repeat; in 11234 the second 1 finds bit 1 set.
      repeat = repeat || (seen >> d[i] & 1);
      seen |= 1 << d[i];
    }
    hz45 += s == 45;
    even += odd == 0;
    zone1 += n / 10000 == 1;
    wjh += w == 135;
    // The four combined conditions: sum 20 to 25, two or three odd digits, zone 2 of 5 (40000 to
    // 59999), and no repeated digit.
    const bool a = s >= 20 && s <= 25, b = odd == 2 || odd == 3, c = n / 20000 == 2, e = !repeat;
    sum += a, ratio += b, zone2 += c, distinct += e, all += a && b && c && e;
  }
  const Json hz = {{"m", "hz"}, {"p", {{"v", {{"n", 20}, {"x", 25}}}}}};
  // Slot i of "v" stands for i odd digits, so this node accepts two or three of them.
  const Json jobl = {{"m", "jobl"}, {"p", {{"v", {false, false, true, true, false, false}}}}};
  const Json ch = {{"m", "ch"}, {"p", {{"v", {0}}}}};
  EXPECT_EQ(Kept(Json::array({{{"m", "hz"}, {"p", {{"v", {45}}}}}})), hz45);
  // Only 99999 reaches the sum 45.
  EXPECT_EQ(hz45, 1);
  EXPECT_EQ(Kept(Json::array(
                {{{"m", "jobl"}, {"p", {{"v", {true, false, false, false, false, false}}}}}})),
            even);
  // All five digits even: 5 choices at each position, 5^5 = 3125.
  EXPECT_EQ(even, 3125);
  EXPECT_EQ(Kept(Json::array({Zone(10, 1)})), zone1);
  EXPECT_EQ(zone1, 10000);
  // wjh is a plain FilterInt and takes its bounds directly in "p", whereas hz above has them under
  // "v".
  EXPECT_EQ(Kept(Json::array({{{"m", "wjh"}, {"p", {{"n", 135}, {"x", 135}}}}})), wjh);
  EXPECT_EQ(wjh, 1);
  EXPECT_EQ(Kept(Json::array({hz})), sum);
  EXPECT_EQ(Kept(Json::array({jobl})), ratio);
  EXPECT_EQ(Kept(Json::array({Zone(5, 2)})), zone2);
  EXPECT_EQ(Kept(Json::array({ch})), distinct);
  EXPECT_EQ(Kept(Json::array({hz, jobl, Zone(5, 2), ch})), all);
  // Fixed figures catch a mistake that the loop and the filter might share. Two can be worked by
  // hand: (10 + 10) × 3125 = 62500 for the ratio, and 10 × 9 × 8 × 7 × 6 = 30240 for distinct
  // digits.
  EXPECT_EQ(std::vector<int64_t>({sum, ratio, zone2, distinct, all}),
            std::vector<int64_t>({35012, 62500, 20000, 30240, 2112}));
}

// Two nodes with the same id own separate modules: the second one's values do not leak into
// the first.
TEST(P5CatalogueTest, EveryNodeGetsItsOwnModule) {
  auto one = GetModule(5, "hz").make();
  auto two = GetModule(5, "hz").make();
  EXPECT_NE(one.get(), two.get());
  int64_t ten = 0;
  for (int n = 0; n < 100000; ++n) {
    const std::array<int, 5> d = Digits(n);
    ten += d[0] + d[1] + d[2] + d[3] + d[4] == 10;
  }
  // If both nodes shared one module, the values 10 and 11 of the second would apply to the first
  // as well, and codes with sum 11 would also be kept.
  EXPECT_EQ(Kept(Json::array(
                {{{"m", "hz"}, {"p", {{"v", {10}}}}}, {{"m", "hz"}, {"p", {{"v", {10, 11}}}}}})),
            ten);
}

// The ten latest draws as references; the longest stretch without a positional hit at most 2.
TEST(P5CatalogueTest, VerticalRunOverRealDraws) {
  const auto& draws = P5Draws();
  // Must stop the test here: the size is unsigned, so subtracting 10 from a smaller one would wrap
  // round.
  ASSERT_GE(draws.size(), 10u);
  // Pins the history, because the expected count further down holds for these ten draws only.
  ASSERT_EQ(draws.back().issue, 2026210);
  std::string lines;
  std::vector<std::array<int, 5>> refs;
  for (size_t i = draws.size() - 10; i < draws.size(); ++i) {
    lines += draws[i].numbers + "\n";
    std::array<int, 5> r{};
    int k = 0;
    for (char ch : draws[i].numbers) {
      // Skips separators and keeps digits; r has five slots, so a draw may not contain more than
      // five.
      if (ch >= '0' && ch <= '9') r[k++] = ch - '0';
    }
    refs.push_back(r);
  }
  EXPECT_EQ(draws[draws.size() - 10].issue, 2026201);
  int64_t expected = 0;
  for (int n = 0; n < 100000; ++n) {
    const std::array<int, 5> d = Digits(n);
    int run = 0, longest = 0;
    for (const auto& r : refs) {
      bool hit = false;
      for (int i = 0; i < 5; ++i) hit = hit || d[i] == r[i];
      // run counts draws in a row without a hit and restarts at 0 on a hit. Miss, miss, hit, miss
      // gives a longest run of 2 and the code is kept; three misses in a row drop it.
      run = hit ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    expected += longest <= 2;
  }
  // The "e" range 0 to 2 is the counterpart of longest <= 2 in the loop, and "f" carries the same
  // ten draws as text, oldest first.
  const Json node = {
      {"m", "zxlx"},
      {"p",
       {{"c", {true, true, true, true, true}},
        {"h", Json::parse(R"([{"c":true,"id":0,"hit":{"e":{"n":0,"x":2},"s":{"n":0,"x":10}}}])")},
        {"f", {{{"v", lines}}}}}}};
  EXPECT_EQ(Kept(Json::array({node})), expected);
  EXPECT_EQ(expected, 31041);
}

// The past-draw filter and the hot ordering on the real history before 2026211.
TEST(P5CatalogueTest, PastDrawsAndHeat) {
  const Json kjgl = {{"m", "kjgl"}, {"p", {{"v", {5}}, {"c", {{"n", 0}, {"x", 0}}}}}};
  EXPECT_EQ(Kept(Json::array({kjgl}), 2026211), 99997);

  codes::FCode set = Space();
  Json r = Json::object();
  r["ss"] = 2026211;
  r["cn"] = {{"p", Json::array({{{"m", "sort.hot"}}})}};
  TreeRun run(5, r);
  run.root.ExecuteMulti(set);
  // Ordering may not lose a code; this also guards the access to element 99999 below.
  ASSERT_EQ(set.Count(), 100000);
  // Recomputes the scores outside the tree, with the same issue, codec and hit function as the
  // registered step, to judge the order it produced.
  features::HotBy by;
  by.Init(5, 2026211, *codec::p5::New(), features::p5::OmitHitDw, 5);
  for (size_t i = 0; i + 1 < set.List().size(); ++i) {
    // Equal scores are allowed between neighbours, so only a rise is an error.
    ASSERT_GE(by.Score(set[i].B()), by.Score(set[i + 1].B())) << i;
  }
  // Shows that the scores differ at all; if they were all equal, the loop above would accept any
  // order.
  EXPECT_GT(by.Score(set[0].B()), by.Score(set[99999].B()));
}

}  // namespace
}  // namespace kelto::filter::p5
