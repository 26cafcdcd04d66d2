/*
 * Drives the modules behind "zxlx", "zxzs", "zxzsdb" and "zxzsdb.v2" with short reference columns
 * and compares their answers with figures worked out by hand. Most tests build JSON parameters and
 * pass them through Judge, which binds them to a fresh module and collects the verdict of Execute
 * along with the verdict and report of Debug. Those two verdicts are kept apart because some
 * tolerance settings make them differ. Refused parameters go through BuildError, since they show
 * up as an Error thrown while the module is being bound. Two tests leave these helpers: one calls
 * ZxLxConfig directly against a plain recount, the other sets up a module for a 14-position codec.
 */
#include "filter/modules/zx.h"

#include <gtest/gtest.h>

#include <random>

#include "codec/p5/p5.h"
#include "filter/modules/zx_group.h"
#include "lib/error.h"

namespace kelto::filter::modules {
namespace {

// One module bound to its parameters, as a run builds it.
struct Bound {
  // SetParams comes before BeforeExecute, and BeforeExecute is where the parameters are read, so
  // an Error for bad parameters leaves through this constructor. The condition points at the
  // member p, not at the argument, so a Bound has to stay where it was built while its module is
  // in use.
  Bound(std::unique_ptr<Module> m, const std::string& method, Json params)
      : p(std::move(params)), module(std::move(m)) {
    auto node = std::make_unique<Condition>();
    // A null Json becomes a null pointer, which is how the "no parameters at all" cases reach the
    // module.
    node->params = p.is_null() ? nullptr : &p;
    node->method = method;
    module->SetParams(&root);
    module->BeforeExecute(std::move(node));
  }
  // Members are destroyed in reverse order, so with p and root declared ahead of module the module
  // goes first and its pointers to both stay valid until then.
  Json p;
  Json root = Json::object();
  std::unique_ptr<Module> module;
};

// Any method other than the first three gives the v2 comparison, so a mistyped name does not fail
// here. The 5 is the number of positions and goes with the p5 codec.
std::unique_ptr<Module> Make(const std::string& method) {
  auto make = [] { return codec::p5::NewFCode(); };
  if (method == "zxlx") return std::make_unique<FilterZxLx>(make, 5);
  if (method == "zxzs") return std::make_unique<FilterZxZs>(make, 5);
  if (method == "zxzsdb") return std::make_unique<FilterZxCz>(make, 5);
  return std::make_unique<FilterZxCzV2>(make, 5);
}

// Returns the message of the Error thrown during binding, or an empty string when the module was
// built. Empty params stand for a null Json, not for an empty object. Other exception types, such
// as a parse error from malformed test JSON, are not caught and fail the test.
std::string BuildError(const std::string& method, const std::string& params) {
  try {
    Bound b(Make(method), method, params.empty() ? Json() : Json::parse(params));
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

codes::ByteBuffer Code(const char* text) { return codec::p5::New()->NewDs(text); }

// The verdicts of Execute and Debug, with the check report; the candidate must come back
// unchanged from both.
struct Judged {
  bool run = false;
  bool check = false;
  Json report;
};
// Execute and Debug run on the same bound module and the same code, so a difference between run
// and check comes from the two methods and not from their input. The copy taken beforehand shows
// that neither of them alters the candidate.
Judged Judge(const std::string& method, const Json& params, const char* code) {
  Bound b(Make(method), method, params);
  codes::ByteBuffer c = Code(code);
  const codes::ByteBuffer before = c;
  Judged j;
  j.run = b.module->Execute(c);
  DebugResult d = b.module->Debug(c);
  j.check = d.pass;
  j.report = std::move(d.report);
  EXPECT_EQ(c, before);
  EXPECT_FALSE(c.IsBin());
  return j;
}

// Joins the lines into one "v" text, each ended by a newline, inside a one-element list, because
// "f" takes a list of sources. Lists gives the same draws as a "c" array, so both input forms get
// used.
Json Refs(std::initializer_list<const char*> lines) {
  std::string v;
  for (const char* l : lines) v += std::string(l) + "\n";
  return Json::array({{{"v", v}}});
}

Json Lists(std::initializer_list<const char*> lines) {
  Json c = Json::array();
  for (const char* l : lines) c.push_back(l);
  return Json::array({{{"c", c}}});
}

// The two ranges mean different things to each module. For zxlx "e" bounds the longest run and "s"
// is the wider range a failed item may still fall in; for zxzs "e" bounds the length of a group
// and "s" the number of such groups; for zxzsdb "s" bounds the difference of the two group counts
// and may be negative.
Json Item(int id, int en, int ex, int sn = 0, int sx = 99) {
  return {{"c", true},
          {"id", id},
          {"hit", {{"e", {{"n", en}, {"x", ex}}}, {"s", {{"n", sn}, {"x", sx}}}}}};
}

Json R(int n, int x) { return {{"n", n}, {"x", x}}; }

const Json kAll = {true, true, true, true, true};

TEST(ZxLxTest, RunLengthsAndChecks) {
  // The hits against 12345 are 5, 5, 0, 5, so the longest run of 5 is 2 and the range 2~2 holds.
  Json p = {{"c", kAll}, {"h", Json::array({Item(5, 2, 2)})}, {"f", Refs({"12345", "12345", "00000", "12345"})}};
  Judged j = Judge("zxlx", p, "12345");
  EXPECT_TRUE(j.run);
  EXPECT_TRUE(j.check);
  EXPECT_EQ(j.report["m"], "zxlx");
  EXPECT_EQ(j.report["v"][0],
            Json::parse(R"({"i":{"t":"命中5"},"f":"匹配=2~2 0~99","v":2,"k":true})"));
  p["h"] = Json::array({Item(5, 3, 3)});
  j = Judge("zxlx", p, "12345");
  EXPECT_FALSE(j.run);
  EXPECT_FALSE(j.check);
  // The text gives the two tolerance ranges, then the failures and how many of them lie outside
  // their wide range: a run of 2 misses 3~3 but is inside 0~99, hence 1,0.
  EXPECT_EQ(j.report["f"], "0~0,0~0=1,0");
  EXPECT_FALSE(j.report["v"][0].contains("k"));

  // The column 2 2 0 2 2 2 1: runs 3 of 2, 1 of 0, 1 of 1, none of 3.
  p = {{"c", kAll},
       {"h", {Item(0, 1, 1), Item(1, 1, 1), Item(2, 3, 3), Item(3, 0, 0)}},
       {"f", Refs({"12000", "12000", "00000", "12000", "12000", "12000", "10000"})}};
  j = Judge("zxlx", p, "12345");
  EXPECT_TRUE(j.run);
  EXPECT_TRUE(j.check);
  std::vector<int64_t> runs;
  for (const Json& item : j.report["v"]) runs.push_back(item["v"]);
  EXPECT_EQ(runs, (std::vector<int64_t>{1, 1, 3, 0}));
}

TEST(ZxLxTest, Tolerance) {
  const Json refs = Refs({"12345", "12345", "00000", "12345"});  // runs[5] = 2, runs[0] = 1
  // The run applies the tolerance after each failure while the check looks at the totals, so a
  // lower bound not yet reached can reject in one and pass in the other.
  struct Case {
    Json e;
    Json items;
    bool run;
    bool check;
  };
  // Writing the counts as (failures, failures outside the wide range): Item(5, 3, 3, 0, 5) has run
  // 2 and adds (1, 0), Item(5, 3, 3, 3, 5) adds (1, 1). In the third case the counts go (1, 1),
  // then (2, 1), and both stay within 1~2 and 1~1. In the fourth they start at (1, 0), below the
  // wide range's 1, so the run stops there although the totals end at (2, 1).
  const Case cases[] = {
      // Fault range 1~2, wide range 0~0: a failure within its wide range passes.
      {{{"e", R(1, 2)}, {"s", R(0, 0)}}, Json::array({Item(5, 3, 3, 0, 5)}), true, true},
      // A failure outside its wide range rejects.
      {{{"e", R(1, 2)}, {"s", R(0, 0)}}, Json::array({Item(5, 3, 3, 3, 5)}), false, false},
      // Two failures, the first one wide: the wide range 1~1 holds after each.
      {{{"e", R(1, 2)}, {"s", R(1, 1)}}, {Item(0, 3, 3, 3, 5), Item(5, 3, 3, 0, 5)}, true, true},
      // A wide range from 1 rejects at a failure before the first wide one; the totals pass.
      {{{"e", R(1, 2)}, {"s", R(1, 1)}}, {Item(0, 3, 3, 0, 5), Item(5, 3, 3, 3, 5)}, false, true},
      // A lower bound of 2 rejects at the first failure; the totals reach it.
      {{{"e", R(2, 2)}, {"s", R(0, 5)}}, {Item(5, 3, 3), Item(0, 3, 3)}, false, true},
      // A count that never occurs has run 0.
      {Json(), Json::array({Item(9, 0, 0)}), true, true},
      {Json(), Json::array({Item(9, 1, 3)}), false, false},
  };
  for (const Case& c : cases) {
    Json p = {{"c", kAll}, {"h", c.items}, {"f", refs}};
    // With no tolerance the key is left out altogether, so the module works from its default and
    // not from a null value.
    if (!c.e.is_null()) p["e"] = c.e;
    Judged j = Judge("zxlx", p, "12345");
    EXPECT_EQ(j.run, c.run) << p.dump();
    EXPECT_EQ(j.check, c.check) << p.dump();
  }
}

TEST(ZxLxTest, PositionsCompared) {
  // Against 12399 only positions 1-3 hit; "c" picks some of them.
  const Json refs = Refs({"12399"});
  struct Case {
    Json c;
    int hits;
  };
  const Case cases[] = {
      {kAll, 3},
      {{true, true, true}, 3},  // all true but short: every position
      {{false, true, false, false, false}, 1},
      {{false, false, false, true, true}, 0},
  };
  for (const Case& c : cases) {
    // A single reference gives run 1 to its own hit count and run 0 to the others, so the range
    // 1~1 passes only when the count is exactly c.hits.
    Json p = {{"c", c.c}, {"h", Json::array({Item(c.hits, 1, 1)})}, {"f", refs}};
    EXPECT_TRUE(Judge("zxlx", p, "12345").run) << c.c.dump();
  }
}

// The packed hit count against the plain rule on random codes, compound references and
// partial position choices.
TEST(ZxLxTest, PackedHitsMatchThePlainRule) {
  // The fixed seed repeats the same codes on each run, so a failure can be reproduced from the
  // round and t it prints.
  std::mt19937 rng(7);
  auto digit = [&] { return static_cast<int>(rng() % 10); };
  for (int round = 0; round < 20; ++round) {
    std::vector<std::vector<bool>> refs;  // refs[k][10 * p + d]
    std::string lines;
    for (int k = 0; k < 30; ++k) {
      std::vector<bool> set(50, false);
      std::string text;
      for (int p = 0; p < 5; ++p) {
        const int n = 1 + static_cast<int>(rng() % 3);
        std::string pos;
        // Each position takes up to n digits in ascending order and records them both in the text
        // and in the bit set. Digits 2 and 7 at position 1 become "27" and bits 12 and 17.
        for (int d = 0; d < 10 && static_cast<int>(pos.size()) < n; ++d) {
          if (rng() % 3 == 0) pos += static_cast<char>('0' + d), set[10 * p + d] = true;
        }
        // A position may end up with no digit drawn; it then gets 0, because a reference needs a
        // digit in each place.
        if (pos.empty()) pos = "0", set[10 * p] = true;
        text += (p > 0 ? " " : "") + pos;
      }
      refs.push_back(set);
      lines += text + "\n";
    }
    std::vector<bool> check(5);
    for (int p = 0; p < 5; ++p) check[p] = rng() % 2 == 0;
    // Forces one position on, since a choice with none selected is refused as a parameter error.
    check[static_cast<size_t>(round % 5)] = true;
    ZxLxConfig config;
    Json items = Json::array();
    for (int h = 0; h <= 5; ++h) items.push_back(Item(h, 0, 30));
    Json p = {{"c", check}, {"h", items}, {"f", {{{"v", lines}}}}};
    // Reads the configuration without a module around it, so that the whole array from Runs can be
    // compared and not just a verdict.
    config.Unmarshal(
        &p, [] { return codec::p5::NewFCode(); }, 5);
    for (int t = 0; t < 50; ++t) {
      const int d[5] = {digit(), digit(), digit(), digit(), digit()};
      // The plain rule: len grows while the hit count repeats and restarts at 1 when it changes,
      // and want keeps the largest len for each count. Hits 2 2 0 2 give len 1, 2, 1, 1, so
      // want[2] is 2 and want[0] is 1. Starting last at -1, which no count equals, makes the first
      // reference open a run.
      std::array<int64_t, kZxMaxHit + 1> want{};
      int last = -1;
      int64_t len = 0;
      for (const auto& r : refs) {
        int h = 0;
        for (int q = 0; q < 5; ++q) h += check[q] && r[10 * q + d[q]];
        len = h == last ? len + 1 : 1;
        last = h;
        want[h] = std::max(want[h], len);
      }
      const uint8_t bytes[5] = {uint8_t(d[0]), uint8_t(d[1]), uint8_t(d[2]), uint8_t(d[3]),
                                uint8_t(d[4])};
      codes::ByteBuffer code{std::span<const uint8_t>(bytes)};
      ASSERT_EQ(config.Runs(code), want) << round << " " << t;
    }
  }
}

TEST(ZxGroupTest, GroupCounts) {
  // Column 0 1 1 0 1 1 1 against 12345.
  const Json refs = Lists({"00000", "10000", "10000", "00000", "10000", "10000", "10000"});
  struct Case {
    Json item;
    Json err;
    bool run;
    bool check;
    const char* text;  // the node's "f"
  };
  // The groups of 1 have lengths 2 and 3. The range 2~3 takes both, giving k = 2; 3~3 takes one,
  // which misses the wanted 2~2 and counts as a failure. The text shows the "err" range and the
  // number of failures.
  const Case cases[] = {
      {Item(1, 2, 3, 2, 2), R(0, 0), true, true, "0~0=0"},    // k = 2
      {Item(1, 3, 3, 2, 2), R(1, 1), true, true, "1~1=1"},    // k = 1, tolerated
      {Item(1, 3, 3, 2, 2), R(0, 0), false, false, "0~0=1"},  // no tolerance
      {Item(7, 1, 9, 0, 0), R(0, 0), true, true, "0~0=0"},    // never occurs: k = 0
      {Item(7, 1, 9, 1, 5), R(0, 0), false, false, "0~0=1"},
  };
  for (const Case& c : cases) {
    Json p = {{"ck", kAll}, {"hit", {c.item}}, {"f", refs}, {"err", c.err}, {"err1", R(0, 0)}};
    Judged j = Judge("zxzs", p, "12345");
    EXPECT_EQ(j.run, c.run) << p.dump();
    EXPECT_EQ(j.check, c.check) << p.dump();
    EXPECT_EQ(j.report["f"], c.text) << p.dump();
  }
  Json p = {{"ck", kAll}, {"hit", Json::array({Item(1, 2, 3, 2, 2)})}, {"f", refs}};
  Judged j = Judge("zxzs", p, "12345");
  EXPECT_EQ(j.report["v"][0],
            Json::parse(R"({"i":{"t":"命中1"},"f":"连续=2~3,组数=2~2","v":2,"k":true})"));
}

// More items than the branch-free counter takes: the per-hit lists give the same counts.
TEST(ZxGroupTest, ManyItems) {
  const Json refs = Lists({"00000", "10000", "10000", "00000", "10000", "10000", "10000", "12000",
                           "12300", "12300", "00000"});
  // Twelve items: hit counts 0 to 3, each with the length ranges 1~3, 2~3 and 3~3. Asking for them
  // one at a time and then together puts the same questions to both ways of counting.
  Json items = Json::array();
  for (int id = 0; id < 4; ++id) {
    for (int lo = 1; lo <= 3; ++lo) items.push_back(Item(id, lo, 3, 0, 99));
  }
  auto counts = [&](const Json& list) {
    Json p = {{"ck", kAll}, {"hit", list}, {"f", refs}};
    const Judged j = Judge("zxzs", p, "12345");
    std::vector<int64_t> out;
    for (const Json& item : j.report["v"]) out.push_back(item["v"]);
    return out;
  };
  std::vector<int64_t> one_by_one;
  for (const Json& item : items) one_by_one.push_back(counts(Json::array({item}))[0]);
  EXPECT_EQ(counts(items), one_by_one);
  // Groups of 0: lengths 1, 1, 1; of 1: 2, 3; of 2: 1; of 3: 2.
  EXPECT_EQ(one_by_one, (std::vector<int64_t>{3, 0, 0, 2, 2, 1, 1, 0, 0, 1, 1, 0}));
}

TEST(ZxGroupTest, ToleranceSwitch) {
  // Two failing items (hit 1 has groups of length 2 and 3, neither 4).
  const Json refs = Lists({"00000", "10000", "10000", "00000", "10000", "10000", "10000"});
  // Both items find 0 groups where 1 is wanted: no group of 1 has length 4, and the groups of 0
  // have length 1, not 2.
  const Json items = {Item(1, 4, 4, 1, 1), Item(0, 2, 2, 1, 1)};
  // With two failures, "err" 0~2 passes only while "err1" is 1~1. A range that starts at 1
  // tolerates them even with "err1" at 0~0, as the last step shows.
  Json p = {{"ck", kAll}, {"hit", items}, {"f", refs}, {"err", R(0, 2)}, {"err1", R(1, 1)}};
  EXPECT_TRUE(Judge("zxzs", p, "12345").run);
  p["err1"] = R(0, 0);
  EXPECT_FALSE(Judge("zxzs", p, "12345").run);
  p["err"] = R(1, 2);
  EXPECT_TRUE(Judge("zxzs", p, "12345").run);
}

TEST(ZxGroupTest, Comparison) {
  // A: 1 1 0 1 1 1 (groups of 1 with lengths 2 and 3); B: 1 0 1 (two groups of length 1).
  const Json fa = Lists({"10000", "10000", "00000", "10000", "10000", "10000"});
  const Json fb = Lists({"10000", "00000", "10000"});
  // A has 2 groups of 1 with length 2 or 3 and B has none, as its two are of length 1. The
  // difference is 2 - 0 = 2, inside 2~2.
  Json p = {{"c", kAll}, {"h", Json::array({Item(1, 2, 3, 2, 2)})}, {"fa", fa}, {"fb", fb}};
  Judged j = Judge("zxzsdb", p, "12345");
  EXPECT_TRUE(j.run);
  EXPECT_EQ(j.report["v"][0],
            Json::parse(R"({"i":{"t":"命中1"},"f":"个数=2~3,差值=2~2","v":2,"k":true})"));
  EXPECT_EQ(j.report["f"], "0~0,0~0=0");
  // "e" 0~2 is no tolerance: the run drops the code, the check reports true with "1 ".
  p["h"] = Json::array({Item(1, 2, 3, -1, 1)});
  p["e"] = R(0, 2);
  j = Judge("zxzsdb", p, "12345");
  EXPECT_FALSE(j.run);
  EXPECT_TRUE(j.check);
  EXPECT_EQ(j.report["f"], "0~2,0~2=1 ");
  p["e"] = R(1, 2);
  EXPECT_TRUE(Judge("zxzsdb", p, "12345").run);
  // Lengths of 1 count 0 in A and 2 in B: a negative difference.
  p = {{"c", kAll}, {"h", Json::array({Item(1, 1, 1, -2, -2)})}, {"fa", fa}, {"fb", fb}};
  EXPECT_TRUE(Judge("zxzsdb", p, "12345").run);

  // The new form: A counts groups of 1 of length 3, B groups of 0 of length 1.
  Json v2 = Json::parse(R"([{"r":{"n":0,"x":0},"a":{"h":1,"r":{"n":3,"x":3}},
                             "b":{"h":0,"r":{"n":1,"x":1}}}])");
  p = {{"c", kAll}, {"h", v2}, {"fa", fa}, {"fb", fb}};
  j = Judge("zxzsdb.v2", p, "12345");
  EXPECT_TRUE(j.run);
  EXPECT_EQ(j.report["v"][0],
            Json::parse(R"x({"i":{"t":"A(中1=3~3) - B(中0=1~1)\n差值(0~0)"},"f":"1-1=0","v":0,
                            "k":true})x"));
  EXPECT_EQ(j.report["f"], "0~0=0");
  // Both sides still count one group, so the difference stays 0 and now misses 1~1. No tolerance
  // is set here, and the run and the check both reject.
  p["h"][0]["r"] = R(1, 1);
  j = Judge("zxzsdb.v2", p, "12345");
  EXPECT_FALSE(j.run);
  EXPECT_FALSE(j.check);
  EXPECT_EQ(j.report["f"], "0~0=1 ");
}

// A codec without the positional layout (the 14-match pool) goes through its own hit rule.
TEST(ZxTest, OtherCodecsUseTheirHitRule) {
  auto make = [] { return codes::NewFCode(18); };
  FilterZxLx f(make, 14);
  Json root = Json::object();
  // Against 31031031031031: 14, 0 (all other results), 14 hits with two positions compared 2, 0.
  Json p = Json::parse(R"({"c":[true,true,true,true,true,true,true,true,true,true,true,true,
      true,true],"h":[{"c":true,"id":14,"hit":{"e":{"n":1,"x":1}}},
      {"c":true,"id":0,"hit":{"e":{"n":1,"x":1}}}],
      "f":[{"c":["31031031031031","10310310310310","31031031031031"]}]})");
  // Bound is not used because Make builds modules for five positions only; the steps are the same,
  // SetParams and then BeforeExecute.
  auto node = std::make_unique<Condition>();
  node->params = &p;
  f.SetParams(&root);
  f.BeforeExecute(std::move(node));
  codes::FCode set = codes::NewFCode(18);
  set.AddStr("31031031031031");
  EXPECT_TRUE(f.Execute(set[0]));
  Json items = f.Debug(set[0]).report["v"];
  EXPECT_EQ(items[0]["v"], 1);
  EXPECT_EQ(items[1]["v"], 1);
  set.AddStr("10310310310310");
  EXPECT_TRUE(f.Execute(set[1]));  // 0, 14, 0: the longest runs of 14 and of 0 are both 1
  set.AddStr("33333333333333");
  EXPECT_FALSE(f.Execute(set[2]));  // 5, 4, 5
  // Neither 14 nor 0 occurs among 5, 4, 5, so the item for 14 reports run 0 and misses its range
  // 1~1.
  EXPECT_EQ(f.Debug(set[2]).report["v"][0]["v"], 0);
}

