/*
 * Checks game 7's registration from ticket parsing to filtering. An environment files the
 * catalogues before the tests run; Read then exercises the code source directly, ModulesHelp shows
 * what is listed, and Survivors runs conditions over a clone of a source set and counts what is
 * left. Space holds all 65,536 single codes, which lets the range tests prove bounds by exhaustion
 * instead of by samples.
 */
#include "filter/jqc/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/jqc/jqc.h"
#include "filter/catalogue_testing.h"
#include "filter/common_modules.h"
#include "filter/jqc/source.h"
#include "filter/module.h"
#include "filter/sfc/catalogue.h"
#include "lib/error.h"
#include "testing/env.h"

namespace kelto::filter::jqc {
namespace {

// The 14-match pool's catalogue is filed too, since game 7's group list is expected to contain its
// hmkz.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({}, [] {
      sfc::RegisterCatalogue();
      RegisterCatalogue();
      RegisterCommonModules();
    });

// "ok <codes> <first>" or the error of NewFile.
std::string Read(const Json& co) {
  Json params = Json::object();
  // A null co leaves the key out altogether, which is how the missing-parameter error is reached.
  if (!co.is_null()) params["co"] = co;
  try {
    codes::FCode set = Filter().NewFile(params);
    // Split expands compounds, so the count is of single codes: "01" in one entry and one digit in
    // the others gives 2.
    set.Split();
    return "ok " + std::to_string(set.Count()) + " " + set.Text(0);
  } catch (const Error& e) {
    return e.what();
  }
}

TEST(GoalsSourceTest, TicketText) {
  EXPECT_EQ(Read("01230123"), "ok 1 01230123");
  EXPECT_EQ(Read(Json::array({"0", "1", "2", "3", "01", "1", "2", "3"})), "ok 2 01230123");
  EXPECT_EQ(Read(Json()), "无效号码参数");
  EXPECT_EQ(Read(5), "value doesn't contain array; it contains number");
  EXPECT_EQ(Read("0123012"), "无效进球彩号码: 0123012");
  EXPECT_EQ(Filter().NewCode().Count(), 0);
}

