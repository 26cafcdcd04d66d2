#include "filter/dc/sp.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codec/dc/spf/spf.h"
#include "filter/catalogue_testing.h"
#include "filter/common_modules.h"
#include "filter/condition.h"
#include "filter/dc/catalogue.h"
#include "filter/module.h"
#include "filter/span.h"
#include "lib/error.h"
#include "testing/env.h"

namespace kelto::filter::dc {
namespace {

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({}, [] {
      RegisterCatalogue();
      RegisterCommonModules();
    });

// The flat table of SpFn from "sp" rows {SP of 3, of 1, of 0}.
std::vector<double> Table(const std::vector<std::vector<double>>& rows) {
  std::vector<double> t;
  for (const auto& r : rows) t.insert(t.end(), {r[2], r[1], 0, r[0]});
  return t;
}

TEST(SpMeasuresTest, SumProductAndAward) {
  struct Case {
    std::vector<uint8_t> code;
    std::vector<std::vector<double>> rows;
    double sum, product, award;
  };
  const Case cases[] = {
      {{3, 1}, {{1.10, 4, 5}, {6, 1.20, 7}}, 2.3, 1.32, 2},
      {{3, 0}, {{2.00, 4, 5}, {6, 7, 3.00}}, 5, 6, 7.8},
      {{0, 254, 1, 255}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}}, 11, 24, 31.2},
      {{254, 255}, {{1, 2, 3}, {4, 5, 6}}, 0, 1, 2},
  };
  for (const Case& c : cases) {
    const std::vector<double> t = Table(c.rows);
    EXPECT_DOUBLE_EQ(SpSum(c.code, t.data()), c.sum);
    EXPECT_DOUBLE_EQ(SpProduct(c.code, t.data()), c.product);
    EXPECT_DOUBLE_EQ(SpAward(c.code, t.data()), c.award);
  }
}

// One SP condition of game 24 built from the request keys `root` and its "p".
struct Sp {
  Sp(const char* id, Json root_keys, const Json& p) : root(std::move(root_keys)) {
    node = {{"m", id}, {"p", p}};
    std::unique_ptr<Condition> c = GetCondition();
    c->Unmarshal(&node);
    module = GetModule(24, id).make();
    module->SetParams(&root);
    try {
      module->BeforeExecute(std::move(c));
    } catch (const Error& e) {
      error = e.what();
    }
  }
  ~Sp() { module->AfterExecute(); }

  bool Keeps(const std::vector<uint8_t>& bytes) {
    codes::ByteBuffer code = codes::GetBuffer(static_cast<uint8_t>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) code[i] = bytes[i];
    return module->Execute(code);
  }

  Json root;
  Json node;
  std::unique_ptr<Module> module;
  std::string error;
};

const Json kRange = Json::parse(R"({"v":{"n":3.0,"x":3.3}})");
const Json kDelete = Json::parse(R"({"v":{"n":3.0,"x":3.3},"d":true})");

TEST(FilterSpTest, RangeAndDeleteFlag) {
  // SPs 1.1 and 2.2: their sum lies a little above 3.3.
  const Json root = {{"co", "SPF|001=3,002=1|2*1|1"}, {"sp", "1.1 3 4 5 2.2 6"}};
  Sp keep("sph", root, kRange);
  ASSERT_EQ(keep.error, "");
  EXPECT_TRUE(keep.Keeps({3, 1}));
  EXPECT_FALSE(keep.Keeps({3, 0}));
  codes::ByteBuffer code = codes::GetBuffer(2);
  code[0] = 3;
  code[1] = 1;
  const DebugResult d = keep.module->Debug(code);
  EXPECT_TRUE(d.pass);
  EXPECT_EQ(d.report["f"], "保留|3.000000~3.300000");
  EXPECT_EQ(d.report["m"], "sph");
  EXPECT_EQ(d.report["r"], true);
  EXPECT_NEAR(d.report["v"].get<double>(), 3.3, 1e-9);

  Sp drop("sph", root, kDelete);
  EXPECT_FALSE(drop.Keeps({3, 1}));
  EXPECT_TRUE(drop.Keeps({3, 0}));
  const DebugResult dd = drop.module->Debug(code);
  EXPECT_FALSE(dd.pass);
  EXPECT_EQ(dd.report["f"], "滤除|3.000000~3.300000");
  EXPECT_EQ(dd.report["r"], false);

  // trunc(1.1 × 2.2 × 1.3 × 100 + 0.45) / 100.
  Sp award("jj", root, Json::parse(R"({"v":{"n":3.15,"x":3.15}})"));
  EXPECT_TRUE(award.Keeps({3, 1}));
}

