/*
 * Checks game 11's catalogue by running its conditions over the full space of 3003 bets and
 * counting the survivors. The expected counts come from plain loops that work out the same
 * features independently, or from binomials small enough to check by hand. Other tests compare the
 * help entries with literal settings, probe the refused inputs of the number match, and count the
 * bets that a past-draw filter must remove.
 */
#include "filter/x15x5/catalogue.h"

#include <gtest/gtest.h>

#include <sstream>

#include "codec/15x5/x15x5.h"
#include "filter/catalogue_testing.h"
#include "filter/module.h"
#include "filter/x15x5/env_testing.h"
#include "lib/error.h"

namespace kelto::filter::x15x5 {
namespace {

using testing::Survivors;

// Every bet of 01-15 as one compound code.
codes::FCode All() {
  codes::FCode set = codec::x15x5::NewFCode();
  set.AddStr("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15");
  // Turns the compound into its C(15, 5) = 3003 single bets, so that survivors are counted bet by
  // bet.
  set.Split();
  return set;
}

// Survivors of one group of the nodes over every bet.
int64_t Group(const std::string& nodes, Json extra = Json::object()) {
  // Nodes joined by commas share one group, so without a tolerance a bet has to pass them all. The
  // set is built afresh, so calls do not affect one another.
  return Survivors(All(), "{\"p\":[{\"p\":[" + nodes + "]}]}", std::move(extra));
}

// Calls f with every ascending bet of five numbers of 1-15.
template <class F>
void EachBet(F f) {
  // The upper limits 11 to 15 leave room for the numbers still to come, and strict ascent gives
  // each bet once. `f` sees the same vector changed in place and must copy what it wants to keep.
  std::vector<int> c(5);
  for (c[0] = 1; c[0] <= 11; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= 12; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 13; ++c[2])
        for (c[3] = c[2] + 1; c[3] <= 14; ++c[3])
          for (c[4] = c[3] + 1; c[4] <= 15; ++c[4]) f(c);
}

// The untouched default of every range condition, and every value set with all it offers
// chosen, keeps every bet (and no value set offers a value it refuses).
TEST(FiveOf15CatalogueTest, RangeDefaultsKeepEveryBet) {
  const Json nodes = RangeDefaultNodes(11);
  // The catalogue files ten conditions through FileAdv and two through FileKeep; a new range
  // condition changes this number.
  ASSERT_EQ(nodes.size(), 12u) << nodes.dump();
  for (const Json& node : nodes) EXPECT_EQ(Group(node.dump()), 3003) << node.dump();
}

TEST(FiveOf15CatalogueTest, ListsTheConditionsAndTheSteps) {
  const Json help = ModulesHelp(11);
  // The 16 conditions of this catalogue plus hz.g from the shared one. The order is that of the
  // help, not of the filing calls.
  EXPECT_EQ(
      ModuleIds(help["i"]),
      (std::vector<std::string>{"hmpp", "s.dw", "dh", "hm0lu", "hm1lu", "hm2lu", "jh", "zh", "hz",
                                "hz.g", "jhhz", "ohhz", "zhhz", "ac", "jhjj", "kjgl", "zygs"}));
  EXPECT_EQ(ModuleIds(help["g"]), ModuleIds(ModulesHelp(0)["g"])) << "only the common steps";

  const Json& items = help["i"];
  struct Case {
    const char* id;
    const char* name;
    int w;
    const char* c;
  };
  const Case cases[] = {
      {"hz", "和值", 2, R"({"r":{"x":65,"n":0}})"},
      {"jhhz", "奇号和值", 2, R"({"r":{"x":55,"n":0}})"},
      {"ohhz", "偶号和值", 2, R"({"r":{"x":50,"n":0}})"},
      {"zhhz", "质号和值", 2, R"({"r":{"x":55,"n":0}})"},
      {"jh", "奇号个数", 2, R"({"r":{"x":5,"n":0}})"},
      {"dh", "大号个数", 2, R"({"r":{"x":5,"n":0}})"},
      {"zh", "质号个数", 2, R"({"r":{"x":5,"n":0}})"},
      {"hm0lu", "0路个数", 2, R"({"r":{"x":5,"n":0},"i":{"x":5,"n":0}})"},
      {"hm1lu", "1路个数", 2, R"({"r":{"x":5,"n":0},"i":{"x":5,"n":0}})"},
      {"hm2lu", "2路个数", 2, R"({"r":{"x":5,"n":0},"i":{"x":5,"n":0}})"},
      {"ac", "AC值", 5, R"({"r":{"x":10,"n":0},"i":{"x":10,"n":0}})"},
      {"jhjj", "跨度", 5, R"({"r":{"x":14,"n":1},"i":{"x":14,"n":0}})"},
      {"kjgl", "开奖过滤", 1,
       R"({"h":"与历史任意一期开奖号码命中个数","r":{"x":5,"n":0},"i":{"x":5,"n":0}})"},
      {"s.dw", "号码匹配 - 定位", 3,
       R"({"v":[{"x":11,"n":1},{"x":12,"n":2},{"x":13,"n":3},{"x":14,"n":4},{"x":15,"n":5}],)"
       R"("t":["第1位","第2位","第3位","第4位","第5位"]})"},
      {"zygs", "自由公式", 1, R"({"h":"","r":{"x":7,"n":0},"i":{"x":7,"n":0}})"},
  };
  for (const Case& c : cases) {
    const Json e = FindModule(items, c.id);
    EXPECT_EQ(e["h"], (Json{{"n", c.name}, {"m", ""}, {"t", ""}})) << c.id;
    EXPECT_EQ(e["w"], c.w) << c.id;
    // Compared as text, so the key order, "x" before "n", is checked along with the values.
    EXPECT_EQ(e["c"].dump(), c.c) << c.id;
  }
  const Json hmpp = FindModule(items, "hmpp");
  EXPECT_EQ(hmpp["h"]["n"], "号码匹配");
  EXPECT_EQ(hmpp["w"], 1);
  Json t = Json::array(), v = Json::array();
  for (int n = 1; n <= 15; ++n) {
    t.push_back((n < 10 ? "0" : "") + std::to_string(n));
    v.push_back(n);
  }
  EXPECT_EQ(hmpp["c"], (Json{{"c", {{"t", t}, {"v", v}}},
                             {"r", {{"x", 5}, {"n", 0}}},
                             {"i", {{"x", 5}, {"n", 0}}}}));
}

// The full code space against loops of its own.
TEST(FiveOf15CatalogueTest, FullCodeSpace) {
  // `alone` counts the bets that meet each of the four conditions by itself, `all` those that meet
  // the four together.
  int64_t sum15 = 0, small = 0, alone[4] = {0, 0, 0, 0}, all = 0;
  EachBet([&](const std::vector<int>& c) {
    int sum = 0, odd = 0, low = 0, big = 0;
    // Indexed by the difference of two numbers, which runs 1-14; index 0 stays false because the
    // numbers differ.
    bool diff[15] = {};
    for (size_t i = 0; i < 5; ++i) {
      sum += c[i];
      odd += c[i] % 2;
      low += c[i] <= 5 ? 1 : 0;
      big += c[i] >= 8 ? 1 : 0;
      for (size_t j = i + 1; j < 5; ++j) diff[c[j] - c[i]] = true;
    }
    // The AC value is the number of distinct differences less 4, one below the five numbers. 01 02
    // 03 04 05 has the differences 1, 2, 3 and 4, which gives 0.
    int ac = -4;
    for (bool d : diff) ac += d ? 1 : 0;
    sum15 += sum == 15;
    small += big == 0;
    // Same order and bounds as `nodes` below; the two lists must change together, since they are
    // compared by index.
    const bool ok[4] = {sum >= 35 && sum <= 45, odd == 2 || odd == 3, ac >= 3 && ac <= 6, low == 2};
    for (int k = 0; k < 4; ++k) alone[k] += ok[k];
    all += ok[0] && ok[1] && ok[2] && ok[3];
  });
  ASSERT_EQ(All().Count(), 3003);
  EXPECT_EQ(Group(R"({"m":"hz","p":{"v":[15]}})"), sum15);
  // 15 is the smallest sum, reached by 01 02 03 04 05 alone.
  EXPECT_EQ(sum15, 1);
  EXPECT_EQ(Group(R"({"m":"dh","p":{"v":[0]}})"), small);
  // Big numbers start at 8, so these bets take five of 1-7: C(7, 5) = 21.
  EXPECT_EQ(small, 21);
  const std::string nodes[4] = {
      R"({"m":"hz","p":{"v":{"n":35,"x":45}}})",
      R"({"m":"jh","p":{"v":[2,3]}})",
      R"({"m":"ac","p":{"v":{"n":3,"x":6}}})",
      R"({"m":"hmpp","p":{"v":[2],"c":[1,2,3,4,5]}})",
  };
  // Checks that conditions in a group combine on the same bet, which the separate counts below
  // cannot show.
  EXPECT_EQ(Group(nodes[0] + "," + nodes[1] + "," + nodes[2] + "," + nodes[3]), all);
  EXPECT_EQ(all, 492);
  // Two can be checked by hand. Two or three odd numbers: 28 × 35 + 56 × 21 = 2156. Two of 1-5
  // with three of the other ten: 10 × 120 = 1200.
  const int64_t want[4] = {1461, 2156, 2472, 1200};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Group(nodes[k]), alone[k]) << nodes[k];
    EXPECT_EQ(alone[k], want[k]) << nodes[k];
  }
}