TEST(GoalsSourceTest, TwoGoalCount) {
  struct Case {
    std::vector<uint8_t> code;
    int64_t n2;
  };
  // 254 and 255 must not be taken for a two: the second code has six entries of 2 among its eight.
  const Case cases[] = {
      {{2, 2, 1, 0, 3, 2, 0, 0}, 3},
      {{2, 254, 255, 2, 2, 2, 2, 2}, 6},
      {{0, 1, 3, 254, 255, 0, 1, 3}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(N2(c.code), c.n2);
}

TEST(GoalsCatalogueTest, ListsItsConditionsAfterTheCommonSteps) {
  const Json help = ModulesHelp(7);
  EXPECT_EQ(ModuleIds(help["i"]), (std::vector<std::string>{"n0", "n1", "n2", "n3", "lhjh",
                                                             "lhjjh", "wjh", "pjmz", "pjmz.diff"}));
  EXPECT_EQ(FindModule(help["i"], "pjmz").dump(),
            R"({"h":{"n":"平均命中","m":"","t":""},"w":1,"c":{},"k":"pjmz"})");
  std::vector<std::string> groups = ModuleIds(ModulesHelp(0)["g"]);
  groups.insert(groups.end(), {"hmkz", "znbc"});
  EXPECT_EQ(ModuleIds(help["g"]), groups);
  EXPECT_EQ(FindModule(help["g"], "znbc").dump(),
            R"({"h":{"n":"中N保C","m":"～","t":"～"},"w":5,"c":{"t":["   中8保7   ",)"
            R"("   中7保6   ","   中6保5   ","   中5保4   "],"v":[1,2,3,4]},"k":"znbc"})");
  EXPECT_EQ(FindModule(help["i"], "n2").dump(),
            R"({"h":{"n":"2球个数","m":"","t":""},"w":2,"c":{"r":{"x":8,"n":0}},"k":"n2"})");
  EXPECT_EQ(FindModule(help["i"], "lhjjh")["c"].dump(), R"({"r":{"x":28,"n":0}})");
}

// Every goals code: 4^8 singles.
codes::FCode Space() {
  codes::FCode set = codec::jqc::NewFCode();
  set.AddStr("0123,0123,0123,0123,0123,0123,0123,0123");
  set.Split();
  return set;
}

int64_t Survivors(const codes::FCode& source, const Json& nodes) {
  codes::FCode set = source.Clone();
  TreeRun run(7, GroupRequest(nodes));
  run.root.ExecuteMulti(set);
  return set.Count();
}

TEST(GoalsCatalogueTest, IntegerConditionsTakeEveryValueOfEightEntries) {
  const codes::FCode space = Space();
  ASSERT_EQ(space.Count(), 65536);
  struct Case {
    const char* id;
    int max;  // the largest value reached over every code
  };
  // With entries 0 to 3, 63 is 7 neighbouring pairs × 3 × 3, 21 is 7 × 3 and 108 is 3 × (1 + 2 +
  // ... + 8).
  const Case cases[] = {{"n3", 8}, {"n2", 8}, {"n1", 8}, {"n0", 8},
                        {"lhjh", 63}, {"lhjjh", 21}, {"wjh", 108}};
  for (const Case& c : cases) {
    // Three probes pin each maximum: 0~max keeps the whole space, max alone still has survivors,
    // and the range above it has none.
    EXPECT_EQ(Survivors(space, {{{"m", c.id}, {"p", {{"n", 0}, {"x", c.max}}}}}), 65536) << c.id;
    EXPECT_GT(Survivors(space, {{{"m", c.id}, {"p", {{"v", {c.max}}}}}}), 0) << c.id;
    EXPECT_EQ(Survivors(space, {{{"m", c.id}, {"p", {{"n", c.max + 1}, {"x", 400}}}}}), 0) << c.id;
  }
  // Exactly three entries of 2: C(8,3) × 3^5.
  EXPECT_EQ(Survivors(space, {{{"m", "n2"}, {"p", {{"v", {3}}}}}}), 56 * 243);
}

// The untouched default of every range condition, and every value set with all it offers
// chosen, keeps every goals code.
TEST(GoalsCatalogueTest, RangeDefaultsKeepEveryCode) {
  const Json nodes = RangeDefaultNodes(7);
  // The seven are the four goal counts plus lhjh, lhjjh and wjh; the average-hit conditions offer
  // no default range.
  ASSERT_EQ(nodes.size(), 7u) << nodes.dump();
  EXPECT_EQ(Dropping(7, nodes, Space), std::vector<std::string>{});
}

TEST(GoalsCatalogueTest, AverageHitsReadGoalsTickets) {
  const auto row = [](const char* line) {
    return Json::array({{{"r", {{"e", {{"n", 0}, {"x", 8}}}}}, {"f", {{{"c", {line}}}}}, {"e", true}}});
  };
  EXPECT_EQ(TreeError(7, {{"m", "pjmz"}, {"p", {{"h", row("01230123")}}}}), "");
  EXPECT_EQ(TreeError(7, {{"m", "pjmz"}, {"p", {{"h", row("31031031031031")}}}}),
            "第1行: 无效进球彩号码: 31031031031031");
  // Every code averages 8 hits against itself alone: the row's range keeps it.
  codes::FCode set = codec::jqc::NewFCode();
  set.AddStr("01230123");
  set.AddStr("01230120");
  const Json node = {{"m", "pjmz"},
                     {"p", {{"h", Json::array({{{"r", {{"e", {{"n", 8}, {"x", 8}}}}},
                                                 {"f", {{{"c", {"01230123"}}}}},
                                                 {"e", true}}})}}}};
  // 01230120 differs from the filed ticket in its last entry, so it scores 7 and falls outside
  // 8~8.
  EXPECT_EQ(Survivors(set, Json::array({node})), 1);
}

TEST(GoalsCatalogueTest, WheelReductionCoversEveryCode) {
  codes::FCode set = codec::jqc::NewFCode();
  set.AddStr("01,01,01,0,0,0,0,0");
  set.Split();
  // Cloned before the run, which reduces set in place.
  const codes::FCode all = set.Clone();
  TreeRun run(7, Json::parse(R"({"cn":{"p":[{"m":"znbc","p":{"n":1,"rs":7}}]}})"));
  run.root.ExecuteMulti(set);
  // Something must have been dropped from the 2 × 2 × 2 = 8 codes, or the cover check below would
  // hold trivially.
  ASSERT_LT(set.Count(), all.Count());
  for (size_t i = 0; i < all.List().size(); ++i) {
    int best = 0;
    for (size_t k = 0; k < set.List().size(); ++k) {
      int agree = 0;
      for (size_t m = 0; m < 8; ++m) agree += all[i][m] == set[k][m];
      best = std::max(best, agree);
    }
    EXPECT_GE(best, 7) << all.Text(i);
  }
}

}  // namespace
}  // namespace kelto::filter::jqc