TEST(FilterSpTest, RefusesMissingAndShortTables) {
  struct Case {
    Json root;
    const char* want;
  };
  const Case cases[] = {
      {Json::object(), "无效SP: 无效数据"},
      {{{"sp", "1 2"}}, "无效SP: 无效赔率1\t2"},
      // Three matches in the ticket, SPs of two: a played third entry would have none.
      {{{"co", "SPF|001=3,002=1,003=0|2*1|1"}, {"sp", "1 2 3 4 5 6"}}, "无效SP数据"},
      {{{"co", "SPF|001=3,002=1|2*1|1"}, {"sp", "1 2 3 4 5 6"}}, ""},
      {{{"co", "not a ticket"}, {"sp", "1 2 3"}}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Sp("spj", c.root, kRange).error, c.want) << c.root;
  // Codes not of the request's ticket: a played entry past the table fails either way.
  Sp keep("sph", {{"sp", "1 2 3 4 5 6"}}, Json::parse(R"({"v":{"n":0,"x":100}})"));
  Sp drop("sph", {{"sp", "1 2 3 4 5 6"}}, Json::parse(R"({"v":{"n":50,"x":100},"d":true})"));
  EXPECT_TRUE(keep.Keeps({3, 1, 254}));
  EXPECT_FALSE(keep.Keeps({3, 1, 0}));
  EXPECT_TRUE(drop.Keeps({3, 1, 254}));
  EXPECT_FALSE(drop.Keeps({3, 1, 0}));
}

TEST(SingleMatchCatalogueTest, ModuleLists) {
  const size_t common = ModulesHelp(0)["i"].is_array() ? ModulesHelp(0)["i"].size() : 0;
  const Json spf = ModulesHelp(24);
  const Json sf = ModulesHelp(23);
  EXPECT_EQ(spf["i"].size(), 25 + common);
  EXPECT_EQ(sf["i"].size(), 20 + common);
  for (const char* draws : {"n1", "lp", "splh", "pflh", "pjg"}) {
    EXPECT_FALSE(FindModule(spf["i"], draws).is_null()) << draws;
    EXPECT_TRUE(FindModule(sf["i"], draws).is_null()) << draws;
  }
  EXPECT_TRUE(ModulesHelp(19).is_null());
  EXPECT_NO_THROW(GetFilter(19));
  EXPECT_EQ(FindModule(spf["i"], "wjh").dump(),
            R"({"h":{"n":"位积和","m":"","t":""},"w":0,"c":{"r":{"x":360,"n":0}},"k":"wjh"})");
  EXPECT_EQ(FindModule(sf["i"], "jj").dump(),
            R"({"h":{"n":"SP奖金","m":"","t":""},"w":1,"c":{"r":{"x":0,"n":0},"s":1},"k":"jj"})");
  const std::vector<std::string> ids = ModuleIds(spf["i"]);
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 5),
            (std::vector<std::string>{"n3", "n1", "n0", "dd", "ddjo"}));
}

// The bet text of `matches` matches 001, 002, … with the same options, one pass of them all.
std::string AllMatches(const char* play, int matches, const char* options) {
  std::string t = std::string(play) + "|";
  for (int m = 1; m <= matches; ++m) t += fmt::format("{}{:03d}={}", m > 1 ? "," : "", m, options);
  return t + fmt::format("|{}*1|1", matches);
}

// The untouched default of every range condition, and every value set with all it offers
// chosen, keeps every code: every 胜负 code of the largest pass, 15 matches; every 胜平负 code
// of 10 matches (3^15 codes of 15 are too many to walk), and every 15-match one of two
// outcomes, which reaches the longest runs, gaps and counts of each outcome and the largest
// sums of the largest pass.
TEST(SingleMatchCatalogueTest, RangeDefaultsKeepEveryCode) {
  std::string sp15;
  for (int m = 0; m < 15; ++m) sp15 += "1.50 3.20 5.00 ";
  struct Case {
    codes::GameId game;
    std::string co;
    int64_t codes;
  };
  const Case cases[] = {
      {23, AllMatches("SF", 15, "3/0"), 32768},    {24, AllMatches("SPF", 10, "3/1/0"), 59049},
      {24, AllMatches("SPF", 15, "3/1"), 32768},   {24, AllMatches("SPF", 15, "3/0"), 32768},
      {24, AllMatches("SPF", 15, "1/0"), 32768},
  };
  for (const Case& c : cases) {
    const Json nodes = RangeDefaultNodes(c.game);
    ASSERT_EQ(nodes.size(), c.game == 23 ? 16u : 21u) << c.game << " " << nodes.dump();
    const Json request = {{"co", c.co}, {"sp", sp15}};
    auto space = [&] {
      codes::FCode set = GetFilter(c.game)->NewFile(request);
      set.Split();
      return set;
    };
    ASSERT_EQ(space().Count(), c.codes) << c.co;
    EXPECT_EQ(Dropping(c.game, nodes, space, request), std::vector<std::string>{}) << c.co;
  }
}

