#include "filter/rx9/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codec/rx9/rx9.h"
#include "filter/catalogue_testing.h"
#include "filter/common_modules.h"
#include "filter/module.h"
#include "filter/rx9/source.h"
#include "filter/sfc/catalogue.h"
#include "filter/sfc/odds_testing.h"
#include "lib/error.h"
#include "testing/env.h"

namespace kelto::filter::rx9 {
namespace {

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({}, [] {
      sfc::RegisterCatalogue();
      RegisterCatalogue();
      RegisterCommonModules();
    });

std::string Odds(int matches) {
  std::string od;
  for (int m = 0; m < matches; ++m) od += "2.10 3.20 3.50 ";
  return od;
}

// "ok <codes>" or the error of NewFile.
std::string Read(const Json& co, const Json& od) {
  Json params = Json::object();
  if (!co.is_null()) params["co"] = co;
  if (!od.is_null()) params["od"] = od;
  try {
    codes::FCode set = Filter().NewFile(params);
    set.Split();
    return "ok " + std::to_string(set.Count());
  } catch (const Error& e) {
    return e.what();
  }
}

TEST(AnyNineSourceTest, ChecksTheOddsAfterTheTicketKey) {
  struct Case {
    Json co;
    Json od;
    const char* want;
  };
  const Case cases[] = {
      {"310310310#####", nullptr, "ok 1"},
      {"310310310#####", Odds(14), "ok 1"},
      {"310310310#####", Odds(13), "无效赔率数据"},
      {"310310310#####", Odds(15), "无效赔率数据"},
      // Unreadable odds are the odds conditions' to report.
      {"310310310#####", "2.10 3.20", "ok 1"},
      {"310310310#####", "", "ok 1"},
      {"310310310#####", 5, "ok 1"},
      // Ten picked matches: every 9-choice.
      {"3103103103####", Odds(14), "ok 10"},
      {Json::array({"3", "1", "0", "3", "1", "0", "3", "1", "0", "#", "#", "#", "#", "#"}),
       nullptr, "ok 1"},
      {nullptr, Odds(13), "无效号码参数"},
      {5, Odds(13), "value doesn't contain array; it contains number"},
      {"31031031", Odds(13), "无效赔率数据"},
      {"31031031", Odds(14), "无效足彩9场号码: 31031031"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.co, c.od), c.want) << c.co << " " << c.od;
  EXPECT_EQ(Filter().NewCode().Count(), 0);
}

TEST(AnyNineCatalogueTest, OwnRegistrations) {
  const Json help = ModulesHelp(17);
  EXPECT_EQ(FindModule(help["g"], "znbc").dump(),
            R"({"h":{"n":"中N保C","m":"～","t":"～"},"w":5,"c":{"t":["   中9保8   ",)"
            R"("   中8保7   ","   中7保6   ","   中6保5   ","   中5保4   "],"v":[1,2,3,4,5]},)"
            R"("k":"znbc"})");
  EXPECT_EQ(FindModule(help["i"], "hmth").dump(),
            R"({"h":{"n":"#测试 🚀🚀🚀","m":"～","t":"～"},"w":1,"k":"hmth"})");
  // The 14-match pool's conditions are the any-9 pool's too, 89 shared and 16 of its own
  // (the reference-file ids again, mzxt and hmth among them).
  const Json pool14 = ModulesHelp(18);  // kept alive: the loop reads into it
  for (const Json& e : pool14["i"]) {
    EXPECT_FALSE(FindModule(help["i"], e["k"]).is_null()) << e["k"];
  }
  const size_t common = ModulesHelp(0)["g"].size();
  EXPECT_EQ(help["i"].size() + help["g"].size() - common, 105u);
  const char* const own[] = {"pjmz", "pjmz.diff", "mzfb", "mzfb.max", "mzfb.max.diff", "mzfb.pl",
                             "mzdb", "mzdb.pl", "fzmz", "fzmz.diff", "tdtc", "mtfb", "mzxt",
                             "hmth", "jhys"};
  for (const char* id : own) EXPECT_NO_THROW(GetModule(17, id)) << id;
  EXPECT_EQ(FindModule(help["i"], "mzdb").dump(),
            R"({"h":{"n":"命中对比","m":"","t":""},"w":1,"c":{"t":["1","2","3","4","5","6","7",)"
            R"("8","9","10","11","12","13","14"]},"k":"mzdb"})");
  EXPECT_EQ(FindModule(help["i"], "pjmz").dump(),
            R"({"h":{"n":"平均命中 - 批量","m":"","t":""},"w":1,"c":{},"k":"pjmz"})");
  EXPECT_EQ(FindModule(help["i"], "mzxt").dump(),
            R"({"h":{"n":"#测试 🚀🚀🚀","m":"～","t":"～"},"w":1,"k":"mzxt"})");
}

TEST(AnyNineCatalogueTest, ReferenceFilesReadWithTheirCodec) {
  const Json bad = Json::array({{{"c", {"abc"}}}});
  const Json rows = Json::array({{{"c", true}, {"id", 9}, {"hit", {{"e", {{"n", 1}, {"x", 1}}}}}}});
  EXPECT_EQ(TreeError(17, {{"m", "mzfb"},
                        {"p", {{"c", Json(std::vector<bool>(14, true))}, {"h", rows}, {"f", bad}}}}),
            "第1行: 无效足彩9场号码: abc");
  // pldb.adv reads its files with the 14-match codec in the any-9 pool too.
  EXPECT_EQ(TreeError(17, {{"m", "pldb.adv"}, {"p", {{"fa", bad}, {"fb", bad}}}}),
            "第1行: 无效足彩14场号码: abc");
}

// The untouched default of every range condition, and every value set with all it offers
// chosen, keeps every any-9 code. The space (2002 choices of nine matches × 3^9) is too large
// to walk, but every metric reads the played matches only, in order, skipping those not
// played, and the odds here rank each match's outcomes alike: a code's values are those of its
// nine results, whichever nine matches it plays. So the 3^9 results walked at three choices of
// matches (the first nine, the last nine, and the five left out spread between) reach each
// value the whole space reaches.
TEST(AnyNineCatalogueTest, RangeDefaultsKeepEveryCode) {
  const Json nodes = RangeDefaultNodes(17, sfc::odds_testing::OddsValueIds());
  ASSERT_GE(nodes.size(), 40u) << nodes.dump();
  auto space = [] {
    codes::FCode set = codec::rx9::NewFCode();
    for (const char* played : {"11111111100000", "00000111111111", "10101010101111"}) {
      std::string text;
      for (const char* c = played; *c != 0; ++c) text += *c == '1' ? "310," : "#,";
      text.pop_back();
      set.AddStr(text);
    }
    set.Split();
    return set;
  };
  ASSERT_EQ(space().Count(), 3 * 19683);
  EXPECT_EQ(Dropping(17, nodes, space, {{"od", Odds(14)}}), std::vector<std::string>{});
}

TEST(AnyNineCatalogueTest, WheelReductionOverNineMatches) {
  codes::FCode set = Filter().NewFile(Json{{"co", "31,31,31,0,0,0,0,0,0,#,#,#,#,#"}});
  set.Split();
  ASSERT_EQ(set.Count(), 8);
  const codes::FCode all = set.Clone();
  TreeRun run(17, Json::parse(R"({"cn":{"p":[{"m":"znbc","p":{"n":1,"rs":3}}]}})"));
  run.root.ExecuteMulti(set);
  ASSERT_LT(set.Count(), all.Count());
  for (size_t i = 0; i < all.List().size(); ++i) {
    int best = 0;
    for (size_t k = 0; k < set.List().size(); ++k) {
      int agree = 0;
      for (size_t m = 0; m < 14; ++m) agree += all[i][m] != 254 && all[i][m] == set[k][m];
      best = std::max(best, agree);
    }
    EXPECT_GE(best, 8) << all.Text(i);
  }
}

}  // namespace
}  // namespace kelto::filter::rx9
