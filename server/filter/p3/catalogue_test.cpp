// Both 3-digit catalogues (games 4 and 1) through the registry and the tree run: the module
// lists, the code source, every figure over the full code space against a loop of its own, the
// refused parameters, the check nodes and the history conditions on the real draws.
#include "filter/p3/catalogue.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "codec/p3/p3.h"
#include "features/p3/lx.h"
#include "features/p3/omit.h"
#include "filter/catalogue_testing.h"
#include "filter/group.h"
#include "filter/modules/hot.h"
#include "filter/p3/env_testing.h"
#include "filter/p3/source.h"
#include "lib/error.h"
#include "lot/id.h"

namespace kelto::filter::p3 {
namespace {

using Digits = std::array<int, 3>;

// One compound ticket with ten digits in each place is a single entry; Split expands it to the 10
// * 10 * 10 = 1000 plain codes.
codes::FCode Space() {
  codes::FCode set = Filter().NewFile(Json{{"co", "0123456789 0123456789 0123456789"}});
  set.Split();
  return set;
}

// Runs one node over a fresh copy of the whole space and returns how many codes are left, so calls
// do not affect each other. The ss argument is the issue whose earlier draws the history
// conditions read.
int64_t Kept(const Json& node, int game = 4, int64_t ss = 0) {
  codes::FCode set = Space();
  TreeRun run(game, GroupRequest(Json::array({node}), ss));
  run.root.ExecuteMulti(set);
  return set.Count();
}

// The untouched default of every range condition, and every value set with all it offers
// chosen, keeps every code of both 3-digit games. The omission conditions ("yl.") read the
// draws before the issue: their default keeps every code after the newest draw and after the
// tenth of the fixture's draws.
TEST(P3CatalogueTest, RangeDefaultsKeepEveryCode) {
  for (int game : {4, 1}) {
    const Json nodes = RangeDefaultNodes(game);
    // Without this check an empty list would let the loops below pass having tested nothing.
    ASSERT_FALSE(nodes.empty()) << game;
    const auto& draws = testing::Draws(game);
    ASSERT_GT(draws.size(), 10u);
    // The draws are stored oldest first, so taking draws[10].issue as the current issue leaves
    // exactly ten draws before it.
    for (int64_t ss : {int64_t{0}, draws[10].issue}) {
      for (const Json& node : nodes) {
        if (ss != 0 && !node["m"].get<std::string>().starts_with("yl.")) continue;
        EXPECT_EQ(Kept(node, game, ss), 1000) << game << " " << ss << " " << node.dump();
      }
    }
  }
}

// The tree reads its parameters while it is being constructed, so building it is enough to bring
// out a refusal. An empty result means the node was accepted.
std::string BuildError(const Json& node, int game = 4) {
  try {
    TreeRun run(game, GroupRequest(Json::array({node})));
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// The check node of one ticket under a group of the node.
Json Check(const Json& node, const std::string& ticket) {
  // Debug works on a single ticket here, and element 0 of the group's "v" is the report of its
  // only node.
  codes::FCode set = Filter().NewCode();
  set.AddStr(ticket);
  Json r = {{"cn", {{"p", Json::array({node})}}}};
  TreeRun run(4, r);
  return run.root.Debug(set[0]).report["v"][0];
}

// Splits 0 to 999 into hundreds, tens and units, so 7 becomes {0, 0, 7}.
Digits Of(int n) { return {n / 100, n / 10 % 10, n % 10}; }

// Counts codes with a predicate written in the test itself, giving a figure that does not depend
// on the modules under test.
int64_t CountCodes(const std::function<bool(const Digits&)>& pred) {
  int64_t n = 0;
  for (int c = 0; c < 1000; ++c) n += pred(Of(c)) ? 1 : 0;
  return n;
}

TEST(P3CatalogueTest, BothGamesServeTheSameList) {
  const Json help = ModulesHelp(4);
  EXPECT_EQ(ModuleIds(help["i"]),
            (std::vector<std::string>{
                "hmlx",     "s.dw",   "zxpp",   "ch",     "dh",    "jh",      "s.qj",      "zh",
                "hz",       "hzw",    "jhhz",   "ohhz",   "wjh",   "zhhz",    "emc",       "emzx",
                "s.em",     "zd",     "zx",     "jhjj",   "dzx",   "hm012lu", "xt.012lu",  "joxt",
                "jobl",     "dxbl",   "dxxt",   "zxlx",   "zxzs",  "zxzsdb",  "zxzsdb.v2", "kjgl",
                "yl.012lu", "yl.dw1", "yl.dw2", "yl.dw3", "yl.hz", "yl.zx",   "zygs"}));
  const std::vector<std::string> groups = ModuleIds(help["g"]);
  EXPECT_EQ(std::count(groups.begin(), groups.end(), "sort.hot"), 1);
  // Game 0's group list serves as the base: this game's list must be longer by exactly one, and
  // the line above shows that sort.hot is in it once.
  EXPECT_EQ(ModuleIds(ModulesHelp(0)["g"]).size() + 1, groups.size());
  // Game 1 holds each twin once and every descriptor is the same text.
  EXPECT_EQ(ModulesHelp(1).dump(), help.dump());

  // Comparing the dumped text fixes the order of the keys as well as their values.
  EXPECT_EQ(FindModule(help["i"], "hz").dump(),
            R"({"h":{"n":"号码和值","m":"","t":""},"w":2,"c":{"r":{"x":27,"n":0}},"k":"hz"})");
  EXPECT_EQ(FindModule(help["g"], "sort.hot").dump(),
            R"({"h":{"n":"排序 - 冷热","m":"～","t":"～"},"w":0,"k":"sort.hot"})");
  for (const char* id : {"zxlx", "zxzs", "zxzsdb", "zxzsdb.v2"}) {
    EXPECT_EQ(FindModule(help["i"], id)["c"]["t"], Json::parse(R"(["百位","十位","个位"])")) << id;
  }
  EXPECT_EQ(FindModule(help["i"], "s.dw")["h"]["n"], "号码匹配 - 定位");
  EXPECT_EQ(FindModule(help["i"], "yl.hz")["c"]["h"], "和值遗漏值过滤");
  const Json qj = FindModule(help["i"], "s.qj")["c"];
  EXPECT_EQ(qj["t"][0], Json::parse(R"(["000 ~ 332","333 ~ 665","666 ~ 999"])"));
  // Row 3 is the 8-zone row, of width 125, so its second zone starts at 125 and its last ends at
  // 999.
  EXPECT_EQ(qj["t"][3][1], "125 ~ 249");
  EXPECT_EQ(qj["t"][3][7], "875 ~ 999");
  EXPECT_EQ(qj["z"][4], (Json{{"t", "10分区"}, {"i", 10}}));
  const Json lx = FindModule(help["i"], "hmlx")["c"];
  EXPECT_EQ(lx["z"][2], (Json{{"t", "升降组合"}, {"i", 2}}));
  EXPECT_EQ(lx["t"][1].size(), 7u);
  const Json emc = FindModule(help["i"], "emc")["c"];
  EXPECT_EQ(emc["t"][2][0], "-9");
  EXPECT_EQ(emc["t"][2][18], "9");
  EXPECT_EQ(FindModule(help["i"], "s.em")["c"]["t"][1][7], "07");
  const Json pairs = FindModule(help["i"], "emzx")["c"]["v"];
  // 55 is the number of unordered pairs with repeats, 10 * 11 / 2. The ten pairs 00 to 09 come
  // first, which puts "11" at entry 10 and "99" at entry 54.
  ASSERT_EQ(pairs.size(), 55u);
  EXPECT_EQ(pairs[10], "11");
  EXPECT_EQ(pairs[54], "99");
  EXPECT_EQ(FindModule(help["i"], "zxpp")["c"]["v"].size(), 10u);
}

TEST(P3CatalogueDeathTest, SecondRegistrationStops) {
  // A death test runs its statement in a child process, so the registry used by the other tests is
  // left as it was.
  EXPECT_DEATH(RegisterModule(GetModule(4, "hmlx"), {codes::GameId{4}}),
               "module already registered: hmlx");
  EXPECT_DEATH(RegisterCatalogue(), "already registered");
}

TEST(P3SourceTest, ReadsTheTicket) {
  struct Case {
    Json co;
    size_t codes;
    bool compound;
  };
  const std::vector<Case> cases = {{"123", 1, false},
                                   {"1 2 3", 1, false},
                                   {"12 3 45", 4, true},
                                   {Json::parse("[[1,2],[3],[4,5]]"), 4, true}};
  for (const Case& c : cases) {
    codes::FCode set = Filter().NewFile(Json{{"co", c.co}});
    // Before Split even a compound ticket is one entry. "12 3 45" offers 2 * 1 * 2 = 4 codes,
    // which appear only after the Split further down.
    ASSERT_EQ(set.List().size(), 1u) << c.co.dump();
    EXPECT_EQ(set[0].IsFs(), c.compound) << c.co.dump();
    if (!c.compound) {
      EXPECT_EQ(set.Text(0), "123");
    }
    set.Split();
    EXPECT_EQ(static_cast<size_t>(set.Count()), c.codes) << c.co.dump();
  }
  auto error = [](const Json& params) -> std::string {
    try {
      p3::Filter().NewFile(params);
    } catch (const Error& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(error(Json{{"co", "1234"}}), "无效3D、排列3号码: 1234");
  EXPECT_FALSE(error(Json{{"co", 5}}).empty());
  EXPECT_EQ(error(Json::object()), "无效号码参数");
}

// Builds an "hmlx" node: "z.i" picks the group, "v" lists type indexes within it, and "t" carries
// the titles of that group. With del set, "d" reverses the choice and the listed types are
// dropped.
Json Lx(int group, const std::vector<int>& types, bool del = false) {
  static const Json titles =
      Json::parse(R"([["ABB","ABA","BBA","AAA","ABC"],)"
                  R"(["顺序三连","乱序三连","组三两连","百十两连","百个两连","十个两连","不连"],)"
                  R"(["升组合","降组合","凸组合","凹组合","平组合","偏组合"],["组三","组六"]])");
  // A group outside the tables gets the first group's titles: the index alone is refused.
  const bool known = group >= 0 && group < static_cast<int>(titles.size());
  Json p = {{"z", {{"i", group}, {"t", "g"}}}, {"v", types}, {"t", titles[known ? group : 0]}};
  if (del) p["d"] = true;
  return {{"m", "hmlx"}, {"p", p}};
}

// Own definitions of the types, straight from the digits.
bool Near(int x, int y) { return std::abs(x - y) == 1 || std::abs(x - y) == 9; }
// True for three neighbouring digits in any order, with 9 and 0 counted as neighbours. After
// sorting, the two runs across the end appear as 0 8 9 and 0 1 9, which the second line tests. The
// parameter is a copy because it gets sorted.
bool Seq(Digits d) {
  std::sort(d.begin(), d.end());
  return (d[1] == d[0] + 1 && d[2] == d[1] + 1) ||
         (d[0] == 0 && d[2] == 9 && (d[1] == 8 || d[1] == 1));
}

TEST(P3CatalogueTest, NumberTypesOverTheFullSpace) {
  // Dropping type ABC removes the 10 * 9 * 8 = 720 codes with three different digits and leaves
  // 280.
  EXPECT_EQ(Kept(Lx(0, {4}, true)), 280);
  // The first three rows each add up to 1000, so their types divide the space without overlap. The
  // last row does not: 90 and 120 are the numbers of digit sets with one pair and with three
  // different digits, not the 270 and 720 orderings of them.
  const std::vector<std::vector<int64_t>> expected = {{90, 90, 90, 10, 720},
                                                      {20, 40, 60, 120, 120, 120, 520},
                                                      {120, 120, 285, 285, 10, 180},
                                                      {90, 120}};
  for (int g = 0; g < 4; ++g) {
    for (size_t t = 0; t < expected[g].size(); ++t) {
      EXPECT_EQ(Kept(Lx(g, {static_cast<int>(t)})), expected[g][t]) << g << " " << t;
    }
  }
  // The consecutive family recomputed from its definitions.
  const int64_t seq3 = CountCodes([](const Digits& d) {
    return (d[1] == d[0] + 1 && d[2] == d[1] + 1) || (d[1] == d[0] - 1 && d[2] == d[1] - 1) ||
           d == Digits{8, 9, 0} || d == Digits{9, 0, 1} || d == Digits{0, 9, 8} ||
           d == Digits{1, 0, 9};
  });
  const int64_t none = CountCodes(
      [](const Digits& d) { return !Near(d[0], d[1]) && !Near(d[0], d[2]) && !Near(d[1], d[2]); });
  const int64_t z3two = CountCodes([](const Digits& d) {
    // Three comparisons give eq = 1 for one pair, 3 for a triple and never 2, so eq == 1 means
    // exactly two equal digits.
    const int eq = (d[0] == d[1]) + (d[1] == d[2]) + (d[0] == d[2]);
    return eq == 1 && !Seq(d) && (Near(d[0], d[1]) || Near(d[0], d[2]) || Near(d[1], d[2]));
  });
  EXPECT_EQ(Kept(Lx(1, {0})), seq3);
  EXPECT_EQ(Kept(Lx(1, {6})), none);
  EXPECT_EQ(Kept(Lx(1, {2})), z3two);
  EXPECT_EQ(Kept(Lx(2, {2, 3})), CountCodes([](const Digits& d) {
              return (d[0] < d[1] && d[2] < d[1]) || (d[1] < d[0] && d[1] < d[2]);
            }));
}

Json Node(const char* m, Json p) { return {{"m", m}, {"p", std::move(p)}}; }

// Builds the tick list the set conditions take, with only the given entries on. Indexes are not
// checked, so each must be below n.
std::vector<bool> Picks(size_t n, std::initializer_list<size_t> on) {
  std::vector<bool> v(n, false);
  for (size_t i : on) v[i] = true;
  return v;
}

TEST(P3CatalogueTest, PairsAndDigitSetsOverTheFullSpace) {
  // Counts the codes that contain both digits; for a double such as 11 the digit must appear
  // twice, since one appearance would satisfy both tests at once.
  auto both = [](int x, int y) {
    return CountCodes([x, y](const Digits& d) {
      int cx = 0, cy = 0;
      for (int v : d) cx += v == x, cy += v == y;
      return x == y ? cx >= 2 : cx >= 1 && cy >= 1;
    });
  };
  // Pair "11" is entry 10 and "15" entry 14 of the 55.
  EXPECT_EQ(Kept(Node("emzx", {{"v", Picks(55, {10})}})), both(1, 1));
  // Fixes the loop's own answer too: 111 plus 3 places for one other digit times 9 digits is 1 +
  // 27 = 28. For 1 and 5 it is 6 * 8 codes with a third digit plus 6 with a repeat, 54.
  EXPECT_EQ(both(1, 1), 28);
  EXPECT_EQ(Kept(Node("emzx", {{"v", Picks(55, {14})}})), both(1, 5));
  EXPECT_EQ(both(1, 5), 54);
  // Each of the three digits must be among the chosen 1, 2 and 3, which allows 3 * 3 * 3 codes.
  EXPECT_EQ(Kept(Node("zxpp", {{"v", Picks(10, {1, 2, 3})}})), 27);
  EXPECT_EQ(Kept(Node("zxpp", {{"v", std::vector<bool>(10, true)}})), 1000);
  EXPECT_EQ(Kept(Node("emzx", {{"v", std::vector<bool>(55, true)}, {"d", true}})), 0);

  Json em = Json::array();
  for (int n = 0; n < 100; ++n) em.push_back(fmt::format("{:02d}", n));
  EXPECT_EQ(Kept(Node("s.em", {{"z", {{"i", 1}, {"t", "百个位"}}}, {"v", {7}}, {"t", em}})),
            CountCodes([](const Digits& d) { return d[0] == 0 && d[2] == 7; }));
  Json diff = Json::array();
  for (int n = -9; n <= 9; ++n) diff.push_back(std::to_string(n));
  // Entries 8, 9 and 10 stand for the differences -1, 0 and 1. There are 10 equal and 18 adjacent
  // digit pairs, and 10 last digits for each, hence the 280 below.
  EXPECT_EQ(Kept(Node("emc", {{"z", {{"i", 0}, {"t", "百十差"}}}, {"v", {8, 9, 10}}, {"t", diff}})),
            CountCodes([](const Digits& d) { return std::abs(d[0] - d[1]) <= 1; }));
  EXPECT_EQ(CountCodes([](const Digits& d) { return std::abs(d[0] - d[1]) <= 1; }), 280);

  auto zones = [](int k, int ticked) {
    Json t = Json::array();
    for (int j = 0; j < k; ++j) t.push_back(p3::ZoneTitle(k, j));
    return Node("s.qj", {{"z", {{"i", k}, {"t", "z"}}}, {"v", {ticked}}, {"t", t}});
  };
  // The last of three zones takes the remainder, so it holds 334 codes and not 333. The checks
  // that follow use tickets on the very edges of a zone, where a wrong bound would show.
  EXPECT_EQ(Kept(zones(3, 2)), 334);  // 666-999
  EXPECT_EQ(Kept(zones(4, 1)), 250);  // 250-499
  EXPECT_EQ(Check(zones(3, 2), "999")["v"], "666 ~ 999");
  EXPECT_EQ(Check(zones(4, 1), "250")["v"], "250 ~ 499");
  EXPECT_EQ(Check(zones(4, 1), "499")["v"], "250 ~ 499");
}

TEST(P3CatalogueTest, RefusesParametersOutsideTheTables) {
  Json diff = Json::array();
  for (int n = -9; n <= 9; ++n) diff.push_back(std::to_string(n));
  // Each node goes just outside a limit: a group or position index below or above the range, a
  // type index past the end of its row, or a tick list one entry longer than the table. The last
  // one has no "z" at all.
  const std::vector<Json> refused = {
      Lx(4, {0}),
      Lx(-1, {0}),
      Lx(0, {5}),
      Lx(1, {9}),
      Lx(3, {2}),
      Node("emzx", {{"v", std::vector<bool>(56, false)}}),
      Node("zxpp", {{"v", std::vector<bool>(11, false)}}),
      Node("emc", {{"z", {{"i", 3}, {"t", "x"}}}, {"v", {0}}, {"t", diff}}),
      Node("s.em", {{"z", {{"i", -1}, {"t", "x"}}}, {"v", {0}}, {"t", diff}}),
      Node("hmlx", {{"v", {0}}, {"t", {"ABB"}}}),
  };
  for (const Json& node : refused) EXPECT_EQ(BuildError(node), "无效参数设置") << node.dump();
  // A list of the right length with nothing ticked gets its own message, and the nodes after it
  // show that the last valid entry, 54, and the last position pair, 2, are still accepted.
  EXPECT_EQ(BuildError(Node("emzx", {{"v", std::vector<bool>(55, false)}})), "二码组选为空");
  std::vector<bool> one(55, false);
  one[54] = true;
  EXPECT_EQ(BuildError(Node("emzx", {{"v", one}})), "");
  EXPECT_EQ(BuildError(Node("emc", {{"z", {{"i", 2}, {"t", "x"}}}, {"v", {0}}, {"t", diff}})), "");
  // A value set that chooses nothing names its condition.
  EXPECT_EQ(BuildError(Node("ch", {{"v", Json::array()}})), "重号个数: 未选择任何值");
  EXPECT_EQ(BuildError(Node("ch", {{"v", Json::array()}, {"d", true}})), "重号个数: 未选择任何值");
  EXPECT_EQ(
      BuildError(Node("s.em", {{"z", {{"i", 1}, {"t", "x"}}}, {"v", Json::array()}, {"t", diff}})),
      "二码匹配: 未选择任何值");
}

TEST(P3CatalogueTest, CheckNodes) {
  // The digits are reported once each and in ascending order, so 911 gives "1,9".
  Json zxpp = Check(Node("zxpp", {{"v", Picks(10, {1, 9})}}), "911");
  EXPECT_EQ(zxpp["v"], "1,9");
  EXPECT_EQ(zxpp["r"], true);
  EXPECT_EQ(zxpp["f"], "保留|1,9");
  // With only 1 chosen the 9 is not covered. A failed node leaves "r" out altogether and does not
  // set it to false.
  EXPECT_FALSE(Check(Node("zxpp", {{"v", Picks(10, {1})}}), "911").contains("r"));
  // Entry 54 is the pair 99, so "v" names the pair found in the ticket and not the one that was
  // chosen.
  EXPECT_EQ(Check(Node("emzx", {{"v", Picks(55, {54})}}), "555")["v"], "55");
  const Json lx = Check(Lx(0, {0, 1}), "122");
  EXPECT_EQ(lx["v"], "ABB");
  EXPECT_EQ(lx["f"], "保留|g|ABB,ABA");
  // A title list too short for the reported type leaves "v" out.
  Json shortTitles = Lx(0, {0});
  // Ticket 123 is of type ABC, index 4, and a list of one title has no entry for it.
  shortTitles["p"]["t"] = {"ABB"};
  EXPECT_FALSE(Check(shortTitles, "123").contains("v"));
  Json diff = Json::array();
  for (int n = -9; n <= 9; ++n) diff.push_back(std::to_string(n));
  const Json emc = Node("emc", {{"z", {{"i", 0}, {"t", "百十差"}}}, {"v", {0}}, {"t", diff}});
  // The sign shows the direction, hundreds minus tens: 901 gives 9 - 0 and 091 gives 0 - 9.
  EXPECT_EQ(Check(emc, "901")["v"], "9");
  EXPECT_EQ(Check(emc, "091")["v"], "-9");
}

// ExecuteFs of a compound code, module by module.
TEST(P3CatalogueTest, CompoundCodes) {
  codes::FCode set = Filter().NewFile(Json{{"co", "12 3 45"}});
  Json diff = Json::array();
  for (int n = -9; n <= 9; ++n) diff.push_back(std::to_string(n));
  // Calls ExecuteFs on a module taken straight from the registry, so the verdict is the module's
  // own and not the tree's. The TreeRun is built for its params; the node itself is read through
  // FilterParams, which expects it under "cn". The verdict is stored first so that AfterExecute
  // can still run before the return.
  auto fs = [&set](Json node) {
    Json r = {{"cn", {{"p", Json::array({node})}}}};
    TreeRun run(4, r);
    std::unique_ptr<Module> m = GetModule(4, node["m"].get<std::string>()).make();
    m->SetParams(&run.params);
    FilterParams fp;
    Json wrap = {{"cn", node}};
    fp.Unmarshal(wrap);
    m->BeforeExecute(std::move(fp.cn));
    const bool pass = m->ExecuteFs(set[0]);
    m->AfterExecute();
    return pass;
  };
  for (bool del : {false, true}) {
    Json emzx = Node("emzx", {{"v", std::vector<bool>(55, true)}});
    Json zxpp = Node("zxpp", {{"v", std::vector<bool>(10, true)}});
    Json emc0 = Node("emc", {{"z", {{"i", 0}, {"t", "z"}}}, {"v", {0}}, {"t", diff}});
    Json emc5 = Node("emc", {{"z", {{"i", 0}, {"t", "z"}}}, {"v", {5}}, {"t", diff}});
    Json em = Json::array();
    for (int n = 0; n < 100; ++n) em.push_back(fmt::format("{:02d}", n));
    Json em0 = Node("s.em", {{"z", {{"i", 2}, {"t", "z"}}}, {"v", {0, 9}}, {"t", em}});
    Json em9 = Node("s.em", {{"z", {{"i", 2}, {"t", "z"}}}, {"v", {9}}, {"t", em}});
    for (Json* n : {&emzx, &zxpp, &emc0, &emc5, &em0, &em9}) n->at("p")["d"] = del;
    // On this compound code the two set conditions never match, even with all entries ticked, so
    // the result is simply del. For "emc" and "s.em" the choices that include entry 0 match and
    // those without it do not, and del turns both answers round.
    EXPECT_EQ(fs(emzx), del);
    EXPECT_EQ(fs(zxpp), del);
    EXPECT_EQ(fs(emc0), !del);
    EXPECT_EQ(fs(emc5), del);
    EXPECT_EQ(fs(em0), !del);
    EXPECT_EQ(fs(em9), del);
  }
}

// The draws of a game before `ss`, newest first, as digits.
std::vector<Digits> Before(int game, int64_t ss) {
  std::vector<Digits> out;
  for (const auto& d : testing::Draws(game)) {
    // An issue equal to ss is left out as well, because the draw being filtered for must not count
    // as history.
    if (d.issue >= ss) continue;
    Digits g{};
    size_t k = 0;
    for (char c : d.numbers) {
      // Takes the first three digit characters and passes over separators, however the numbers are
      // written.
      if (c >= '0' && c <= '9' && k < 3) g[k++] = c - '0';
    }
    out.push_back(g);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

int Sum(const Digits& d) { return d[0] + d[1] + d[2]; }

TEST(P3CatalogueTest, HistoryConditionsReadTheirOwnGame) {
  // Omission 0 means the class came up in the newest draw; a range 0 to 3 therefore reaches back
  // over the last four draws.
  const Json range0 = {{"v", {{"n", 0}, {"x", 0}}}};
  const Json range3 = {{"v", {{"n", 0}, {"x", 3}}}};
  for (auto [game, ss] : {std::pair<int, int64_t>{4, 2026217}, {1, 2026222}}) {
    const std::vector<Digits> last = Before(game, ss);
    ASSERT_GE(last.size(), 10u);
    EXPECT_EQ(Sum(last[0]), 17);
    EXPECT_EQ(Kept(Node("yl.hz", range0), game, ss),
              CountCodes([&](const Digits& d) { return Sum(d) == Sum(last[0]); }));
    // The newest draw of both games sums to 17, and 63 of the 1000 codes have that sum.
    EXPECT_EQ(Kept(Node("yl.hz", range0), game, ss), 63);
    std::set<int> sums;
    for (size_t i = 0; i < 4; ++i) sums.insert(Sum(last[i]));
    EXPECT_EQ(Kept(Node("yl.hz", range3), game, ss),
              CountCodes([&](const Digits& d) { return sums.count(Sum(d)) > 0; }));
    // The set merges a number drawn twice, which would otherwise be counted as two codes; 0 to 9
    // covers ten draws.
    std::set<Digits> ten(last.begin(), last.begin() + 10);
    EXPECT_EQ(Kept(Node("yl.zx", {{"v", {{"n", 0}, {"x", 9}}}}), game, ss),
              static_cast<int64_t>(ten.size()));
    EXPECT_EQ(Kept(Node("yl.012lu", range0), game, ss), CountCodes([&](const Digits& d) {
                return d[0] % 3 == last[0][0] % 3 && d[1] % 3 == last[0][1] % 3 &&
                       d[2] % 3 == last[0][2] % 3;
              }));
    // One digit is fixed in the hundreds place and the other two are free, which leaves 10 * 10
    // codes.
    EXPECT_EQ(Kept(Node("yl.dw1", range0), game, ss), 100);
    std::set<Digits> three(last.begin(), last.begin() + 3);
    // Asks for no match with the last three draws, so the space loses exactly the different
    // numbers among them.
    EXPECT_EQ(Kept(Node("kjgl", {{"v", {3}}, {"c", {{"n", 0}, {"x", 0}}}}), game, ss),
              1000 - static_cast<int64_t>(three.size()));
  }
  EXPECT_EQ(Kept(Node("yl.hz", range3), 4, 2026217), 208);
  EXPECT_EQ(Kept(Node("yl.hz", range3), 1, 2026222), 193);
  EXPECT_EQ(Kept(Node("yl.zx", {{"v", {{"n", 0}, {"x", 9}}}}), 4, 2026217), 10);
  // 48 is 4 * 4 * 3: the remainder class 0 has four digits, 0 3 6 9, and the other two classes
  // have three each.
  EXPECT_EQ(Kept(Node("yl.012lu", range0), 4, 2026217), 48);
}

TEST(P3CatalogueTest, OmissionCheckShowsTheClass) {
  codes::FCode set = Filter().NewCode();
  set.AddStr("907");
  // The upper bound is wide, and only the form of the text is tested: the class name followed by a
  // figure in brackets, whose value is left open.
  Json r = {{"ss", 2026217},
            {"cn", {{"p", Json::array({Node("yl.zx", {{"v", {{"n", 0}, {"x", 2000}}}})})}}}};
  TreeRun run(4, r);
  const std::string v = run.root.Debug(set[0]).report["v"][0]["v"].get<std::string>();
  EXPECT_TRUE(v.starts_with("907[")) << v;
  EXPECT_TRUE(v.ends_with("]")) << v;
}

TEST(P3CatalogueTest, HotSortKeepsEveryCodeInScoreOrder) {
  for (auto [game, ss] : {std::pair<int, int64_t>{4, 2026217}, {1, 2026222}}) {
    codes::FCode set = Space();
    Json r = {{"ss", ss}, {"cn", {{"p", Json::array({{{"m", "sort.hot"}}})}}}};
    TreeRun run(game, r);
    run.root.ExecuteMulti(set);
    ASSERT_EQ(set.Count(), 1000);
    // Scores the codes separately, with the same hit rule for each position as the catalogue
    // files, so the order can be checked without relying on the module.
    features::HotBy by;
    by.Init(
        game, ss, *codec::p3::New(),
        [](size_t i) { return std::make_shared<omit::OmitHitDw>(static_cast<int64_t>(i)); }, 3);
    for (size_t i = 0; i + 1 < set.List().size(); ++i) {
      ASSERT_GE(by.Score(set[i].B()), by.Score(set[i + 1].B())) << i;
    }
    // The loop allows equal neighbours, so a constant score would satisfy it; this line requires
    // that the first and last codes really differ.
    EXPECT_GT(by.Score(set[0].B()), by.Score(set[999].B()));
  }
}

}  // namespace
}  // namespace kelto::filter::p3