TEST(ZxTest, ParameterErrors) {
  const std::string refs = R"("f":[{"v":"12345"}])";
  const std::string item = R"("h":[{"c":true,"id":1,"hit":{"e":{"n":0,"x":1}}}])";
  struct Case {
    const char* method;
    std::string p;
    std::string error;
  };
  // An empty error means the parameters are accepted. Where several things are missing, the
  // expected text shows which is reported first: with neither positions nor active items it is the
  // positions. A short "c" is accepted when all its entries are true and refused when one is
  // false. Note that zxzs reads its positions from "ck", so the same list under "c" counts as none
  // chosen.
  const Case cases[] = {
      {"zxlx", "{" + item + "," + refs + "}", "未选择计算位置"},
      {"zxlx", R"({"c":[false,false,false,false,false],)" + item + "," + refs + "}",
       "未选择计算位置"},
      {"zxlx", R"({"c":[true,true,true,true,true],"h":[{"id":1}],)" + refs + "}", "未激活命中参数"},
      {"zxlx", R"({"c":[true,true,true,true,true],)" + item + "}", "号码为空"},
      {"zxlx", R"({"c":[true,true,true,true,true],)" + item + R"(,"f":[{"v":"// x"}]})",
       "号码为空"},
      {"zxlx", R"({"c":[true,true,true,true,true],)" + item + R"(,"f":[null]})", "无效过滤参数"},
      {"zxlx", R"({"c":[true,true,true,true,true],)" + item + R"(,"f":[{"v":"1234"}]})",
       "第1行: 无效排列5号码: 1234"},
      {"zxlx", R"({"c":[true,true,true,true,true],"h":[{"c":true,"id":16}],)" + refs + "}",
       "无效参数设置"},
      {"zxlx", R"({"c":[true,true,true,true,true],"h":[{"c":true,"id":-1}],)" + refs + "}",
       "无效参数设置"},
      {"zxlx", R"({"c":[true,false,true],)" + item + "," + refs + "}", "无效参数设置"},
      {"zxlx", "", "无效参数设置"},
      {"zxlx",
       R"({"c":[true,true,true,true,true],"h":[{"c":true,"id":16},{"c":false,"id":99}],)" + refs +
           "}",
       "无效参数设置"},
      {"zxzs", R"({"ck":[true,true,true,true,true],"hit":[{"c":true,"id":1}],"f":[{"c":[]}]})",
       "号码为空"},
      {"zxzs", R"({"ck":[true],"hit":[{"c":true,"id":1}],"f":[{"c":["12345"]}]})", ""},
      {"zxzs", R"({"c":[true],"hit":[{"c":true,"id":1}],"f":[{"c":["12345"]}]})", "未选择计算位置"},
      {"zxzs", "", "无效参数设置"},
      {"zxzsdb", R"({"c":[true],"h":[{"c":true,"id":1}],"fa":[{"c":["12345"]}],"fb":[]})",
       "对比号码为空"},
      {"zxzsdb", R"({"c":[true],"h":[{"c":true,"id":1}],"fa":[{"c":["12345"]}],"fb":[{}]})",
       "对比号码为空"},
      {"zxzsdb", R"({"c":[true],"h":[{"c":true,"id":1}],"fa":[{"c":["12345"]}]})", "对比号码为空"},
      {"zxzsdb", R"({"c":[true],"h":[],"fa":[{"c":["12345"]}],"fb":[{"c":["12345"]}]})",
       "未激活命中参数"},
      {"zxzsdb.v2", R"({"c":[true],"h":[],"fa":[{"c":["12345"]}],"fb":[{"c":["12345"]}]})",
       "未激活命中参数"},
      {"zxzsdb", R"({"h":[],"fa":[{"c":["12345"]}]})", "未选择计算位置"},
      {"zxzsdb.v2", R"({"h":[]})", "未选择计算位置"},
      {"zxzs", R"({"hit":[]})", "未选择计算位置"},
      {"zxzsdb.v2",
       R"({"c":[true],"h":[{"a":{"h":16}}],"fa":[{"c":["12345"]}],"fb":[{"c":["12345"]}]})",
       "无效参数设置"},
      {"zxzsdb.v2", R"({"c":[true],"h":[{}],"fa":[{"c":["12345"]}],"fb":[{"c":["12345"]}]})", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildError(c.method, c.p), c.error) << c.method << " " << c.p;
  }
  // Elements of the wrong kind give the reader's error.
  EXPECT_NE(BuildError("zxlx", R"({"c":[1],)" + item + "," + refs + "}"), "");
  EXPECT_NE(BuildError("zxzs", R"({"ck":[true],"hit":[{"c":true,"id":1}],"f":[{"c":[5]}]})"), "");
}

// A reference file named in "f" is read as given.
TEST(ZxTest, ReferenceFile) {
  const std::string path = ::testing::TempDir() + "/zx_refs.txt";
  {
    // The comment line and the blank line must not count as references. The two draws are then
    // neighbours and give the run of 2 that the item asks for. Closing the file before the module
    // opens it makes sure the text has been written out.
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("// draws\n12345\n\n12345\n", f);
    std::fclose(f);
  }
  Json p = {{"c", kAll}, {"h", Json::array({Item(5, 2, 2)})}, {"f", {{{"f", path}}}}};
  EXPECT_TRUE(Judge("zxlx", p, "12345").run);
  // 12340 hits both references in four positions, so the count 5 never occurs, its run is 0 and
  // 2~2 rejects.
  EXPECT_FALSE(Judge("zxlx", p, "12340").run);
  p["f"] = {{{"f", path + ".missing"}}};
  EXPECT_NE(BuildError("zxlx", p.dump()), "");
}

}  // namespace
}  // namespace kelto::filter::modules
