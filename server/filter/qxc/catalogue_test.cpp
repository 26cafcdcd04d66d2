/*
 * Checks the game 10 catalogue from its listing down to the codes its conditions keep. Most tests
 * write a condition as JSON, build a TreeRun from it and compare the surviving codes or the check
 * report with fixed figures or a separate loop; a few drive a filter module directly through
 * SetParams, BeforeExecute and Execute. The draw histories come from the package's test
 * environment and are shared, as is the script budget, so a test that changes either one sets it
 * again before it ends.
 */
#include "filter/qxc/catalogue.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "codec/qxc/qxc.h"
#include "db/his_db.h"
#include "features/qxc/position.h"
#include "filter/catalogue_testing.h"
#include "filter/group.h"
#include "filter/modules/hot.h"
#include "filter/modules/kjgl.h"
#include "filter/modules/omit.h"
#include "filter/qxc/env_testing.h"
#include "lib/error.h"
#include "script/watchdog.h"

namespace kelto::filter::qxc {
namespace {

using testing::QxcDraws;

// Split expands a compound ticket into single codes, which is what Count then counts. "4 9 6 5 0
// 0123456789+0" becomes ten codes.
codes::FCode Codes(const std::string& ticket) {
  codes::FCode set = codec::qxc::NewFCode();
  set.AddStr(ticket);
  set.Split();
  return set;
}

// Every code of the game.
codes::FCode Space() {
  // The blank at the end of the first literal keeps 10 and 11 apart when the two literals are
  // joined.
  return Codes(
      "0123456789 0123456789 0123456789 0123456789 0123456789 0123456789+0 1 2 3 4 5 6 7 8 9 10 "
      "11 12 13 14");
}

// Runs the nodes as one group and returns how many codes are left. ExecuteMulti changes the set in
// place, so each call expands its ticket afresh. An ss of 0 stands for no issue bound.
int64_t Kept(const Json& nodes, const std::string& ticket, int64_t ss = 0) {
  codes::FCode set = Codes(ticket);
  TreeRun run(10, GroupRequest(nodes, ss));
  run.root.ExecuteMulti(set);
  return set.Count();
}

// Only builds the tree and never runs it, so it reports errors raised while parameters are read.
// An empty result means that the build succeeded; exceptions other than Error pass through to the
// test.
std::string BuildError(const Json& nodes, int64_t ss = 0) {
  try {
    TreeRun run(10, GroupRequest(nodes, ss));
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// The check report of one node on one ticket, "k" added when it passed.
Json Check(const Json& node, const std::string& ticket, int64_t ss = 0) {
  // The ticket has to be a single code: it is not split, and only set[0] is checked.
  codes::FCode set = codec::qxc::NewFCode();
  set.AddStr(ticket);
  Json r = Json::object();
  // The key is left out for 0, so these calls also cover a request without "ss".
  if (ss != 0) r["ss"] = ss;
  r["cn"] = {{"p", Json::array({node})}};
  TreeRun run(10, r);
  DebugResult d = run.root.Debug(set[0]);
  return d.report["v"][0];
}

// The ids of a list, without the test registrations ("t.").
std::vector<std::string> Ids(const Json& list) {
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix
  // and not for "t." elsewhere in an id.
  std::vector<std::string> ids;
  for (const Json& e : list) {
    std::string id = e["k"].get<std::string>();
    if (id.rfind("t.", 0) != 0) ids.push_back(id);
  }
  return ids;
}

// The expected list is exact, order included: ids come by ascending weight, then by name within a
// weight. Its 26 entries and sort.hot, which is listed under "g", make up the 27 conditions.
TEST(QxcCatalogueTest, ListsTheGameAndTheSharedEntries) {
  Json help = ModulesHelp(10);
  EXPECT_EQ(Ids(help["i"]),
            (std::vector<std::string>{"s.dw", "s.qj", "ch",   "dd",   "dh",      "jh",       "zh",
                                      "hz",   "hz.g", "hzw",  "jhhz", "ohhz",    "wjh",      "zhhz",
                                      "zd",   "zx",   "jhjj", "dzx",  "hm012lu", "xt.012lu", "joxt",
                                      "jobl", "dxbl", "dxxt", "kjgl", "zygs"}));
  std::vector<std::string> groups = Ids(help["g"]);
  // An ASSERT, because back() on an empty list would be undefined.
  ASSERT_EQ(groups.size(), 8u);
  EXPECT_EQ(groups.back(), "sort.hot");

  auto find = [](int game, const std::string& id) {
    const Json help = ModulesHelp(game);
    for (const Json& e : help["i"]) {
      if (e["k"] == id) return e;
    }
    // An unknown id gives a null value. Game 10 is known to have the ids from the list above, so
    // the comparisons below cannot succeed by matching two nulls.
    return Json();
  };
  for (int game : {5, 4, 1}) {
    for (const char* id : {"zd", "zx", "hzw"}) {
      EXPECT_EQ(find(game, id), find(10, id)) << game << " " << id;
    }
    EXPECT_EQ(find(game, "jhjj")["c"].dump(), R"({"r":{"n":0,"x":9},"i":{"n":0,"x":9}})") << game;
  }
  // The seventh number runs to 14, and so does the span.
  EXPECT_EQ(find(10, "jhjj")["c"].dump(), R"({"r":{"n":0,"x":14},"i":{"n":0,"x":14}})");
  for (int game : {5, 3, 2, 22, 9, 11}) EXPECT_EQ(find(game, "hz.g"), find(10, "hz.g")) << game;
  EXPECT_EQ(find(10, "zd").dump(),
            R"({"h":{"n":"最大号码","m":"","t":""},"w":2,"c":{"r":{"n":0,"x":14},)"
            R"("i":{"n":0,"x":14}},"k":"zd"})");
  // The first index follows the zone counts 3, 4, 5, 8, 10, so t[3][7] is the last of eight zones,
  // which starts at 7*125000 = 875000.
  const Json qj = find(10, "s.qj")["c"];
  EXPECT_EQ(qj["z"][1], (Json{{"t", "4分区"}, {"i", 4}}));
  EXPECT_EQ(qj["t"][0][0], "000000+0 ~ 333332+14");
  EXPECT_EQ(qj["t"][3][7], "875000+0 ~ 999999+14");
  EXPECT_EQ(qj["t"][4][0], "000000+0 ~ 099999+14");
}

// The four-condition group over the whole code space, checked against a loop of its own.
TEST(QxcCatalogueTest, FullCodeSpaceGroup) {
  std::vector<std::string> titles;
  for (int j = 0; j < 4; ++j) titles.push_back(ZoneTitle(4, j));
  // "v" holds zone indexes from 0, so 1 selects the second quarter, 250000 to 499999.
  Json qj = {{"z", {{"i", 4}, {"t", "4分区"}}}, {"v", {1}}, {"t", titles}};
  Json hz = {{"m", "hz"}, {"p", {{"v", {{"n", 30}, {"x", 40}}}}}};
  // The flag at index i admits codes with i odd numbers; here indexes 3 and 4 are set.
  Json jobl = {{"m", "jobl"},
               {"p", {{"v", {false, false, false, true, true, false, false, false}}}}};
  Json sqj = {{"m", "s.qj"}, {"p", qj}};
  // One choice per position: 0 leaves a position free and 1 asks for a big number, so only the
  // seventh is restricted.
  Json dxxt = {{"m", "dxxt"}, {"p", {{"v", {0, 0, 0, 0, 0, 0, 1}}}}};
  auto kept = [&](const Json& nodes) {
    codes::FCode set = Space();
    TreeRun run(10, GroupRequest(nodes));
    run.root.ExecuteMulti(set);
    return set.Count();
  };
  int64_t n_all = 0, n_hz = 0, n_jobl = 0, n_qj = 0, n_dxxt = 0;
  for (int64_t front = 0; front < 1000000; ++front) {
    int d[6];
    int64_t f = front;
    // Digits are taken from the right, so the loop runs downwards to put the leading digit in
    // d[0].
    for (int i = 5; i >= 0; --i, f /= 10) d[i] = static_cast<int>(f % 10);
    int sum6 = 0, odd6 = 0;
    for (int v : d) sum6 += v, odd6 += v % 2;
    // The zone depends on the first six digits alone, so one result serves all 15 values of the
    // last number.
    const bool qj_ok = front >= 250000 && front <= 499999;
    for (int last = 0; last < 15; ++last) {
      const int sum = sum6 + last;
      const int odd = odd6 + last % 2;
      const bool a = sum >= 30 && sum <= 40, b = odd == 3 || odd == 4, c = qj_ok,
                 e = last >= 7;  // position 7 big
      n_hz += a, n_jobl += b, n_qj += c, n_dxxt += e, n_all += a && b && c && e;
    }
  }
  // The fixed figures test the loop itself before it is used to judge the filters. Some can be
  // worked out by hand: the zone gives 250000*15 = 3750000, and a last number of 7 to 14 gives
  // 1000000*8 = 8000000.
  EXPECT_EQ(n_all, 615765);
  EXPECT_EQ(n_hz, 7237520);
  EXPECT_EQ(n_jobl, 8203125);
  EXPECT_EQ(n_qj, 3750000);
  EXPECT_EQ(n_dxxt, 8000000);
  EXPECT_EQ(kept(Json::array({hz})), n_hz);
  EXPECT_EQ(kept(Json::array({jobl})), n_jobl);
  EXPECT_EQ(kept(Json::array({sqj})), n_qj);
  EXPECT_EQ(kept(Json::array({dxxt})), n_dxxt);
  EXPECT_EQ(kept(Json::array({hz, jobl, sqj, dxxt})), n_all);
}

// The untouched default of every range condition, and every value set with all it offers
// chosen, keeps all 15,000,000 codes.
TEST(QxcCatalogueTest, RangeDefaultsKeepEveryCode) {
  const Json nodes = RangeDefaultNodes(10);
  // With no nodes the next check would pass without testing anything.
  ASSERT_FALSE(nodes.empty());
  EXPECT_EQ(Dropping(10, nodes, Space), std::vector<std::string>{});
}

// Builds a formula node that accepts results from n to x. "d" is written only when the choice is
// to be reversed, so the plain case covers its absence.
Json Js(const std::string& c, double n, double x, bool del = false) {
  Json p = {{"c", c}, {"r", {{"n", n}, {"x", x}}}};
  if (del) p["d"] = true;
  return {{"m", "zygs"}, {"p", p}};
}

TEST(QxcFormulaTest, EvaluatesAndChecks) {
  Json r = Check(Js("Sum(...C())", 28, 28), "1 2 3 4 5 6+7");
  EXPECT_EQ(r["v"], "28");
  EXPECT_EQ(r["f"], "保留|28.000000~28.000000");
  EXPECT_EQ(r["k"], true);
  EXPECT_EQ(r["m"], "zygs");
  // The set removes repeats from 1 1 2 2 3 3 4, leaving four values.
  EXPECT_EQ(Check(Js("let u = [...new Set(C())]; Array.from(u, x => x * 2).length", 0, 7),
                  "1 1 2 2 3 3+4")["v"],
            "4");
  struct Case {
    std::string c;
    bool del;
    bool kept;
  };
  // A result may pass the bound by a tiny margin: 7.000000005 still fits 0~7, 7.00000002 does not.
  // A formula without a value fits no range, so it is dropped normally and kept with "d". A
  // formula that fails to parse or throws drops the code in both modes.
  const Case cases[] = {
      {"7.000000005", false, true}, {"7.00000002", false, false}, {"var a=1", false, false},
      {"var a=1", true, true},      {"1 < 2", false, true},       {"1+", false, false},
      {"1+", true, false},          {"throw 1", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kept(Json::array({Js(c.c, 0, 7, c.del)}), "1 2 3 4 5 6+7"), c.kept ? 1 : 0)
        << c.c << " d=" << c.del;
  }
  // For a failed formula "v" carries text in place of a result, and the method and caption keys
  // are absent.
  Json bad = Check(Js("1+", 0, 7), "1 2 3 4 5 6+7");
  EXPECT_TRUE(bad["v"].is_string());
  EXPECT_FALSE(bad.contains("m"));
  EXPECT_FALSE(bad.contains("f"));
  EXPECT_EQ(Check(Js("var a=1", 0, 7), "1 2 3 4 5 6+7")["v"], "NaN");
  EXPECT_EQ(BuildError(Json::array({{{"m", "zygs"}, {"p", {{"r", {{"n", 0}}}}}}})), "公式为空");
  // No "p": an empty formula without a value deletes every code.
  EXPECT_EQ(Kept(Json::array({{{"m", "zygs"}}}), "1 2 3 4 5 6+7"), 0);
}

TEST(QxcFormulaTest, ABudgetSpentEndsTheRun) {
  // The ticket expands to 1000 codes. Spending 200 ms on each would take 200 seconds, so the limit
  // of 3 seconds shows that the first overrun ends the whole run.
  script::SetBudget(std::chrono::milliseconds(200));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(
      Kept(Json::array({Js("while(true){}", 0, 7)}), "0 0 0 0123456789 0123456789 0123456789+0"),
      0);
  const auto spent = std::chrono::steady_clock::now() - start;
  // Set before the time is checked, so later formula tests get 2000 ms even if that check fails.
  script::SetBudget(std::chrono::milliseconds(2000));
  EXPECT_LT(spent, std::chrono::seconds(3));
}

// The latest draw before 2026094 is 2026093, 4 9 6 5 0 8 7.
TEST(QxcKjGlTest, PastDraws) {
  // The counts below depend on this exact draw being the newest one.
  ASSERT_EQ(QxcDraws().back().issue, 2026093);
  const std::string ticket = "4 9 6 5 0 0123456789+0 1 2 3 4 5 6 7 8 9 10 11 12 13 14";
  Json p = {{"vr", {6}}, {"vb", {0, 1}}, {"t", 1}, {"d", true}, {"c", {{"n", 1}, {"x", 99}}}};
  Json node = {{"m", "kjgl"}, {"p", p}};
  // The ticket holds 10*15 = 150 codes that share the draw's first five digits. Six front hits
  // need an 8 in the sixth place, and with the last number free that removes 15 codes, leaving
  // 135. Requiring the last number too removes just one, leaving 149.
  EXPECT_EQ(Kept(Json::array({node}), ticket, 2026094), 135);
  node["p"]["vb"] = {1};
  EXPECT_EQ(Kept(Json::array({node}), ticket, 2026094), 149);
  node["p"]["vb"] = {0, 1};
  Json r = Check(node, "4 9 6 5 0 8+3", 2026094);
  EXPECT_EQ(r["f"], "滤除|近1期|[6] + [0,1]|1~99");
  EXPECT_EQ(r["v"], 1);
  // The count of 1 lies in 1~99, and with "d" set that means removal, so no pass mark is added.
  EXPECT_FALSE(r.contains("k"));
  node["p"]["vr"] = Json::array();
  EXPECT_EQ(BuildError(Json::array({node}), 2026094), "命中范围为空");
  node["p"]["vr"] = {8};
  EXPECT_EQ(BuildError(Json::array({node}), 2026094), "无效参数设置");
  node["p"]["vr"] = {"6"};
  EXPECT_NE(BuildError(Json::array({node}), 2026094), "");
}

// Five-digit variant: "v" [5], "c" 0~0, three latest draws before "ss".
TEST(QxcKjGlTest, FiveDigitVariant) {
  modules::FilterKjGl f(modules::KjGlKind::kDigits, 5, [] { return codes::NewCode(5); });
  Json root = {{"ss", 0}};
  auto node = std::make_unique<Condition>();
  Json p = {{"v", {5}}, {"c", {{"n", 0}, {"x", 0}}}};
  // The condition holds a plain pointer to p, so p has to live as long as the filter uses it.
  node->params = &p;
  node->method = "kjgl";
  f.SetParams(&root);
  f.BeforeExecute(std::move(node));
  std::shared_ptr<codes::Code> codec = codes::NewCode(5);
  db::His& his = db::DefaultHisDB().Get(5);
  std::vector<lot::Item> top = his.QueryTop(4, 0);
  ASSERT_EQ(top.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    codes::ByteBuffer b = codec->NewDs(top[i].code);
    // QueryTop returns the newest draw first. Each of the first three is a full hit on itself, so
    // its count is 1 and it fails 0~0; the fourth is outside the three draws used and passes.
    EXPECT_EQ(f.Execute(b), i == 3) << top[i].code;
  }
}

// OmitHitDw{0} with 0~0 keeps the codes whose first digit is the last draw's first digit.
TEST(QxcOmitTest, PositionOmission) {
  const auto& draws = QxcDraws();
  modules::FilterOmit f(10, features::qxc::QxcPosition(0), codec::qxc::New());
  // The bound is exclusive: with the newest issue as "ss" the last draw is the one before it. The
  // same filter object serves both rounds, so nothing from the first may leak into the second.
  for (int64_t ss : {int64_t{0}, draws.back().issue}) {
    Json root = Json::object();
    if (ss != 0) root["ss"] = ss;
    auto node = std::make_unique<Condition>();
    Json p = {{"v", {{"n", 0}, {"x", 0}}}};
    node->params = &p;
    f.SetParams(&root);
    f.BeforeExecute(std::move(node));
    const auto& last = ss == 0 ? draws.back() : draws[draws.size() - 2];
    const int first = last.numbers[0] - '0';
    for (int d = 0; d < 10; ++d) {
      codes::ByteBuffer code = codec::qxc::New()->NewDs(fmt::format("{}234567", d));
      EXPECT_EQ(f.Execute(code), d == first) << ss << " " << d;
    }
    f.AfterExecute();
  }
  EXPECT_EQ(BuildError(Json::array({{{"m", "t.none"}}})), "无效过滤条件: t.none");
  {
    // Leaving out "p" must give a parameter error while the filter is being prepared, not a filter
    // with defaults.
    Json root = Json::object();
    auto node = std::make_unique<Condition>();  // no "p"
    f.SetParams(&root);
    try {
      f.BeforeExecute(std::move(node));
      ADD_FAILURE() << "built without \"p\"";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "无效参数设置");
    }
  }

  codes::ByteBuffer code = codec::qxc::New()->NewDs("1 2 3 4 5 6+12");
  auto hits = [&](const omit::Hit& h) {
    omit::OmitBuffer b = h.Hits(code);
    std::string s;
    for (size_t i = 0; i < b.size(); ++i) s += std::to_string(b[i]);
    return s;
  };
  // The buffer has one entry per possible number, with 0 at the number the code has and 1
  // elsewhere. Position 2 holds a 3, so the zero is at index 3; position 6 holds 12, so its zero
  // is at index 12 of 15.
  EXPECT_EQ(hits(*features::qxc::QxcPosition(2)), "1110111111");
  EXPECT_EQ(hits(*features::qxc::QxcPosition(6)), "111111111111011");
  EXPECT_EQ(features::qxc::QxcPosition(6)->Num(0), 1500000);
  EXPECT_EQ(features::qxc::QxcPosition(0)->Num(0), 1500000);
  EXPECT_EQ(features::qxc::QxcPosition(6)->Bucket(), "dw6");
}

TEST(QxcHotTest, SortsByScore) {
  codes::FCode set = Codes("0123456789 0123456789 0123456789 0 0 0+0");
  ASSERT_EQ(set.Count(), 1000);
  Json r = Json::object();
  r["cn"] = {{"p", Json::array({{{"m", "sort.hot"}}})}};
  TreeRun run(10, r);
  // Sorting is filed as a condition but only reorders the set, so both the set and the run's own
  // count must stay at 1000.
  run.root.ExecuteMulti(set);
  EXPECT_EQ(set.Count(), 1000);
  EXPECT_EQ(run.root.Count()["no"], 1000);
  features::HotBy by;
  by.Init(10, 0, *codec::qxc::New(), features::qxc::QxcPosition, 7);
  // Scores are computed again outside the run, and each neighbouring pair must not increase.
  // Writing i + 1 < size avoids an unsigned wrap on an empty set.
  for (size_t i = 0; i + 1 < set.List().size(); ++i) {
    ASSERT_GE(by.Score(set[i].B()), by.Score(set[i + 1].B()));
    ASSERT_FALSE(std::isnan(by.Score(set[i].B())));
  }
  // Ranks start at 1, so the first code has index 1.
  EXPECT_EQ(features::HotBy::Index(set, set[0]), 1u);
}

}  // namespace
}  // namespace kelto::filter::qxc

namespace kelto::filter::qxc {
namespace {

// The count of draws that count for one code, by the check of a 7-star kjgl node.
TEST(QxcKjGlTest, EveryDrawWithNegativeTop) {
  // All front and back hit counts are listed, so a draw counts merely by being used, and "v" gives
  // the number of draws selected. With the newest issue as "ss" that draw itself drops out.
  Json p = {{"vr", {0, 1, 2, 3, 4, 5, 6}}, {"vb", {0, 1}}, {"t", -1}, {"c", {{"n", 0}, {"x", 0}}}};
  Json r = Check({{"m", "kjgl"}, {"p", p}}, "1 2 3 4 5 6+7");
  EXPECT_EQ(r["v"], static_cast<int64_t>(QxcDraws().size()));
  r = Check({{"m", "kjgl"}, {"p", p}}, "1 2 3 4 5 6+7", QxcDraws().back().issue);
  EXPECT_EQ(r["v"], static_cast<int64_t>(QxcDraws().size() - 1));
}

// A stored draw that does not parse, or is shorter than a single code, stops the run with its
// issue.
TEST(QxcKjGlTest, BadStoredDraw) {
  db::His& his = db::DefaultHisDB().Get(5);
  for (const char* text : {"12x45", "1234"}) {
    lot::Item bad;
    bad.issue = 1001;
    bad.date = lot::ChinaClock(2001, 1, 1, 20);
    bad.code = text;
    bad.value = "";
    his.Add({bad});
    modules::FilterKjGl f(modules::KjGlKind::kDigits, 5, [] { return codes::NewCode(5); });
    Json root = Json::object();
    // A "t" of -1 reads the whole history, which is needed to reach a draw as old as the one just
    // added.
    Json p = {{"v", {5}}, {"t", -1}};
    auto node = std::make_unique<Condition>();
    node->params = &p;
    f.SetParams(&root);
    try {
      f.BeforeExecute(std::move(node));
      ADD_FAILURE() << "no error for " << text;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("历史期 1001 奖号有误: ", 0), 0u) << e.what();
    }
    // Adding the draw again with del set takes it back out of the shared history, which other
    // five-digit tests read in full.
    bad.del = true;
    his.Add({bad});
  }
}

// The 7-star span and extremes reach 14: a span past the ten flags of jhjj is not listed.
TEST(QxcCatalogueTest, ValuesPastTheFlagTable) {
  struct Case {
    Json node;
    std::string ticket;
    int64_t kept;
  };
  // Spans 0 to 9 only: a span of 14 matches none of them, so that code is dropped, and kept once
  // "d" reverses the choice. Higher spans have to be asked for by value, up to 14; 15 is refused.
  const Json ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const Case cases[] = {
      {{{"m", "jhjj"}, {"p", {{"v", ten}}}}, "0 0 0 0 0 9+0", 1},
      {{{"m", "jhjj"}, {"p", {{"v", ten}}}}, "0 0 0 0 0 0+14", 0},
      {{{"m", "jhjj"}, {"p", {{"v", ten}, {"d", true}}}}, "0 0 0 0 0 0+14", 1},
      {{{"m", "zd"}, {"p", {{"v", {14}}}}}, "0 0 0 0 0 0+14", 1},
      {{{"m", "zx"}, {"p", {{"v", {9}}}}}, "9 9 9 9 9 9+14", 1},
      {{{"m", "jhjj"}, {"p", {{"v", {14}}}}}, "0 0 0 0 0 0+14", 1},
      {{{"m", "jhjj"}, {"p", {{"v", {14}}}}}, "0 0 0 0 0 0+13", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kept(Json::array({c.node}), c.ticket), c.kept) << c.node.dump() << " " << c.ticket;
  }
  EXPECT_EQ(BuildError(Json::array({{{"m", "jhjj"}, {"p", {{"v", {15}}}}}})), "无效参数设置");
}

// Every real 7-star draw has a span of 0 … 14; 253 of them one past 9.
TEST(QxcCatalogueTest, SpanOfEveryRealDraw) {
  std::vector<std::string> tickets;
  for (const kelto::testing::CsvDraw& d : QxcDraws()) {
    const std::vector<int> n = kelto::testing::NumbersOf(d);
    ASSERT_EQ(n.size(), 7u) << d.numbers;
    tickets.push_back(
        fmt::format("{} {} {} {} {} {}+{}", n[0], n[1], n[2], n[3], n[4], n[5], n[6]));
  }
  ASSERT_EQ(tickets.size(), 3377u);
  // Keeps the draws with a span of at most top by listing each value from 0. Going from 14 down to
  // 9 must lose exactly the 253 wide ones: 3377 - 253 = 3124.
  auto kept = [&](int top) {
    Json values = Json::array();
    for (int v = 0; v <= top; ++v) values.push_back(v);
    codes::FCode set = codec::qxc::NewFCode();
    for (const std::string& t : tickets) set.AddStr(t);
    set.Split();
    TreeRun run(10, GroupRequest(Json::array({{{"m", "jhjj"}, {"p", {{"v", values}}}}})));
    run.root.ExecuteMulti(set);
    return set.Count();
  };
  EXPECT_EQ(kept(14), int64_t{3377});
  EXPECT_EQ(kept(9), int64_t{3377 - 253});
}

// A position whose classes never appeared: heat 0/0 taken as 0, no NaN.
TEST(QxcHotTest, NeverSeenClassesScoreZero) {
  features::HotBy by;
  by.Init(
      5, 0, *codes::NewCode(5),
      [](size_t) -> std::shared_ptr<const omit::Hit> {
        // The same hit object, made for position 6, is returned for each of the five positions,
        // and a five-digit code has no such position.
        return std::make_shared<features::qxc::HitQxcDw7>(6);
      },
      5);
  ASSERT_EQ(by.hot.size(), 5u);
  for (const auto& row : by.hot) {
    for (double h : row) EXPECT_EQ(h, 0.0);
  }
  const uint8_t code[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(by.Score(code), 0.0);
}

}  // namespace
}  // namespace kelto::filter::qxc