TEST(SingleMatchCatalogueTest, TicketThroughTheTree) {
  // Every 2-match bet of the ticket, the SP sum of each kept between 3.0 and 3.3.
  Json request = Json::parse(R"({"co":"SPF|001=3/1,002=0,003=1|2*1|1",
      "sp":"1.1 1.4 9 9 9 2.2 9 1.9 9",
      "cn":{"p":[{"p":[{"m":"sph","p":{"v":{"n":3.0,"x":3.3}}}]}]}})");
  codes::FCode set = GetFilter(24)->NewFile(request);
  set.Split();
  std::vector<std::string> all;
  for (size_t i = 0; i < set.List().size(); ++i) all.push_back(set.Text(i));
  EXPECT_EQ(all.size(), 5u);
  TreeRun run(24, request);
  run.root.ExecuteMulti(set);
  std::vector<std::string> kept;
  for (size_t i = 0; i < set.List().size(); ++i) kept.push_back(set.Text(i));
  // 1.1 + 2.2, 1.1 + 1.9 and 1.4 + 1.9 are in; 1.4 + 2.2 and 2.2 + 1.9 are not.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"SPF|001=1,003=1|2*1|1", "SPF|001=3,002=0|2*1|1",
                                            "SPF|001=3,003=1|2*1|1"}));
}


// The SP sum, product and prize open on the least and largest measure over every code of the
// page's ticket shape (its matches, N of them played, each with an outcome of the play) under
// its SP table, which the table's text does not bound. That default keeps every code of the
// ticket under tables of every shape: plain, a heavy favourite, a match priced 0 and negative
// SPs; for a pass of every match and a 2-of-6 pass, of both plays. Under the plain table each
// end lies within a hundredth of a code's measure. A table shorter than the ticket is refused
// as the run refuses it.
TEST(SingleMatchCatalogueTest, SpDefaultsKeepEveryCode) {
  auto table = [](auto price) {
    std::string sp;
    for (int m = 0; m < 10; ++m) {
      const auto [w, d, l] = price(m);
      sp += fmt::format("{} {} {} ", w, d, l);
    }
    return sp;
  };
  struct Prices {
    double w, d, l;
  };
  const std::string plain = table([](int m) { return Prices{1.5 + m / 4.0, 3.2, 5 + m / 2.0}; });
  const std::string tables[] = {
      plain,
      table([](int m) { return Prices{1.01, 30.0 + m, 80.5}; }),
      table([](int m) { return m == 2 ? Prices{0, 0, 0} : Prices{2.5, m == 4 ? 0 : 3.1, 2.8}; }),
      table([](int m) { return Prices{m == 1 ? -2 : 1.9, 3.3, m == 6 ? -0.75 : 4.2}; }),
  };
  const char* const ids[] = {"sph", "spj", "jj"};
  // The editor asks for the span of a condition its configuration marks with "s".
  auto nodes = [&](codes::GameId game, const Json& request, double inward) {
    Json out = Json::array();
    const Json help = ModulesHelp(game);
    for (const char* id : ids) {
      EXPECT_TRUE(FindModule(help["i"], id)["c"].contains("s")) << game << " " << id;
      Json p = request;
      p["m"] = id;
      Json r = SpanReply(game, {{"p", p}})["r"];
      r["n"] = r["n"].get<double>() + inward;
      r["x"] = r["x"].get<double>() - inward;
      out.push_back({{"m", id}, {"p", {{"v", r}, {"d", false}}}});
    }
    return out;
  };
  auto six = [](const char* play, const char* options) {
    std::string t = std::string(play) + "|";
    for (int m = 1; m <= 6; ++m) t += fmt::format("{}{:03d}={}", m > 1 ? "," : "", m, options);
    return t + "|2*1|1";
  };
  struct Case {
    codes::GameId game;
    std::string co;
  };
  const Case cases[] = {{24, AllMatches("SPF", 10, "3/1/0")}, {24, six("SPF", "3/1/0")},
                        {23, AllMatches("SF", 10, "3/0")}, {23, six("SF", "3/0")}};
  for (const Case& c : cases) {
    for (const std::string& sp : tables) {
      const Json request = {{"co", c.co}, {"sp", sp}};
      auto space = [&] {
        codes::FCode set = GetFilter(c.game)->NewFile(request);
        set.Split();
        return set;
      };
      EXPECT_EQ(Dropping(c.game, nodes(c.game, request, 0), space, request),
                std::vector<std::string>{})
          << c.co << " " << sp;
    }
    const Json request = {{"co", c.co}, {"sp", plain}};
    for (const Json& node : nodes(c.game, request, 0.01)) {
      auto space = [&] {
        codes::FCode set = GetFilter(c.game)->NewFile(request);
        set.Split();
        return set;
      };
      EXPECT_NE(Dropping(c.game, Json::array({node}), space, request), std::vector<std::string>{})
          << c.co << " " << node.dump();
    }
  }
  try {
    SpanReply(24, {{"p", {{"m", "sph"}, {"co", AllMatches("SPF", 10, "3")}, {"sp", "1 2 3"}}}});
    ADD_FAILURE() << "a table of one match priced a ticket of ten";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效SP数据");
  }
}

}  // namespace
}  // namespace kelto::filter::dc