// hmpp's chosen numbers run 1 … 15 (0 is no number of the game); its hit counts start at 0.
TEST(FiveOf15CatalogueTest, NumberMatchTakesTheGamesNumbers) {
  struct Case {
    const char* node;
    const char* error;
    int64_t kept;
  };
  const Case cases[] = {
      {R"({"m":"hmpp","p":{"v":[1],"c":[0]}})", "无效参数设置", 0},
      {R"({"m":"hmpp","p":{"v":[0],"c":[0]}})", "无效参数设置", 0},
      {R"({"m":"hmpp","p":{"v":[0],"c":[16]}})", "无效参数设置", 0},
      {R"({"m":"hmpp","p":{"v":[0],"c":[-1]}})", "无效参数设置", 0},
      {R"({"m":"hmpp","p":{"v":[0],"c":[15]}})", "", 2002},  // C(14, 5)
      {R"({"m":"hmpp","p":{"v":[1],"c":[1]}})", "", 1001},   // C(14, 4)
  };
  for (const Case& c : cases) {
    std::string error;
    // Stays 0 when Group throws, which is why the refused cases expect 0 kept.
    int64_t kept = 0;
    try {
      kept = Group(c.node);
    } catch (const Error& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.node;
    EXPECT_EQ(kept, c.kept) << c.node;
  }
}

// The largest value of each feature over five numbers sits in its value table.
TEST(FiveOf15CatalogueTest, LargestFeatureValuesFit) {
  struct Case {
    const char* node;
    int64_t bets;
  };
  const Case cases[] = {
      {R"({"m":"hz","p":{"v":[65]}})", 1},    // 11 12 13 14 15
      {R"({"m":"jhhz","p":{"v":[55]}})", 1},  // 07 09 11 13 15
      {R"({"m":"ohhz","p":{"v":[50]}})", 1},  // 06 08 10 12 14
      {R"({"m":"zhhz","p":{"v":[39]}})", 1},  // 03 05 07 11 13
      {R"({"m":"jh","p":{"v":[5]}})", 56},    // C(8, 5)
      {R"({"m":"dh","p":{"v":[5]}})", 56},    // C(8, 5)
      {R"({"m":"zh","p":{"v":[5]}})", 21},    // C(7, 5): 1 counts as prime
      {R"({"m":"hm0lu","p":{"v":[5]}})", 1},  // 03 06 09 12 15
      {R"({"m":"hm1lu","p":{"v":[5]}})", 1},  // 01 04 07 10 13
  };
  // An equal count shows that the top value is accepted and matched, not cut off at the end of the
  // table.
  for (const Case& c : cases) EXPECT_EQ(Group(c.node), c.bets) << c.node;
}

// Reads numbers until the text ends or something else turns up. Leading zeros are plain decimal,
// so "07" gives 7, and an empty text gives no numbers.
std::vector<int> Numbers(const std::string& text) {
  std::vector<int> n;
  std::istringstream in(text);
  int v;
  while (in >> v) n.push_back(v);
  return n;
}

// The real draws before 2026236: bets hitting 4 or 5 numbers of one of the latest draws go.
TEST(FiveOf15CatalogueTest, PastDraws) {
  const auto& draws = testing::Draws();
  // The counts below hold for this last draw; a longer table would shift which draws are the
  // latest.
  ASSERT_EQ(draws.back().issue, 2026235);
  // Counts the bets that at least one of the last `latest` draws hits four or five times; a bet
  // hit by several draws counts once. `latest` must not exceed the number of draws, because the
  // subtraction is unsigned.
  auto go = [&](size_t latest) {
    int64_t n = 0;
    EachBet([&](const std::vector<int>& c) {
      int counting = 0;
      for (size_t d = draws.size() - latest; d < draws.size(); ++d) {
        int hits = 0;
        for (int x : Numbers(draws[d].numbers)) hits += std::count(c.begin(), c.end(), x);
        counting += hits >= 4 ? 1 : 0;
      }
      n += counting >= 1 ? 1 : 0;
    });
    return n;
  };
  // Names the issue right after the last draw, so that draw still counts as a past one.
  const Json ss = {{"ss", 2026236}};
  // Ten draws could remove at most 10 × 51 = 510 bets; 439 is less because some bets are hit by
  // more than one draw.
  EXPECT_EQ(go(10), 439);
  EXPECT_EQ(Group(R"({"m":"kjgl","p":{"v":[4,5],"c":{"n":1,"x":99},"t":10,"d":true}})", ss),
            3003 - 439);
  // One draw removes itself and the bets that swap one of its five numbers for one of the other
  // ten: 1 + 5 × 10 = 51.
  EXPECT_EQ(go(1), 51);
  // Without "t" the result equals that of the single latest draw.
  EXPECT_EQ(Group(R"({"m":"kjgl","p":{"v":[4,5],"c":{"n":1,"x":99},"d":true}})", ss), 3003 - 51);
  EXPECT_EQ(Group(R"({"m":"kjgl","p":{"v":[4,5],"c":{"n":1,"x":99},"d":true,"q":{"n":30}}})", ss),
            3003 - 51)
      << "a history query changes nothing";
}

}  // namespace
}  // namespace kelto::filter::x15x5
